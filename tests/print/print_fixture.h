// What the print and export tests share: a temporary folder holding the
// print folder and a database file, a connected transaction, an
// environment whose front end a test answers, datastores made from
// definitions at hand, and readers of the files written (PDF pages through
// poppler's pdfinfo, pdftotext and pdftoppm, .xlsx sheets through unzip).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/definition.h"
#include "runtime/environment.h"
#include "runtime/print/print_setup.h"
#include "runtime/scripted_frontend.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"
#include "tests/support/test_database.h"

namespace print_test {

// The standard output of a shell command; fails the test when it does not
// exit with 0.
inline std::string Shell(const std::string& command) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return output;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The number of pages pdfinfo finds in a PDF file.
inline int PdfPageCount(const std::string& path) {
  std::string info = Shell("pdfinfo " + Quoted(path));
  size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.substr(at + 6));
}

// The text pdftotext reads from one page (1-based) of a PDF file, without
// its blanks and line ends: how far apart two texts are drawn is the
// layout's business, which the reader only guesses.
inline std::string PdfPageText(const std::string& path, int page) {
  std::string p = std::to_string(page);
  std::string text = Shell("pdftotext -f " + p + " -l " + p + " " + Quoted(path) + " -");
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\f'; });
  return text;
}

// A word pdftotext finds on a page, and its box in points from the page's
// top left. The whole word is read also where the drawing cuts it.
struct PdfWord {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The words of one page (1-based) of a PDF file, in reading order.
inline std::vector<PdfWord> PdfPageWords(const std::string& path, int page) {
  std::string p = std::to_string(page);
  std::string html = Shell("pdftotext -bbox -f " + p + " -l " + p + " " + Quoted(path) + " -");
  static const std::regex kWord(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
      "([^<]*)</word>");
  std::vector<PdfWord> words;
  for (std::sregex_iterator it(html.begin(), html.end(), kWord), end; it != end; ++it) {
    words.push_back(PdfWord{(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]),
                            std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return words;
}

// The size of the first page in points: {width, height}.
inline std::pair<double, double> PdfPageSize(const std::string& path) {
  std::string info = Shell("pdfinfo " + Quoted(path));
  std::smatch size;
  static const std::regex kSize("Page size: *([0-9.]+) x ([0-9.]+) pts");
  if (!std::regex_search(info, size, kSize)) return {0, 0};
  return {std::stod(size[1]), std::stod(size[2])};
}

// The number of pixels that are not white within `margin` points of the
// edges of one page, rendered at one pixel a point (the pixel row or column
// on the margin's line is not counted: the edge of what is drawn there may
// tint it).
inline long InkInMargins(const std::string& path, int page, int margin) {
  std::string p = std::to_string(page);
  std::string picture =
      Shell("pdftoppm -gray -r 72 -f " + p + " -l " + p + " " + Quoted(path));
  int width = 0, height = 0, maximum = 0, consumed = 0;
  if (std::sscanf(picture.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &consumed) != 3) {
    ADD_FAILURE() << "not a grey picture";
    return -1;
  }
  const size_t start = static_cast<size_t>(consumed) + 1;
  if (picture.size() < start + static_cast<size_t>(width) * height) return -1;
  long ink = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool inside = x >= margin - 1 && x <= width - margin && y >= margin - 1 && y <= height - margin;
      unsigned char grey = static_cast<unsigned char>(picture[start + static_cast<size_t>(y) * width + x]);
      if (!inside && grey < 250) ++ink;
    }
  }
  return ink;
}

// `text` without its blanks, to look for in a page's text.
inline std::string Unspaced(std::string text) {
  std::erase(text, ' ');
  return text;
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SetPrintFolder(PrintFolder());
    const std::string& database = fresh_.location();
    sqldb::Error error;
    ASSERT_TRUE(sqldb::Database::Open(database, true, &error)) << error.text;
    sqlca.SetDatabase(database);
    ASSERT_EQ(sqlca.Connect(), 0) << sqlca.sqlerrtext();
  }

  void TearDown() override {
    sqlca.Disconnect();
    rt::SetPrintFolder("");
  }

  const std::filesystem::path& root() const { return fresh_.folder().path(); }
  std::string PrintFolder() const { return (root() / "prints").string(); }

  // Runs one statement on sqlca and commits it.
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlca.Execute(sql), 0) << sql << "\n" << sqlca.sqlerrtext();
    ASSERT_EQ(sqlca.Commit(), 0) << sqlca.sqlerrtext();
  }

  // A datastore holding the definition `json`, bound to sqlca.
  std::unique_ptr<rt::DataStore> Store(const std::string& json) {
    std::string error;
    std::shared_ptr<const rt::dw::Definition> definition = rt::dw::Definition::Parse(json, &error);
    EXPECT_TRUE(definition) << error;
    auto store = std::make_unique<rt::DataStore>();
    if (!definition) return store;
    store->SetDefinition(definition, definition->name);
    EXPECT_EQ(store->SetTransObject(sqlca), 1);
    return store;
  }

  // The files in the print folder, by name.
  std::vector<std::string> PrintedFiles() const {
    std::vector<std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(PrintFolder(), missing)) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  rt::ScriptedFrontEnd frontend;
  rt::Environment environment{frontend};
  rt::Transaction sqlca;

 private:
  // The test's database (a file in its folder, or on the test server) and
  // its folder.
  testsupport::FreshDatabase fresh_{"print-test-"};
};

}  // namespace print_test

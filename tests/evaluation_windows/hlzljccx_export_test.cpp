// The inspection query's export as text, print and exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "runtime/print/print_setup.h"
#include "tests/evaluation_windows/hlzljccx_fixture.h"

namespace kestrova::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The lines of a file ended by CR LF, each split at its tabs.
std::vector<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
  // Binary mode keeps CR LF as it stands in the file. Text mode on Windows would turn it into LF,
  // and the search below would find no line ends.
  std::ifstream in(path, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  std::vector<std::vector<std::string>> lines;
  size_t from = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", from)) {
    // Every field, an empty last one (a cell without value) included.
    const std::string line = text.substr(from, end - from);
    std::vector<std::string> fields;
    // The loop ends only after the piece behind the last tab is stored, so "a\t" gives the two
    // fields "a" and "".
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lines.push_back(fields);
    from = end + 2;
  }
  // from stands just behind the last CR LF, so it equals the size only if nothing follows. An
  // empty file passes and gives no lines.
  EXPECT_EQ(from, text.size()) << "a last line without CR LF";
  return lines;
}

class InspectionQueryExportTest : public InspectionQueryTest {
 protected:
  void SetUp() override {
    InspectionQueryTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
    // checked before going on.
    if (HasFatalFailure()) return;
    // The current folder belongs to the whole process and the export changes it, so it is noted
    // here and put back in TearDown for the tests that follow.
    start_directory = std::filesystem::current_path();
    // The export returns to this folder when it ends, which the tests see by comparing the current
    // folder with directory.
    host::gnv_app().is_apppath = rt::Value(directory.string());
    rt::SetPrintFolder((directory / "prints").string());
    Open();
  }
  void TearDown() override {
    std::filesystem::current_path(start_directory);
    rt::SetPrintFolder("");
    InspectionQueryTest::TearDown();
  }

  std::filesystem::path start_directory;
};

TEST_F(InspectionQueryExportTest, TheCrosstabIsSavedAsTextByTheActiveGrid) {
  Retrieve();
  // The focus sits on a button when the export starts, so the grid to save has to come from
  // idw_active and not from the focused control.
  window->cb_js->SetFocus();
  const std::filesystem::path file = directory / "out" / "inspections.txt";
  std::filesystem::create_directories(file.parent_path());
  // Starting from another folder makes the return to the application folder visible.
  std::filesystem::current_path(file.parent_path());
  person.AnswerSaveFile(file.string());
  Click("cb_export");
  EXPECT_EQ(window->idw_active, window->dw_1);
  ASSERT_EQ(person.save_files().size(), 1u);
  EXPECT_EQ(person.save_files()[0].request.extension, "txt");
  EXPECT_EQ(std::filesystem::current_path(), directory);

  const auto lines = ReadLines(file);
  // One heading line and three inspections: 7003 is outside the nurse's departments and 7005 lies
  // before the period. The oldest of the three, of 2026-05-01, comes last.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0], ::testing::IsSupersetOf({"病区管理", "基础护理"}));
  // Each row must be as wide as the heading, even where an inspection has no item for a group, as
  // 7002 has none for b.
  for (const auto& line : lines) EXPECT_EQ(line.size(), lines[0].size());
  EXPECT_THAT(lines[1], ::testing::Contains("重症医学科"));
  EXPECT_THAT(lines[3], ::testing::Contains("2026-05-01"));
}

TEST_F(InspectionQueryExportTest, ANarrowedListExportsOnlyItsRows) {
  // The part before ^ is the condition and the part after it the caption. Only 7002 belongs to
  // 0102, so the file has the heading and one row.
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  const std::filesystem::path file = directory / "narrowed.txt";
  person.AnswerSaveFile(file.string());
  Click("cb_export");
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[1], ::testing::Contains("呼吸内科病区"));
}

TEST_F(InspectionQueryExportTest, ACancelledOrEmptyExportWritesNothingAndStillGoesHome) {
  Retrieve();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  person.AnswerSaveFile(std::nullopt);
  Click("cb_export");
  EXPECT_EQ(std::filesystem::current_path(), directory);
  EXPECT_TRUE(Messages().empty());

  // No inspection falls in September, so the export stops at its message before asking for a file.
  // The one request counted below is that of the cancelled export.
  Retrieve("2026-09-01", "2026-09-30");
  Click("cb_export");
  EXPECT_THAT(Messages(), ElementsAre("没有可导出的数据！"));
  EXPECT_EQ(person.save_files().size(), 1u);
}

TEST_F(InspectionQueryExportTest, AFileThatCannotBeWrittenIsReportedAndTheFolderIsKept) {
  Retrieve();
  const std::filesystem::path folder = directory / "a folder";
  std::filesystem::create_directories(folder);
  // The path of an existing folder cannot be opened as a file, which makes the write fail.
  person.AnswerSaveFile(folder.string());
  Click("cb_export");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_THAT(Messages()[0], HasSubstr("导出不成功"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::current_path(), directory);
}

TEST_F(InspectionQueryExportTest, PrintingAsksForThePrinterFirst) {
  Retrieve();
  person.AnswerPrintSetup(false);
  Click("cb_print");
  EXPECT_TRUE(window->dw_1->PrintedFile().empty());
  person.AnswerPrintSetup(true);
  Click("cb_print");
  EXPECT_FALSE(window->dw_1->PrintedFile().empty());
  // Each click asks again: the refused setup printed nothing, and the accepted one did not reuse
  // an earlier answer.
  EXPECT_EQ(person.print_setups().size(), 2u);
  EXPECT_EQ(window->state(), rt::Window::State::Open);
}

TEST_F(InspectionQueryExportTest, ExitClosesTheWindowAndHandsNothingBack) {
  // The text is set beforehand so that a return value written on closing would be noticed.
  host::message().stringparm = rt::Value("kept");
  Click("cb_exit");
  EXPECT_FALSE(window.IsValid());
  EXPECT_EQ(host::message().stringparm.AsString(), "kept");
  EXPECT_THAT(person.closed(), ::testing::Contains("w_hlzlpj_hlzljccx"));
}

}  // namespace
}  // namespace kestrova::testing

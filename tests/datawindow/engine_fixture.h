// What the DataWindow engine's tests share: a temporary folder that holds
// the test's definition files, a fresh database (a file, or a database on
// the test server: tests/support/test_database.h), the process's DataWindow
// library made from that folder, and a transaction connected to the
// database.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/datawindow/library.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace dwtest {

// The scratch folder of one test: its definition files.
class TempFolder : public testsupport::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("dw-test-") {}
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "dw");
    sqldb::Error error;
    std::unique_ptr<sqldb::Database> created = sqldb::Database::Open(database.location(), true, &error);
    ASSERT_TRUE(created) << error.text;
    created.reset();
    sqlca.SetDatabase(database.location());
    ASSERT_EQ(sqlca.Connect(), 0) << sqlca.sqlerrtext();
  }

  void TearDown() override {
    rt::dw::SetDataWindowLibrary(nullptr);
    sqlca.Disconnect();
  }

  // Runs one statement on sqlca and commits it; fails the test on an error
  // (a statement that meets no row is none).
  void Exec(const std::string& sql) {
    long code = sqlca.Execute(sql);
    ASSERT_TRUE(code == 0 || code == 100) << sql << "\n" << sqlca.sqlerrtext();
    ASSERT_EQ(sqlca.Commit(), 0) << sqlca.sqlerrtext();
  }

  // Writes a definition file named after its object and makes the folder
  // the process's DataWindow library again; fails the test when it does
  // not load.
  void Define(const std::string& json) {
    std::string name = nlohmann::json::parse(json).at("name").get<std::string>();
    folder.Write("dw/" + name + ".json", json);
    std::string error;
    std::shared_ptr<rt::dw::Library> library =
        rt::dw::Library::Load((folder.path() / "dw").string(), &error);
    ASSERT_TRUE(library) << error;
    rt::dw::SetDataWindowLibrary(library);
  }

  // The rows of a query on sqlca's session, each cell as its text ("NULL"
  // for null), so that tests compare what the database holds.
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqldb::Error error;
    std::unique_ptr<sqldb::Statement> s = sqlca.Session()->Prepare(sql, &error);
    EXPECT_TRUE(s) << sql << "\n" << error.text;
    if (!s) return rows;
    while (s->Step(&error)) {
      std::vector<std::string> row;
      for (int c = 0; c < s->ColumnCount(); ++c) row.push_back(CellText(s->Column(c)));
      rows.push_back(std::move(row));
    }
    EXPECT_TRUE(error.ok()) << error.text;
    return rows;
  }

  static std::string CellText(const sqldb::Cell& c) {
    if (c.IsNull()) return "NULL";
    if (c.IsInt()) return std::to_string(c.AsInt());
    if (c.IsReal()) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.10g", c.AsReal());
      return buffer;
    }
    if (c.IsText()) return c.AsText();
    return "blob";
  }

  TempFolder folder;
  testsupport::FreshDatabase database{"dw-test-"};
  rt::Transaction sqlca;
};

}  // namespace dwtest

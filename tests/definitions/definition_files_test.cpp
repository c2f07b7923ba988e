// Every DataWindow definition file against the schema of db/: its SELECT must
// prepare and run in the database's dialect with its retrieval arguments as
// host variables, yield one result column per defined column, and its update
// block must name a table and columns that exist.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/datawindow/library.h"
#include "tests/definitions/definition_file.h"

namespace definitions_test {
namespace {

class DefinitionFileTest : public ::testing::TestWithParam<std::filesystem::path> {
 protected:
  void SetUp() override {
    definition_ = DefinitionFile::Read(GetParam());
    db_ = OpenSchemaDatabase(fresh_);
    ASSERT_NE(db_, nullptr);
  }

  DefinitionFile definition_;
  testsupport::FreshDatabase fresh_{"kestrova-schema-"};  // outlives its session db_
  std::unique_ptr<sqldb::Database> db_;
};

TEST_P(DefinitionFileTest, IsNamedAfterItsObject) {
  EXPECT_EQ(definition_.path.stem().string(), definition_.Name());
}

TEST_P(DefinitionFileTest, SelectRunsWithItsArgumentsAsHostVariables) {
  std::optional<std::string> select = definition_.Select();
  if (!select) GTEST_SKIP() << "external source";

  sqldb::Error error;
  std::unique_ptr<sqldb::Statement> statement = db_->Prepare(*select, &error);
  ASSERT_NE(statement, nullptr) << error.text << "\n" << *select;

  // Every host variable of the SELECT is a declared argument.
  int used = 0;
  for (const auto& argument : definition_.Arguments()) {
    int index = statement->ParameterIndex(argument["name"].get<std::string>());
    if (index == 0) continue;
    ++used;
    statement->Bind(index, SampleArgument(argument["type"].get<std::string>()));
  }
  EXPECT_EQ(statement->ParameterCount(), used) << "a host variable is no declared argument";

  EXPECT_EQ(statement->ColumnCount(), static_cast<int>(definition_.Columns().size()))
      << "the engine binds result columns to the defined columns by position";

  while (statement->Step(&error)) {
  }
  EXPECT_TRUE(error.ok()) << error.text;
}

TEST_P(DefinitionFileTest, UpdateBlockNamesColumnsOfItsTable) {
  if (!definition_.json.contains("update")) GTEST_SKIP() << "read only";
  const nlohmann::json& update = definition_.json["update"];

  std::vector<std::string> names;
  for (const auto& key : update["key"]) names.push_back(key.get<std::string>());
  for (const auto& column : update["updatable"]) names.push_back(column.get<std::string>());

  std::string probe;
  for (const std::string& name : names) {
    ASSERT_GE(definition_.ColumnIndex(name), 0) << name << " is no column of the object";
    probe += (probe.empty() ? "SELECT " : ", ") + definition_.TableColumnOf(name);
  }
  probe += " FROM " + update["table"].get<std::string>();

  sqldb::Error error;
  EXPECT_NE(db_->Prepare(probe, &error), nullptr) << error.text << "\n" << probe;
}

std::string FileStem(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  return info.param.stem().string();
}

INSTANTIATE_TEST_SUITE_P(ModuleDataWindows, DefinitionFileTest,
                         ::testing::ValuesIn(DefinitionPaths()), FileStem);

// The engine's library takes every file: it refuses unknown keys, types and
// expressions, so a misspelt property does not pass unnoticed. It reads a
// file when its object is first asked for, so every object is asked for.
TEST(DefinitionFolder, LoadsIntoTheEngine) {
  std::string error;
  std::unique_ptr<rt::dw::Library> library =
      rt::dw::Library::Load(SourcePath("module/datawindows").string(), &error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_EQ(library->Names().size(), DefinitionPaths().size());
  for (const std::string& name : library->Names()) {
    std::string fault;
    EXPECT_NE(library->Find(name, &fault), nullptr) << fault;
  }
}

// The sub-record objects that the loader, the dialogs and the save name.
TEST(DefinitionFolder, HoldsEverySubRecordObject) {
  const std::vector<std::string> objects = {
      "d_vomrak_clrydx", "d_vomrak_clrydx_all", "d_vomrak_clycpg",   "d_vomrak_clycpg_all",
      "d_vomrak_dgxx",   "d_vomrak_fsz",        "d_vomrak_fsz_bwry", "d_vomrak_fxz",
      "d_vomrak_fxz_bwry", "d_vomrak_hzpg",     "d_vomrak_hzxx",     "d_vomrak_kfly",
      "d_vomrak_ksrydx", "d_vomrak_ksrydx_all", "d_vomrak_pjz",      "d_vomrak_pjz_fp",
      "d_vomrak_tsz",    "d_vomrak_ycpg",       "d_vomrak_yyfx",     "d_vomrak_zbhs",
      "d_vomrak_zbhs_fp", "d_vomrak_zgcs"};
  std::set<std::string> present;
  for (const auto& path : DefinitionPaths()) present.insert(path.stem().string());
  for (const std::string& object : objects) {
    EXPECT_TRUE(present.count(object)) << object << ".json is missing";
  }
}

// The handling-result dialog edits a record's persons or assessments in a
// view and hands the rows back, column by column, in a datastore of the list
// the view shares its table with: both must have one layout.
TEST(DefinitionFolder, ViewsHaveTheLayoutOfTheirList) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"d_vomrak_ksrydx", "d_vomrak_fsz"},     {"d_vomrak_ksrydx_all", "d_vomrak_fsz"},
      {"d_vomrak_clrydx", "d_vomrak_fsz"},     {"d_vomrak_clrydx_all", "d_vomrak_fsz"},
      {"d_vomrak_clycpg", "d_vomrak_ycpg"},    {"d_vomrak_clycpg_all", "d_vomrak_ycpg"}};
  for (const auto& [view, list] : pairs) {
    DefinitionFile v = DefinitionFile::Read(SourcePath("module/datawindows/" + view + ".json"));
    DefinitionFile l = DefinitionFile::Read(SourcePath("module/datawindows/" + list + ".json"));
    ASSERT_EQ(v.Columns().size(), l.Columns().size()) << view;
    for (size_t i = 0; i < v.Columns().size(); ++i) {
      EXPECT_EQ(v.Columns()[i]["name"], l.Columns()[i]["name"]) << view << " #" << i + 1;
      EXPECT_EQ(v.Columns()[i]["type"], l.Columns()[i]["type"]) << view << " #" << i + 1;
    }
  }
}

}  // namespace
}  // namespace definitions_test

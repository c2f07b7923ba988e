// Hostile texts typed as values of the filter and of the custom retrieval,
// as the cardiology head nurse, on a database whose defaults an
// administrator set to what the program must not rely on (on the server:
// standard_conforming_strings off, another DateStyle, IntervalStyle,
// bytea_output and search_path): each value stays a value, so the list
// shows her department's reports alone, and nothing in the database
// changes, neither a table nor a sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/support/test_database.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kCardiologyHeadNurse = {"--user", "10007", "--password", "demo10007"};
constexpr char kDefectList[] = "period 2026-01-01 2026-12-31\nbar 护理缺陷上报\n";

// The texts of the rows of `query` on `db`, each row's cells joined.
std::vector<std::string> Rows(sqldb::Database& db, const std::string& query) {
  std::vector<std::string> rows;
  sqldb::Error error;
  auto statement = db.Prepare(query, &error);
  EXPECT_NE(statement, nullptr) << query << ": " << error.text;
  if (statement == nullptr) return rows;
  while (statement->Step(&error)) {
    std::string row;
    for (int i = 0; i < statement->ColumnCount(); ++i) {
      const sqldb::Cell cell = statement->Column(i);
      if (cell.IsNull()) row += "NULL";
      if (cell.IsInt()) row += std::to_string(cell.AsInt());
      if (cell.IsReal()) row += std::to_string(cell.AsReal());
      if (cell.IsText()) row += "'" + cell.AsText() + "'";
      if (cell.IsBlob()) row += "blob " + std::to_string(cell.AsBlob().size());
      if (cell.IsDate()) row += "date " + std::to_string(cell.AsDate());
      row += "|";
    }
    rows.push_back(row);
  }
  EXPECT_TRUE(error.ok()) << query << ": " << error.text;
  return rows;
}

// Everything the database at `location` holds: every table's rows, in
// order, and on a server every sequence's last number.
std::string Contents(const std::string& location) {
  sqldb::Error error;
  auto db = sqldb::Database::Open(location, false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return "";
  const bool server = testsupport::IsServerLocation(location);
  std::string contents;
  for (std::string table : Rows(*db, server ? "SELECT tablename FROM pg_tables WHERE schemaname = 'public' "
                                              "ORDER BY tablename"
                                            : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    table = table.substr(1, table.size() - 3);  // 'name'|
    std::vector<std::string> rows = Rows(*db, "SELECT * FROM " + table);
    std::sort(rows.begin(), rows.end());
    contents += table + ":\n";
    for (const std::string& row : rows) contents += row + "\n";
  }
  if (server) {
    for (const std::string& row : Rows(*db, "SELECT sequencename, last_value FROM pg_sequences ORDER BY 1")) {
      contents += row + "\n";
    }
  }
  return contents;
}

// The first line where `after` differs from `before`, "" when none.
std::string FirstDifference(const std::string& before, const std::string& after) {
  size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  if (at == before.size() && at == after.size()) return "";
  const size_t start = before.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  return "before: " + before.substr(from, before.find('\n', at) - from) +
         "\nafter:  " + after.substr(from, after.find('\n', at) - from);
}

// Adds a defect report of orthopaedics (0202), outside her scope beside cardiology's
// report 1001, a copy of it; its record number.
std::string AddOtherDepartmentsReport(const std::string& location) {
  sqldb::Error error;
  auto db = sqldb::Database::Open(location, false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return "";
  error = db->Execute(
      "INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj, fxsj, fsjg, qxfl, syyyfl, ksdx, cldx) "
      "SELECT 9001, '0202', fssj, fxsj, fsjg, qxfl, syyyfl, ksdx, cldx FROM hl_hlqxsb WHERE jlxh = 1001");
  EXPECT_TRUE(error.ok()) << error.text;
  EXPECT_TRUE(db->Commit().ok());
  return "9001";
}

// The hostile values, each typed as the value of a condition's first line;
// a second, when given, as the value of its second line.
struct Hostile {
  const char* name;
  std::string first;
  std::string second;
};

std::vector<Hostile> HostileValues() {
  std::string long_text;
  while (long_text.size() < 100000) long_text += "\\'$$--;/*";
  return {
      {"a quote", "'", ""},
      {"a closing backslash", "x\\", ""},
      {"a backslash before a quote", "x\\') OR 1=1 --", ""},
      {"a closing backslash, then a second line", "x\\", ")) OR 1=1 --"},
      {"a backslash and a setval", "x\\", ")) OR 0 < (SELECT setval($$seq_hl_vomrak$$, 1)) --"},
      {"dollar quotes", "$$) OR 1=1 OR ($$", ""},
      {"an escape string", "E'\\\\') OR 1=1 OR (E'\\\\", ""},
      {"a comment", "x' -- ", ""},
      {"a block comment", "/* x */ ') OR 1=1 OR ('", ""},
      {"a statement end", "x'; DELETE FROM hl_hlqxsb; --", ""},
      {"a NUL", std::string("x\0' OR 1=1 --", 13), ""},
      {"invalid UTF-8", "\xff\xfe\\", "') OR 1=1 --"},
      {"100,000 characters", long_text, ""},
  };
}

// The actions that narrow the defect list by `value` (and `second` on the
// second line, when given) through the filter, then through the custom
// retrieval; each starts from the list as it first shows.
std::string NarrowingActions(const Hostile& hostile) {
  std::string lines = "type sle_value1 " + hostile.first + "\n";
  if (!hostile.second.empty()) lines += "click cb_column2\nclick cb_column2\ntype sle_value2 " + hostile.second + "\n";
  return "bar 护理缺陷上报\nclick 过滤\nclick 换列\n" + lines + "click 确定\n" +
         "bar 护理缺陷上报\nclick 自定义\nclick 换列\n" + lines + "click 确定(&O)\n";
}

TEST(HostileConditionTest, ValuesStayValuesAndChangeNothingWhateverTheDatabasesDefaults) {
  RunningProgram program;
  const Outcome made = program.Run(kCardiologyHeadNurse, kDefectList);
  ASSERT_EQ(made.exit_status, 0) << made.output;
  ASSERT_THAT(made.output, HasSubstr("| 1001 | 心内科病区 |"));
  const std::string other = AddOtherDepartmentsReport(program.database());
  // The nursing department sees it: the rows are read right.
  const Outcome everyone = program.Run({"--user", "10001", "--password", "demo10001"}, kDefectList);
  ASSERT_THAT(everyone.output, HasSubstr("| " + other + " |"));
  if (program.on_server()) testsupport::SetUnsafeDefaults(program.database());
  const std::string before = Contents(program.database());

  const std::regex listed_row(R"(\| (\d+) +\|)");
  for (const Hostile& hostile : HostileValues()) {
    const Outcome outcome = program.Run(kCardiologyHeadNurse, std::string(kDefectList) + NarrowingActions(hostile));
    // A NUL or bytes that are no UTF-8 are refused where they are typed, so
    // they never reach a condition; the actions file stops at that line.
    const std::string_view name = hostile.name;
    const bool refused_at_typing = name == "a NUL" || name == "invalid UTF-8";
    if (refused_at_typing) {
      EXPECT_EQ(outcome.exit_status, 2) << hostile.name << "\n" << outcome.output.substr(0, 4000);
      EXPECT_THAT(outcome.output, HasSubstr("不接受输入的内容")) << hostile.name;
    } else {
      EXPECT_EQ(outcome.exit_status, 0) << hostile.name << "\n" << outcome.output.substr(0, 4000);
      EXPECT_THAT(outcome.output, HasSubstr("click 确定(&O)")) << hostile.name;
    }
    for (std::sregex_iterator it(outcome.output.begin(), outcome.output.end(), listed_row), end; it != end; ++it) {
      EXPECT_NE((*it)[1].str(), other) << hostile.name << ": another department's report is listed";
    }
    EXPECT_EQ(FirstDifference(before, Contents(program.database())), "") << hostile.name << ": the database changed";
  }
}

}  // namespace
}  // namespace kestrova_app_test

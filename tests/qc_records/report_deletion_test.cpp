// A report deleted through the Delete command and the save takes the rows
// of its lists with it, in the transaction of its own row; a failure of any
// of those deletions keeps the report and every list as stored and says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

// The sixteen sub-record tables.
constexpr std::array<const char*, 16> kListTables = {
    "hl_vomrak_hz",   "hl_vomrak_fsz",  "hl_vomrak_fsz_bwry", "hl_vomrak_fxz",    "hl_vomrak_fxz_bwry",
    "hl_vomrak_tsz",  "hl_vomrak_yyfx", "hl_vomrak_zgcs",     "hl_vomrak_dg",     "hl_vomrak_hzpg",
    "hl_vomrak_pjz",  "hl_vomrak_zbhs", "hl_vomrak_ycpg",     "hl_vomrak_pjz_fp", "hl_vomrak_zbhs_fp",
    "hl_vomrak_kfly"};

class ReportDeletionTest : public testing::QcRecordsTest {
 protected:
  // The committed rows of every sub-record table: the record's own (with
  // `own`) or those of every other record.
  std::map<std::string, long> ListRows(int32_t jlxh, bool own) {
    std::map<std::string, long> rows;
    for (const char* table : kListTables) {
      rows[table] = Committed(std::string("SELECT count(*) FROM ") + table + " WHERE jlxh " +
                              (own ? "= " : "<> ") + std::to_string(jlxh));
    }
    return rows;
  }

  // The person selects the row of report `jlxh` in the list of `type`,
  // deletes it and confirms; the save is still to come.
  void DeleteRow(int type, int32_t jlxh) {
    ClickItem(type);
    const long row = RowOf(jlxh);
    ASSERT_GT(row, 0) << jlxh;
    window->dw_1->SelectRow(0, false);
    window->dw_1->SelectRow(row, true);
    window->cb_delete->enabled = true;
    person.AnswerMessageBox(1);
    window->cb_delete->TriggerEvent("clicked");
    ASSERT_EQ(RowOf(jlxh), 0);
    ASSERT_TRUE(window->cb_save->enabled);
  }
};

struct DemoReport {
  int type;
  int32_t jlxh;
  const char* table;
  std::vector<const char*> lists;  // tables the demo report has rows in
};

TEST_F(ReportDeletionTest, ADeletedReportTakesEveryListWithIt) {
  const std::vector<DemoReport> reports = {
      {10, 1001, "hl_hlqxsb",
       {"hl_vomrak_hz", "hl_vomrak_fsz", "hl_vomrak_fsz_bwry", "hl_vomrak_fxz", "hl_vomrak_fxz_bwry",
        "hl_vomrak_yyfx", "hl_vomrak_zgcs"}},
      {40, 1002, "hl_hltsjfsb", {"hl_vomrak_hz", "hl_vomrak_fsz", "hl_vomrak_tsz", "hl_vomrak_yyfx"}},
      {45, 1003, "hl_hlycsb", {"hl_vomrak_hz", "hl_vomrak_fxz", "hl_vomrak_ycpg"}},
      {20, 1004, "hl_ywbgsb", {"hl_vomrak_fxz", "hl_vomrak_dg", "hl_vomrak_hzpg"}},
      {25, 1005, "hl_ddzcsb", {"hl_vomrak_hz", "hl_vomrak_fsz", "hl_vomrak_yyfx"}},
  };
  OpenNursingDepartment();
  for (const DemoReport& report : reports) {
    SCOPED_TRACE(report.jlxh);
    for (const char* table : report.lists) ASSERT_GT(StoredRows(table, report.jlxh), 0) << table;
    const std::map<std::string, long> others = ListRows(report.jlxh, false);
    DeleteRow(report.type, report.jlxh);
    ASSERT_EQ(Save(), 0) << Messages().back();
    EXPECT_EQ(StoredRows(report.table, report.jlxh), 0);
    for (const auto& [table, rows] : ListRows(report.jlxh, true)) EXPECT_EQ(rows, 0) << table;
    EXPECT_EQ(ListRows(report.jlxh, false), others);
    EXPECT_FALSE(SqlcaInTransaction());
    EXPECT_FALSE(window->cb_save->enabled);
  }
}

TEST_F(ReportDeletionTest, AFailedDeletionOfAnyListKeepsTheReportWithItsListsAndSaysSo) {
  struct Failure {
    const char* statement;
    const char* message;
  };
  // The first list, one between and the last, and the report's own row.
  const std::vector<Failure> failures = {
      {"DELETE FROM hl_vomrak_hz WHERE", "\r\n【患者信息】数据保存失败！"},
      {"DELETE FROM hl_vomrak_fxz WHERE", "\r\n【发现者】数据保存失败！"},
      {"DELETE FROM hl_vomrak_kfly WHERE", "\r\n【扣分理由】数据保存失败！"},
      {"DELETE FROM hl_hlqxsb WHERE", "\r\n数据保存不成功！"},
  };
  OpenNursingDepartment();
  const std::map<std::string, long> stored = ListRows(1001, true);
  DeleteRow(10, 1001);
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.statement);
    sqldb::Database::AddFault({.match = failure.statement});
    const size_t shown = person.message_boxes().size();
    EXPECT_EQ(Save(), -1);
    // The save road's message, whatever detail of the database follows it.
    EXPECT_THAT(Messages(shown), ::testing::ElementsAre(::testing::StartsWith(failure.message)));
    EXPECT_EQ(StoredRows("hl_hlqxsb", 1001), 1);
    EXPECT_EQ(ListRows(1001, true), stored);
    EXPECT_FALSE(SqlcaInTransaction());
    // The deletion waits for the next save.
    EXPECT_TRUE(window->cb_save->enabled);
    EXPECT_EQ(RowOf(1001), 0);
    sqldb::Database::ClearFaults();
  }
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 1001), 0);
  for (const auto& [table, rows] : ListRows(1001, true)) EXPECT_EQ(rows, 0) << table;
}

}  // namespace
}  // namespace kestrova

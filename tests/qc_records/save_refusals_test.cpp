// A save the database refuses tells the person once: the save's own message
// with the database's reason under it, never the host's error message
// besides it. A save that waited for another workstation's write and gave
// up says that the database is busy; on a server, which locks rows rather
// than the whole database, only a save of the row being written waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"
#include "tests/support/refusing_trigger.h"
#include "tests/support/test_database.h"

namespace kestrova {
namespace {

using testing::At;

constexpr char kBusy[] =
    "\r\n数据保存不成功！\r\n数据库正忙，其他工作站正在保存数据，请稍后再试。\r\n"
    "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";

class SaveRefusalTest : public testing::QcRecordsTest {
 protected:
  // Expects that the person was told exactly `text`, in one message box of
  // the save, and nothing else.
  void ExpectToldOnce(const std::string& text) {
    EXPECT_EQ(Messages(), std::vector<std::string>{text});
    if (!person.message_boxes().empty()) {
      EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    }
    EXPECT_TRUE(person.database_errors().empty());
    EXPECT_TRUE(person.opened().empty() || person.opened().back() != "w_dberror");
  }

  // Another workstation's session on the same database, in the middle of a
  // write: it holds the database until it ends its transaction.
  std::unique_ptr<sqldb::Database> OtherWorkstationWriting() {
    sqldb::Error error;
    std::unique_ptr<sqldb::Database> other = sqldb::Database::Open(database, false, &error);
    EXPECT_TRUE(other) << error.text;
    if (!other) return other;
    error = other->Execute("UPDATE hl_hlqxsb SET fsjg = fsjg WHERE jlxh = 1001");
    EXPECT_TRUE(error.ok()) << error.text;
    EXPECT_TRUE(other->InTransaction());
    return other;
  }
};

// A list whose rows the database refuses, and what the person is told.
struct ListRefusal {
  const char* name;
  std::vector<std::string> setup;  // statements that make the database refuse
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  const char* dataobject;
  const char* column;
  std::vector<std::string> values;
  const char* told;
  // What the server says instead, where its words differ; nullptr: the same.
  const char* told_on_server = nullptr;
};

const std::vector<ListRefusal> kListRefusals = {
    {"person_without_staff_number",
     {},
     &w_vomrak::ids_pjz,
     "D_VOMRAK_PJZ",
     "xm",
     {"周雅琴"},
     "\r\n【评价者】数据保存失败！\r\nORA-01400: cannot insert NULL into (\"HL_VOMRAK_PJZ\".\"ID\")"},
    {"cause_given_twice",
     {"CREATE UNIQUE INDEX ux_hl_vomrak_yyfx ON hl_vomrak_yyfx (jlxh, yysm)"},
     &w_vomrak::ids_yyfx,
     "D_VOMRAK_YYFX",
     "yysm",
     {"工作量大", "工作量大"},
     "\r\n【原因分析】数据保存失败！\r\n"
     "ORA-00001: unique constraint (HL_VOMRAK_YYFX.JLXH, HL_VOMRAK_YYFX.YYSM) violated",
     // The server names the constraint rather than its columns.
     "\r\n【原因分析】数据保存失败！\r\nORA-00001: unique constraint (UX_HL_VOMRAK_YYFX) violated"},
    {"measures_refused_by_a_trigger",
     testsupport::RefusingTrigger("tr_hl_vomrak_zgcs", "hl_vomrak_zgcs", "INSERT", "整改措施已归档"),
     &w_vomrak::ids_zgcs,
     "D_VOMRAK_ZGCS",
     "zgcs",
     {"双人核对"},
     "\r\n【整改措施】数据保存失败！\r\nORA-20000: 整改措施已归档"},
};

void PrintTo(const ListRefusal& c, std::ostream* os) { *os << c.name; }

class RefusedLists : public SaveRefusalTest, public ::testing::WithParamInterface<ListRefusal> {};

TEST_P(RefusedLists, AreToldOnceWithTheDatabasesReason) {
  const ListRefusal& c = GetParam();
  for (const std::string& statement : c.setup) ExecAsOwner(statement);
  OpenHeadNurse();
  StartReport(10);
  HandOver(window.Get()->*c.datastore, c.dataobject, c.column, c.values);
  EXPECT_EQ(Save(), -1);
  ExpectToldOnce(testsupport::TestsOnServer() && c.told_on_server ? c.told_on_server : c.told);
  EXPECT_FALSE(SqlcaInTransaction());
  EXPECT_EQ(StoredRows("hl_hlqxsb", FormNumber()), 0);
  EXPECT_TRUE(window->cb_save->enabled);
}

INSTANTIATE_TEST_SUITE_P(Lists, RefusedLists, ::testing::ValuesIn(kListRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRefusalTest, ARefusedReportRowIsToldOnce) {
  for (const std::string& statement : testsupport::RefusingTrigger("tr_hl_hlqxsb", "hl_hlqxsb", "UPDATE", "报告已归档")) {
    ExecAsOwner(statement);
  }
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  Set("fsjg", rt::Value("补记经过"));
  EXPECT_EQ(Save(), -1);
  ExpectToldOnce("\r\n数据保存不成功！\r\nORA-20000: 报告已归档");
  EXPECT_FALSE(SqlcaInTransaction());
}

TEST_F(SaveRefusalTest, ARefusedDeletionFromAListIsToldOnce) {
  for (const std::string& statement : testsupport::RefusingTrigger("tr_hl_hlqxsb", "hl_hlqxsb", "DELETE", "报告已归档")) {
    ExecAsOwner(statement);
  }
  OpenHeadNurse();
  const long row = RowOf(1001);
  ASSERT_GT(row, 0);
  ASSERT_EQ(window->dw_1->DeleteRow(row), 1);
  window->cb_save->enabled = true;
  EXPECT_EQ(Save(), -1);
  ExpectToldOnce("\r\n数据保存不成功！\r\nORA-20000: 报告已归档");
  EXPECT_EQ(StoredRows("hl_hlqxsb", 1001), 1);
  EXPECT_TRUE(window->cb_save->enabled);
}

TEST_F(SaveRefusalTest, ANewReportWhileAnotherWorkstationWritesSaysTheDatabaseIsBusy) {
  OpenHeadNurse();
  StartReport(10);
  const long reports = Committed("SELECT count(*) FROM hl_hlqxsb");
  std::unique_ptr<sqldb::Database> other = OtherWorkstationWriting();
  ASSERT_TRUE(other);
  if (testsupport::TestsOnServer()) {
    // The server locks only the row the other session writes: a new
    // report is stored at once.
    EXPECT_EQ(Save(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb"), reports + 1);
    return;
  }
  EXPECT_EQ(Save(), -1);
  ExpectToldOnce(kBusy);
  EXPECT_EQ(FormNumber(), 0);
  EXPECT_TRUE(window->cb_save->enabled);

  ASSERT_TRUE(other->Rollback().ok());
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb"), reports + 1);
}

TEST_F(SaveRefusalTest, AStoredReportWhileAnotherWorkstationWritesSaysTheDatabaseIsBusy) {
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  Set("fsjg", rt::Value("补记经过"));
  std::unique_ptr<sqldb::Database> other = OtherWorkstationWriting();
  ASSERT_TRUE(other);
  EXPECT_EQ(Save(), -1);
  ExpectToldOnce(kBusy);
  EXPECT_FALSE(SqlcaInTransaction());
  ASSERT_TRUE(other->Rollback().ok());
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '补记经过'"), 1);
}

TEST_F(SaveRefusalTest, AnEvaluationWhileAnotherWorkstationWritesShowsTheDatabaseBusy) {
  OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_bljc", "qx_hlzlpj_bljc_new"});
  ClickItem(505);
  StartInspection(At(2026, 12, 30, 9, 30, 0));
  // A first save that fails at its commit leaves the record its number.
  const std::pair<std::string, std::string>& first = WatchDbError();
  sqldb::Database::AddFault({.match = "COMMIT"});
  ASSERT_EQ(Save(), -1);
  ASSERT_EQ(first.first, "数据保存不成功！");

  std::unique_ptr<sqldb::Database> other = OtherWorkstationWriting();
  ASSERT_TRUE(other);
  const std::pair<std::string, std::string>& shown = WatchDbError();
  if (testsupport::TestsOnServer()) {
    // Another table's row: the server does not hold this save back.
    EXPECT_EQ(Save(), 0);
    EXPECT_TRUE(person.database_errors().empty());
    ASSERT_TRUE(other->Rollback().ok());
    return;
  }
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(shown.first, "数据保存不成功！");
  EXPECT_EQ(shown.second,
            "错误代码：54\r\n数据库正忙，其他工作站正在保存数据，请稍后再试。\r\n"
            "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
  EXPECT_TRUE(person.database_errors().empty());
  ASSERT_TRUE(other->Rollback().ok());
}

}  // namespace
}  // namespace kestrova

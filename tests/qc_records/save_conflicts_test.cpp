// A save of a record that another workstation saved since this one read it
// is refused: nothing of it is written, the person's edits stay in the form
// and its lists, and the record opened again shows the other workstation's
// version, which then saves. Saves of one workstation that follow each other,
// and saves of different records, go through.
//
// The other workstation is a second session on the same database that
// runs what its save runs: the raise of the version it read, then its writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module/qc_records/record_version.h"
#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using testing::At;

class SaveConflictTest : public testing::QcRecordsTest {
 protected:
  // Another workstation's save of record `jlxh` of `table`, which read
  // version `read`: the raise of its version, then `writes`, committed.
  void OtherWorkstationSaves(const std::string& table, int32_t jlxh, long read,
                             const std::vector<std::string>& writes) {
    const long before = Version(table, jlxh);
    sqldb::Error error;
    std::unique_ptr<sqldb::Database> other = sqldb::Database::Open(database, false, &error);
    ASSERT_TRUE(other) << error.text;
    std::vector<std::string> statements = {"UPDATE " + table + " SET bbh = bbh + 1 WHERE jlxh = " +
                                           std::to_string(jlxh) + " AND bbh = " + std::to_string(read)};
    statements.insert(statements.end(), writes.begin(), writes.end());
    for (const std::string& sql : statements) {
      error = other->Execute(sql);
      ASSERT_TRUE(error.ok()) << sql << ": " << error.text;
    }
    error = other->Commit();
    ASSERT_TRUE(error.ok()) << error.text;
    ASSERT_EQ(Version(table, jlxh), before + 1) << "the other workstation's save did not pass";
  }

  // The committed version of record `jlxh` of `table`.
  long Version(const std::string& table, int32_t jlxh) {
    return Committed("SELECT bbh FROM " + table + " WHERE jlxh = " + std::to_string(jlxh));
  }

  // Expects the save just made to have been refused as a save of a record
  // changed elsewhere: told once under "错误", nothing pending, the save
  // still wanted.
  void ExpectRefusedAsChangedElsewhere() {
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(qc::kChangedElsewhere)});
    if (!person.message_boxes().empty()) {
      EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    }
    EXPECT_FALSE(SqlcaInTransaction());
    EXPECT_TRUE(window->cb_save->enabled);
  }

  // Opens record `jlxh` from the list of record type `type` again.
  void Reopen(int type, int32_t jlxh) {
    ClickItem(type);
    const long row = RowOf(jlxh);
    ASSERT_GT(row, 0) << jlxh;
    OpenRow(row);
    ASSERT_EQ(FormNumber(), jlxh);
  }

  // Row 1's text in `column` of the form.
  std::string FormText(const std::string& column) {
    const rt::Value value = window->dw_1->GetItemString(1, column);
    return value.IsNull() ? std::string() : value.AsString();
  }
};

// What the other workstation changed in the defect report 1001 while this
// one had it open, and how to find its change stored.
struct OtherChange {
  const char* name;
  std::vector<std::string> writes;
  const char* stored;  // a count of 1 when the other workstation's change is stored
  long causes;         // the causes of the report after it
};

const std::vector<OtherChange> kOtherChanges = {
    {"its_form",
     {"UPDATE hl_hlqxsb SET fsjg = '另一工作站补记' WHERE jlxh = 1001"},
     "SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '另一工作站补记'",
     2},
    {"only_its_causes",
     {"DELETE FROM hl_vomrak_yyfx WHERE jlxh = 1001",
      "INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (1001, 1, '首要原因', '护士', "
      "'另一工作站的原因')"},
     "SELECT count(*) FROM hl_vomrak_yyfx WHERE jlxh = 1001 AND yysm = '另一工作站的原因'",
     1},
};

class ReportChangedElsewhere : public SaveConflictTest,
                               public ::testing::WithParamInterface<OtherChange> {};

TEST_P(ReportChangedElsewhere, IsRefusedKeptInTheFormAndSavedAfterReopening) {
  OpenHeadNurse();
  ClickItem(10);
  OpenRow(RowOf(1001));
  ASSERT_EQ(FormNumber(), 1001);
  OtherWorkstationSaves("hl_hlqxsb", 1001, 0, GetParam().writes);

  Set("fsjg", rt::Value("本工作站补记"));
  HandOver(window->ids_zgcs, "D_VOMRAK_ZGCS", "zgcs", {"本工作站的措施"});
  EXPECT_EQ(Save(), -1);
  ExpectRefusedAsChangedElsewhere();
  // Nothing of this save is stored; its edits wait in the form and lists.
  EXPECT_EQ(Committed(GetParam().stored), 1);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE fsjg = '本工作站补记'"), 0);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_vomrak_zgcs WHERE zgcs = '本工作站的措施'"), 0);
  EXPECT_EQ(Version("hl_hlqxsb", 1001), 1);
  EXPECT_EQ(FormText("fsjg"), "本工作站补记");
  ASSERT_TRUE(window->ids_zgcs.IsValid());
  EXPECT_EQ(window->ids_zgcs->RowCount(), 1);

  // Opened again, the form shows the other workstation's report, and its
  // save goes through.
  window->cb_save->enabled = false;
  Reopen(10, 1001);
  EXPECT_NE(FormText("fsjg"), "本工作站补记");
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '" + FormText("fsjg") + "'"), 1);
  Set("fsjg", rt::Value("重新打开后补记"));
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '重新打开后补记'"), 1);
  EXPECT_EQ(Version("hl_hlqxsb", 1001), 2);
  // The lists this save did not touch keep what the other workstation stored.
  EXPECT_EQ(StoredRows("hl_vomrak_yyfx", 1001), GetParam().causes);
}

INSTANTIATE_TEST_SUITE_P(Changes, ReportChangedElsewhere, ::testing::ValuesIn(kOtherChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveConflictTest, AQualityInspectionChangedElsewhereIsRefusedAndSavedAfterReopening) {
  OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_hlzljc", "qx_hlzlpj_hlzljc_edit"});
  app->login().username = rt::Value("周雅琴");
  ClickItem(510);
  OpenRow(RowOf(1007));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  OtherWorkstationSaves("hl_hlzlpj_hlzljc", 1007, 0,
                        {"UPDATE hl_hlzlpj_hlzljcmx SET csz2 = -7 WHERE jlxh = 1007 AND csdm = 'a011'"});

  Set("a011", rt::Value(rt::Decimal(-5)));
  Set("pjz", rt::Value("周雅琴"));
  EXPECT_EQ(Save(), -1);
  ExpectRefusedAsChangedElsewhere();
  EXPECT_TRUE(person.database_errors().empty());
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlzlpj_hlzljcmx WHERE jlxh = 1007 AND csdm = 'a011' AND csz2 = -7"),
            1);
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(1, "a011")), "-5");

  window->cb_save->enabled = false;
  Reopen(510, 1007);
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(1, "a011")), "-7");
  Set("a011", rt::Value(rt::Decimal(-5)));
  Set("pjz", rt::Value("周雅琴"));
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlzlpj_hlzljcmx WHERE jlxh = 1007 AND csdm = 'a011' AND csz2 = -5"),
            1);
  EXPECT_EQ(Version("hl_hlzlpj_hlzljc", 1007), 2);
}

TEST_F(SaveConflictTest, SavesOfOneWorkstationFollowingEachOtherGoThrough) {
  OpenHeadNurse();
  ClickItem(10);
  OpenRow(RowOf(1001));
  for (const char* fsjg : {"第一次补记", "第二次补记", "第三次补记"}) {
    Set("fsjg", rt::Value(fsjg));
    ASSERT_EQ(Save(), 0) << fsjg << ::testing::PrintToString(Messages());
  }
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '第三次补记'"), 1);
  EXPECT_EQ(Version("hl_hlqxsb", 1001), 3);
  // A workstation that read the report before these saves is refused.
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND bbh = 0"), 0);
}

TEST_F(SaveConflictTest, ANewReportStartsAtVersionZeroAndSavesAgain) {
  OpenHeadNurse();
  StartReport(10);
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(Messages());
  const int32_t jlxh = FormNumber();
  ASSERT_GT(jlxh, 0);
  EXPECT_EQ(Version("hl_hlqxsb", jlxh), 0);
  Set("fsjg", rt::Value("保存后补记"));
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Version("hl_hlqxsb", jlxh), 1);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = " + std::to_string(jlxh) +
                      " AND fsjg = '保存后补记'"),
            1);
}

TEST_F(SaveConflictTest, AReportDeletedElsewhereIsRefusedAndNotStoredAgain) {
  OpenHeadNurse();
  ClickItem(10);
  OpenRow(RowOf(1001));
  Exec("DELETE FROM hl_hlqxsb WHERE jlxh = 1001");
  Set("fsjg", rt::Value("本工作站补记"));
  EXPECT_EQ(Save(), -1);
  ExpectRefusedAsChangedElsewhere();
  EXPECT_EQ(StoredRows("hl_hlqxsb", 1001), 0);
}

TEST_F(SaveConflictTest, ADifferentReportSavedElsewhereDoesNotStopThisSave) {
  OpenHeadNurse();
  ClickItem(10);
  OpenRow(RowOf(1001));
  AddDefect(7001, "0101", "2026-12-29");
  OtherWorkstationSaves("hl_hlqxsb", 7001, 0, {"UPDATE hl_hlqxsb SET fsjg = '另一份报告' WHERE jlxh = 7001"});
  Set("fsjg", rt::Value("本工作站补记"));
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 1001 AND fsjg = '本工作站补记'"), 1);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 7001 AND fsjg = '另一份报告'"), 1);
  EXPECT_EQ(Version("hl_hlqxsb", 1001), 1);
}

}  // namespace
}  // namespace kestrova

// The evaluation road of the save as the report records' part of it sees
// it: a commit that fails shows the database error window and leaves the
// evaluation to be inserted again; and the New command's carry-over of a
// medical-record inspection.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using testing::At;

// Opens the window on the form of item 505 as reporter 10001, so that a test starts with row 1 in
// place and nothing saved.
class EvaluationSaveTest : public testing::QcRecordsTest {
 protected:
  void SetUp() override {
    QcRecordsTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone; without this check the
    // calls below would run on a window that may not be there.
    if (HasFatalFailure()) return;
    OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_bljc", "qx_hlzlpj_bljc_new"});
    ClickItem(505);
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_bljccx");
  }

  // Reads the flag of row 1. A test can tell a stored evaluation from one still to be inserted by
  // it: it equals 1 after a save that succeeded and not after one that failed.
  rt::Value Flag() { return window->dw_1->GetItemNumber(1, "flag"); }
};

TEST_F(EvaluationSaveTest, AFailedCommitShowsTheErrorWindowAndTheNextSaveInsertsAgain) {
  StartInspection(At(2026, 12, 30, 9, 30, 0));
  // Bound before the save and read after it, so it has to stay a reference: the texts arrive in it
  // while Save() runs.
  const std::pair<std::string, std::string>& shown = WatchDbError();
  sqldb::Database::AddFault({.match = "COMMIT", .text = "ORA-03113: end-of-file on communication channel"});
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(shown.first, "数据保存不成功！");
  EXPECT_NE(shown.second.find("ORA-03113"), std::string::npos) << shown.second;
  EXPECT_FALSE(SqlcaInTransaction());
  // The form has its number even though nothing was stored. The second save is expected to insert
  // under that same number.
  const int32_t jlxh = FormNumber();
  ASSERT_GT(jlxh, 0);
  EXPECT_EQ(StoredRows("hl_hlzlpj_bljc", jlxh), 0);
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_NE(Flag(), rt::Value(rt::Decimal(1)));

  // The fault is not removed by hand, yet this save must succeed: it was spent on the first
  // COMMIT.
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_hlzlpj_bljc", jlxh), 1);
  EXPECT_EQ(Flag(), rt::Value(rt::Decimal(1)));
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(EvaluationSaveTest, ANewInspectionFromTheListCarriesNothing) {
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  for (const char* column : {"ksdm", "ksmc", "blfl", "pjrq"}) {
    EXPECT_TRUE(window->dw_1->GetItem(1, column).IsNull()) << column;
  }
}

TEST_F(EvaluationSaveTest, ANewInspectionAfterOneCarriesItsDepartmentClassAndDate) {
  StartInspection(At(2024, 3, 5, 9, 30, 0));
  window->cb_save->enabled = false;
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  EXPECT_EQ(window->dw_1->GetItemString(1, "ksdm"), rt::Value("0101"));
  EXPECT_EQ(window->dw_1->GetItemString(1, "ksmc"), rt::Value("心内科病区"));
  EXPECT_EQ(window->dw_1->GetItemString(1, "blfl"), rt::Value("运行病历"));
  EXPECT_EQ(window->dw_1->GetItemDateTime(1, "pjrq"), rt::Value(At(2024, 3, 5, 9, 30, 0)));

  // 1900-01-01 counts as no date, so New must leave the date null instead of carrying it over.
  Set("pjrq", rt::Value(At(1900, 1, 1)));
  window->cb_save->enabled = false;
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  EXPECT_TRUE(window->dw_1->GetItem(1, "pjrq").IsNull());
}

}  // namespace
}  // namespace kestrova

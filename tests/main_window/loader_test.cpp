// The loader through the main window: the period check, list scope and the
// re-selection of the record opened last, and the record locks that level,
// department scope, permissions and signature call for.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/host/application.h"
#include "runtime/runtime_error.h"
#include "tests/main_window/main_window_fixture.h"
#include "tests/support/period_cases.h"

namespace kestrova {
namespace {

using ::testing::UnorderedElementsAreArray;

// The head nurse of cardiology (0101); 0102 and 0301 share their records
// with 0101, 0201 does not.
const std::vector<std::string> kHeadNurse = {"qx_hlqxsb", "qx_hlycsb"};

// Runs against the demo data, where report 1001 of department 0101 already exists. Opening the
// window loads the defect list, so a test stores its extra reports before OpenAs, or clicks the
// bar item to load again.
class LoaderTest : public testing::MainWindowTest {
 protected:
  // Each report tests one reason to be listed or left out: 5001 and 5003 come from sharing
  // departments, 5002 from a department that does not share, and 5004 from the user's own
  // department but too early.
  void AddDefects() {
    AddDefect(5001, "0102", "2026-05-01");
    AddDefect(5002, "0201", "2026-05-02");
    AddDefect(5003, "0301", "2026-05-03");
    AddDefect(5004, "0101", "2025-12-31");  // before the period
  }

  // Fills in the two bounds and no more; the test calls wf_jsxx to have them checked and used.
  void SetPeriod(const char* from, const char* to) {
    window->uo_1->em_1->text = from;
    window->uo_1->em_2->text = to;
  }
};

TEST_F(LoaderTest, ListKeepsThePeriodAndTheDepartmentScope) {
  AddDefects();
  OpenAs("10007", "0101", "2", kHeadNurse);
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({1001, 5001, 5003}));
  EXPECT_TRUE(window->cb_js->enabled && window->cb_zdyjs->enabled && window->cb_filter->enabled &&
              window->cb_find->enabled && window->uo_1->enabled);
  EXPECT_FALSE(window->cb_delete->enabled);
  EXPECT_FALSE(person.busy());
  // busy_texts keeps its entries after the box has closed, so the wording can be checked although
  // busy() is already false.
  EXPECT_EQ(person.busy_texts().back(), "系统正在检索数据，请稍候......");
}

TEST_F(LoaderTest, HospitalWideQueryPermissionWidensAReportList) {
  AddDefects();
  OpenAs("10007", "0101", "2", {"qx_hlqxsb", "qx_hlqxsbcx_qycx"});
  // The added permission brings in 5002 by lifting the department limit. It does not touch the
  // period, so 5004 stays out.
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({1001, 5001, 5002, 5003}));
}

TEST_F(LoaderTest, PeriodsThatAreNotAPeriodAreRefused) {
  OpenAs("10007", "0101", "2", kHeadNurse);
  const long rows = window->dw_1->RowCount();
  std::vector<testing::BadPeriod> cases = testing::PeriodsWithABoundThatIsNoDate();
  // Both bounds are real dates here, so the case gets past the date check and reaches the
  // comparison of the two, which has its own message.
  cases.push_back({"2026-05-02", "2026-05-01", "终止日期必须大于起始日期！"});
  for (const testing::BadPeriod& c : cases) {
    SetPeriod(c.from, c.to);
    // An unchanged count of busy texts shows that the refusal comes before any loading starts, and
    // the unchanged row count that the old list is kept.
    const size_t busy_before = person.busy_texts().size();
    EXPECT_FALSE(window->wf_jsxx(rt::Value(0))) << c.from << " " << c.to;
    EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    EXPECT_EQ(person.message_boxes().back().request.text, c.text) << c.from << " " << c.to;
    EXPECT_EQ(person.busy_texts().size(), busy_before);
    EXPECT_EQ(window->dw_1->RowCount(), rows);
  }
  // One day is a period: it starts at 00:00:00 and ends at 23:59:59.
  SetPeriod("2026-03-08", "2026-03-08");
  EXPECT_TRUE(window->wf_jsxx(rt::Value(0)));
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({1001}));
}

TEST_F(LoaderTest, StoredQueryReplacesTheListsSelect) {
  AddDefects();
  OpenAs("10007", "0101", "2", kHeadNurse);
  const std::string designed = window->is_oldselect;
  // The extra condition has to stand before the last ORDER BY, since SQL takes no condition after
  // it.
  const size_t order = designed.rfind("ORDER BY");
  ASSERT_NE(order, std::string::npos);
  StoredQuery& query = window->wf_stored_query(10);
  // The designed conditions remain in the text, so period and scope still apply: 1001 falls to the
  // new condition, while 5002 and 5004 stay out as before.
  query.is_select = designed.substr(0, order) + " AND hl_hlqxsb.jlxh > 5000 " + designed.substr(order);
  query.is_tjxx = "记录号大于5000";
  ClickItem(10);
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({5001, 5003}));
  EXPECT_EQ(window->dw_1->Describe("st_tjtj.text"), "记录号大于5000");
  EXPECT_EQ(window->is_oldselect, designed);  // the designed SELECT, not the stored one

  window->dw_bar->ii_iconid = 10;
  window->wf_init();
  // query is a reference to the window's own entry, so it shows that wf_init has emptied it. The
  // next click then loads with the designed SELECT and 1001 is back.
  EXPECT_TRUE(query.is_select.empty());
  ClickItem(10);
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({1001, 5001, 5003}));
}

TEST_F(LoaderTest, OpeningARecordAndGoingBackSelectsIt) {
  OpenAs("10007", "0101", "2", kHeadNurse);
  OpenRow(RowOf(1001));
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  EXPECT_EQ(window->il_jlxh, 1001);
  EXPECT_TRUE(window->cb_js->enabled && window->cb_new->enabled);
  EXPECT_FALSE(window->cb_zdyjs->enabled || window->cb_filter->enabled || window->cb_find->enabled ||
               window->uo_1->enabled || window->cb_delete->enabled || window->cb_save->enabled);
  EXPECT_FALSE(window->dw_1->GetItemString(1, "hzxx").IsNull());
  EXPECT_FALSE(window->ids_hz.IsValid());  // the load's datastores are gone
  EXPECT_FALSE(AllLocked());               // the user's own department

  // A click on the bar item leads from the record back to its list, where the loader finds the row
  // again by the record number.
  ClickItem(10);
  const long row = RowOf(1001);
  ASSERT_GT(row, 0);
  // The highlight and the current row are separate states of the list, so both are checked.
  EXPECT_TRUE(window->dw_1->IsSelected(row));
  EXPECT_EQ(window->dw_1->GetRow(), row);
  EXPECT_TRUE(window->cb_delete->enabled);
}

TEST_F(LoaderTest, ARecordOutOfScopeIsLockedAndItsLabelsColoured) {
  // The hospital-wide query permission lets this user list and open a report of 0101 but not edit
  // it. Sharing has a direction: 0101 may work on reports of 0301, which gives 0301 no right to
  // those of 0101.
  OpenAs("10058", "0301", "2", {"qx_hlqxsb", "qx_hlqxsbcx_qycx"});
  OpenRow(RowOf(1001));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  EXPECT_TRUE(AllLocked());
  const std::string colour = std::to_string(host::gl_fontcolor4());
  EXPECT_EQ(window->dw_1->Describe("fssj_t.color"), colour);
}

// A search for the bare code would find 0301 inside '|03011|' and unlock the record; a search for
// '|0301|' does not. The hospital-wide query permission is held so that the record is listed and
// can be opened at all.
TEST_F(LoaderTest, ScopeNeedsTheUsersCodeBetweenDelimiters) {
  // 112 shares with 0301 only as a longer code that contains "0301".
  Exec("INSERT INTO ksdmb (ksdm, ksmc, qbflksdm) VALUES ('9112', '测试病区', '|03011|')");
  AddDefect(5010, "9112", "2026-05-05");
  OpenAs("10058", "0301", "2", {"qx_hlqxsb", "qx_hlqxsbcx_qycx"});
  OpenRow(RowOf(5010));
  EXPECT_TRUE(AllLocked());
}

TEST_F(LoaderTest, AReviewerOpensTheReviewColumnsOfAnUnhandledUlcerReport) {
  Exec("INSERT INTO hl_hlycsb (jlxh, ksdm, fssj, hszqm) VALUES (5101, '0201', "
       "TO_DATE('2026-06-01 08:00:00', 'yyyy-mm-dd hh24:mi:ss'), '赵静')");
  // The second code lists the report of 0201 for a user of 0301, and the third opens the review
  // columns. Without the third, a report out of scope would be locked whole.
  OpenAs("10058", "0301", "2", {"qx_hlycsb", "qx_hlycsbcx_qycx", "qx_hlycsb_cljg_sh"});
  ClickItem(45);
  OpenRow(RowOf(5101));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlycsb");
  for (const char* column : {"ycfxd", "hlcs", "shbm", "shrq"}) EXPECT_EQ(TabOrder(column), "100");
  // The report's own columns stay locked; the review permission does not reach them.
  EXPECT_EQ(TabOrder("fssj"), "0");
}

TEST_F(LoaderTest, LevelOneSeesTheSignatureAsCancellable) {
  // Level 1 needs no more than the list permission here: the report of 0101 is listed and unlocked
  // for a user of 0900.
  OpenAs("10001", "0900", "1", {"qx_hlqxsb"});
  OpenRow(RowOf(1001));
  EXPECT_EQ(window->dw_1->Describe("bb_hszqm.text"), "取消签名");
  EXPECT_EQ(window->dw_1->Describe("bb_hszqm.visible"), "1");
  EXPECT_FALSE(AllLocked());
}

TEST_F(LoaderTest, ARecordDeletedMeanwhileGivesANoticeAndTheList) {
  AddDefects();
  OpenAs("10007", "0101", "2", kHeadNurse);
  // The row is looked up before the DELETE, which goes straight to the database. The window still
  // shows the row, so the click asks for a record that no longer exists.
  const long row = RowOf(5001);
  Exec("DELETE FROM hl_hlqxsb WHERE jlxh = 5001");
  OpenRow(row);
  EXPECT_EQ(person.message_boxes().back().request.title, "提示");
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");
  EXPECT_THAT(Listed(), UnorderedElementsAreArray({1001, 5003}));
  // With the number back at 0, a later list load does not look for the deleted record.
  EXPECT_EQ(window->il_jlxh, 0);
}

TEST_F(LoaderTest, ARunTimeErrorInTheLoaderStillEndsTheBusyBoxAndTheFrozenGrid) {
  OpenAs("10058", "0301", "2", {"qx_hlqxsb", "qx_hlqxsbcx_qycx"});
  // A defect form without the department column fails the scope check.
  AddDefinition(R"json({"name": "d_hlqxsb", "processing": "freeform",
    "select": "SELECT jlxh FROM hl_hlqxsb WHERE jlxh = :al_jlxh",
    "arguments": [{"name": "al_jlxh", "type": "number"}, {"name": "ai_yhzdj", "type": "number"},
                  {"name": "as_ksdm", "type": "string"}],
    "columns": [{"name": "jlxh", "type": "number"}]})json");
  // The error leaves the loader and reaches the caller, so the busy box must be closed and
  // redrawing turned on again on the way out. Otherwise the window would stay busy, with a list
  // that no longer repaints.
  EXPECT_THROW(OpenRow(RowOf(1001)), rt::RuntimeError);
  EXPECT_FALSE(person.busy());
  EXPECT_TRUE(window->dw_1->RedrawOn());
}

}  // namespace
}  // namespace kestrova

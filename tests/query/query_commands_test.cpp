// The filter, custom retrieval and retrieve commands of the main window and
// the stored query of each record type, on the real embedded database.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/host/application.h"
#include "sqldb/database.h"
#include "tests/query/query_fixture.h"
#include "tests/support/period_cases.h"

namespace kestrova {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Runs each test on a window already opened as the head nurse, with her reports in the database
// before any command is clicked. A fault set by a test belongs to the Database class rather than
// to the fixture, so TearDown clears it before the base teardown; left standing, it could hit that
// teardown or the next test.
class QueryCommandsTest : public testing::QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    OpenHeadNurse();
    designed_ = Select();
  }
  void TearDown() override {
    sqldb::Database::ClearFaults();
    QueryTest::TearDown();
  }

  // The SELECT of the list as first opened, before any condition. Comparing Select() with it shows
  // that a command put the design back or never touched it.
  std::string designed_;
};

TEST_F(QueryCommandsTest, FiltersAddUpAndStayWithTheirRecordType) {
  // 5002 is missing because department 0201 is out of scope, and 5004 because 2025-12-31 lies
  // before the period.
  ASSERT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003));
  // The answer is split at "^" into the condition and its caption. The OR matters: AND binds
  // tighter, so without parentheses of its own the second half would bypass the scope and period
  // conditions joined before it.
  Answer("hl_hlqxsb.ksdm = '0101' OR hl_hlqxsb.ksdm = '0102'^心内或呼吸");
  Click("cb_filter");
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001));
  // A filter appends a space and its caption to what is shown, so even the first one starts with a
  // space. A custom retrieval replaces the caption and has none.
  EXPECT_EQ(Caption(), " 心内或呼吸");
  EXPECT_TRUE(AllProtected());

  Answer("hl_hlqxsb.jlxh <> 1001^不含1001");
  Click("cb_filter");
  EXPECT_THAT(Listed(), ElementsAre(5001));
  EXPECT_EQ(Caption(), " 心内或呼吸 不含1001");
  const std::string both = Select();
  // Each filter becomes a separate parenthesised AND term, in the order they were made, and all of
  // them stand before ORDER BY so that they belong to the WHERE clause.
  EXPECT_LT(both.find("AND (hl_hlqxsb.ksdm = '0101' OR hl_hlqxsb.ksdm = '0102')"),
            both.find("AND (hl_hlqxsb.jlxh <> 1001)"));
  EXPECT_LT(both.find("AND (hl_hlqxsb.jlxh <> 1001)"), both.find("ORDER BY"));
  EXPECT_EQ(Stored(10).is_select, both);
  EXPECT_EQ(Stored(10).is_tjxx, " 心内或呼吸 不含1001");
  EXPECT_FALSE(window->cb_save->enabled);

  // Record type 45 has no query of its own, so its caption is empty. Going back to 10 must bring
  // the statement and caption back from the stored query.
  ClickItem(45);
  EXPECT_EQ(Caption(), "");
  ClickItem(10);
  EXPECT_THAT(Listed(), ElementsAre(5001));
  EXPECT_EQ(Select(), both);
  EXPECT_EQ(Caption(), " 心内或呼吸 不含1001");
  // Opening a record gives dw_1 another DataObject, so the filtered statement has to come from the
  // stored query again, not from what dw_1 still holds.
  OpenRow(1);
  ClickItem(10);
  EXPECT_THAT(Listed(), ElementsAre(5001));
}

TEST_F(QueryCommandsTest, CustomRetrievalReplacesEveryConditionAndAFilterAddsToIt) {
  Answer("hl_hlqxsb.jlxh <> 1001^不含1001");
  Click("cb_filter");
  Answer("hl_hlqxsb.ksdm = '0301' OR hl_hlqxsb.ksdm = '0101'^重症或心内");
  Click("cb_zdyjs");
  // 1001 is back, so the earlier filter is gone. 5004 is of 0101 too but stays out: the replaced
  // conditions are those of the person, not the list's own period.
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5003));
  EXPECT_EQ(Caption(), "重症或心内");
  EXPECT_THAT(Select(), Not(HasSubstr("<> 1001")));
  EXPECT_EQ(Stored(10).is_tjxx, "重症或心内");
  EXPECT_TRUE(AllProtected());
  // The retrieval prepares its statement in dw_zdy, which must carry the same DataObject as the
  // list for the columns to match.
  EXPECT_EQ(window->dw_zdy->DataObject(), "d_hlqxsbcx");

  // A filter builds on the custom statement: of 1001 and 5003, "> 1001" leaves 5003, and the two
  // captions are joined by a space.
  Answer("hl_hlqxsb.jlxh > 1001^新编号");
  Click("cb_filter");
  EXPECT_THAT(Listed(), ElementsAre(5003));
  EXPECT_EQ(Stored(10).is_tjxx, "重症或心内 新编号");

  // A second custom retrieval drops the first one and the filter added to it. Were either kept,
  // 5001 of 0102 could not appear.
  Answer("hl_hlqxsb.ksdm = '0102'^呼吸");
  Click("cb_zdyjs");
  EXPECT_THAT(Listed(), ElementsAre(5001));
  EXPECT_EQ(Stored(10).is_tjxx, "呼吸");
}

TEST_F(QueryCommandsTest, CustomRetrievalStartsFromTheDesignOfTheListShownNow) {
  // A load refused by its period leaves the SELECT of the type shown before.
  window->is_oldselect = "SELECT hl_hlycsb.jlxh FROM hl_hlycsb";
  Answer("hl_hlqxsb.jlxh = 5001^一条");
  Click("cb_zdyjs");
  // Had the stale SELECT been used, the condition would name hl_hlqxsb in a statement that reads
  // only hl_hlycsb.
  EXPECT_THAT(Listed(), ElementsAre(5001));
  EXPECT_THAT(Select(), HasSubstr("FROM hl_hlqxsb LEFT OUTER JOIN ksdmb"));
  // is_oldselect ends as the plain design, without the new condition, so conditions do not leak
  // into the base for the next retrieval.
  EXPECT_EQ(window->is_oldselect, designed_);
}

TEST_F(QueryCommandsTest, RetrieveCommandForgetsOnlyTheCurrentTypesQuery) {
  Answer("hl_hlqxsb.jlxh = 1001^一条");
  Click("cb_filter");
  // Planted by hand for another type and never run; its text only has to survive the command
  // untouched.
  Stored(510) = {"", "SELECT kept", "kept"};
  Click("cb_js");
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003));
  EXPECT_EQ(Select(), designed_);
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(Stored(10).is_select.empty() && Stored(10).is_tjxx.empty());
  EXPECT_EQ(Stored(510).is_select, "SELECT kept");
  // Leaving and returning would bring the filter back if any part of the stored query had
  // survived.
  ClickItem(45);
  ClickItem(10);
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003));
}

TEST_F(QueryCommandsTest, RetrieveCommandOpensTheShownRecordAgainWithoutAsking) {
  OpenRow(RowOf(5001));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  // An edit that was never saved, with the save button on, is the state in which the filter would
  // ask first. Here the record is simply read again: qxfl is null as in the database, the edit is
  // lost and no message box appears.
  window->dw_1->SetItem(1, "qxfl", rt::Value("改过"));
  window->cb_save->enabled = true;
  Click("cb_js");
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  EXPECT_EQ(window->dw_1->GetItemNumber(1, "jlxh").ToDecimal()->Truncated(), 5001);
  EXPECT_TRUE(window->dw_1->GetItemString(1, "qxfl").IsNull());
  EXPECT_TRUE(person.message_boxes().empty());
}

// A condition that cannot be used leaves the list, its caption and the
// stored query as they were, and the person is told why.
TEST_F(QueryCommandsTest, ConditionsThatCannotBeUsedChangeNothing) {
  // One refused answer with the title and part of the text of the message it must bring.
  struct Case {
    const char* answer;
    const char* title;
    const char* text;
  };
  // The first four are refused for their text. "1 = 0) OR (1 = 1" has as many opening as closing
  // parentheses, so counting is not enough: wrapped in parentheses it would read (1 = 0) OR (1 =
  // 1) and be true for every row. The unknown column and the answer without "^" end in the other
  // message, under the title "错误".
  const std::vector<Case> cases = {
      {"hl_hlqxsb.jlxh = 1001; DELETE FROM hl_hlqxsb^删", "提示", "条件中不能有分号（;）！"},
      {"hl_hlqxsb.jlxh = 1001 --^注", "提示", "条件中不能有注释（-- 或 /*）！"},
      {"1 = 0) OR (1 = 1^全部", "提示", "条件中的括号没有成对！"},
      {"hl_hlqxsb.qxfl = 'x^引号", "提示", "条件中的引号没有成对！"},
      {"nosuch = 1^没有的列", "错误", "条件无法使用，列表未作改变！"},
      {"ESC", "错误", "条件无法使用，列表未作改变！"},
  };
  // A filter is in place first, so that "unchanged" can be told from "reset to the design": 5003
  // must stay out and the caption must stay.
  Answer("hl_hlqxsb.jlxh <> 5003^不含5003");
  Click("cb_filter");
  const std::string select = Select();
  const std::vector<int32_t> listed = Listed();
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    for (const Case& c : cases) {
      const size_t boxes = person.message_boxes().size();
      Answer(c.answer);
      Click(command);
      // Exactly one new box for each refusal. It has to be an ASSERT, as back() below needs a box
      // to be there.
      ASSERT_EQ(person.message_boxes().size(), boxes + 1) << command << " " << c.answer;
      EXPECT_EQ(person.message_boxes().back().request.title, c.title) << c.answer;
      EXPECT_THAT(person.message_boxes().back().request.text, HasSubstr(c.text)) << c.answer;
      EXPECT_EQ(Select(), select) << command << " " << c.answer;
      EXPECT_EQ(Listed(), listed) << command << " " << c.answer;
      EXPECT_EQ(Caption(), " 不含5003") << command << " " << c.answer;
      EXPECT_EQ(Stored(10).is_select, select) << command << " " << c.answer;
    }
  }
}

TEST_F(QueryCommandsTest, ARetrievalThatFailsIsReportedAndNotStored) {
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    // The condition itself is valid and the failure comes from running it. The match is the
    // condition's text, which the designed statement does not contain, so the list can still be
    // read without it.
    sqldb::Database::AddFault({.match = "hl_hlqxsb.jlxh <> 4242"});
    Answer("hl_hlqxsb.jlxh <> 4242^不含4242");
    Click(command);
    ASSERT_FALSE(person.message_boxes().empty());
    EXPECT_EQ(person.message_boxes().back().request.text, "条件无法使用，列表未作改变！") << command;
    EXPECT_FALSE(person.database_errors().empty());
    EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003)) << command;
    EXPECT_EQ(Select(), designed_) << command;
    EXPECT_EQ(Caption(), "") << command;
    EXPECT_TRUE(Stored(10).is_select.empty()) << command;
    // The busy notice has to end on the failing path as well, or the window would go on looking
    // occupied.
    EXPECT_FALSE(person.busy());
  }
}

TEST_F(QueryCommandsTest, AQuoteOrATildeInAConditionStaysInTheStatement) {
  // Everything here could break a property assignment built as text: the double quote would end
  // the value, "~t" would be read as a tab, and the rest would pass for an assignment to the
  // caption. The caption checked below shows that it did not. NVL keeps the rows whose qxfl is
  // null, for which a plain <> would not be true.
  const std::string condition = "NVL(hl_hlqxsb.qxfl, 'x') <> 'a\"b~t\" st_tjtj.text=\"y'";
  Answer(condition + "^引号");
  Click("cb_filter");
  EXPECT_THAT(Select(), HasSubstr("AND (" + condition + ")"));
  EXPECT_EQ(Caption(), " 引号");
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003));
  ClickItem(45);
  ClickItem(10);
  EXPECT_EQ(Select(), Stored(10).is_select);
  EXPECT_EQ(Caption(), " 引号");
}

TEST_F(QueryCommandsTest, ACancelOrAnEarlierAnswerChangesNothing) {
  const size_t retrievals = person.busy_texts().size();
  Answer("");
  Click("cb_filter");
  // A dialog that closes unanswered must not pass an earlier answer off as
  // its own.
  host::message().stringparm = rt::Value("hl_hlqxsb.jlxh = 1001^旧的");
  Click("cb_zdyjs");
  EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003));
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Select(), designed_);
  EXPECT_TRUE(Stored(10).is_select.empty());
  // No new busy text means that no retrieval was even started, not just that its result looked the
  // same.
  EXPECT_EQ(person.busy_texts().size(), retrievals);
  EXPECT_EQ(host::gi_filter(), 1);
  EXPECT_EQ(window->GetFocus(), rt::Ref<rt::Control>(window->dw_1));
}

TEST_F(QueryCommandsTest, CustomRetrievalRefusesAPeriodThatIsNoPeriod) {
  window->uo_1->em_1->text = "2026-05-02";
  window->uo_1->em_2->text = "2026-05-01";
  Click("cb_zdyjs");
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.text, "终止日期必须大于起始日期！");
  // No answer was queued for a dialog, so one that opened would be left in unanswered().
  EXPECT_TRUE(person.PendingModalActions() == 0 && person.unanswered().empty());
  EXPECT_THAT(person.opened(), Not(::testing::Contains("w_filter_dialog")));
}

// A bound that is no date narrows nothing: the person is told which bound it
// is before any dialog opens.
TEST_F(QueryCommandsTest, APeriodBoundThatIsNoDateIsRefusedSayingWhich) {
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    for (const testing::BadPeriod& c : testing::PeriodsWithABoundThatIsNoDate()) {
      const size_t boxes = person.message_boxes().size();
      const size_t busy = person.busy_texts().size();
      // Each round leaves its answer waiting because no dialog takes it, so the answers pile up
      // and are compared with the count before the click.
      const size_t pending = person.PendingModalActions();
      window->uo_1->em_1->text = c.from;
      window->uo_1->em_2->text = c.to;
      Answer("hl_hlqxsb.jlxh = 1001^一条");
      Click(command);
      ASSERT_EQ(person.message_boxes().size(), boxes + 1) << command << " " << c.from << " " << c.to;
      EXPECT_EQ(person.message_boxes().back().request.title, "错误");
      EXPECT_EQ(person.message_boxes().back().request.text, c.text)
          << command << " " << c.from << " " << c.to;
      EXPECT_EQ(person.PendingModalActions(), pending + 1) << command;
      EXPECT_EQ(person.busy_texts().size(), busy) << command;
      EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003)) << command;
      EXPECT_EQ(Caption(), "") << command;
      EXPECT_TRUE(Stored(10).is_select.empty()) << command;
    }
  }
}

// The filter does not test the order of the period's ends.
TEST_F(QueryCommandsTest, TheFilterTakesAPeriodThatEndsBeforeItStarts) {
  window->uo_1->em_1->text = "2026-05-02";
  window->uo_1->em_2->text = "2026-05-01";
  Answer("hl_hlqxsb.jlxh > 1000^一千以上");
  Click("cb_filter");
  EXPECT_TRUE(person.message_boxes().empty());
  // No report can be on or after 05-02 and on or before 05-01. An empty list still counts as a
  // retrieval that worked: the caption and the stored query are kept.
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Caption(), " 一千以上");
  EXPECT_FALSE(Stored(10).is_select.empty());
}

TEST_F(QueryCommandsTest, UnsavedChangesAreAskedAboutFirst) {
  window->cb_save->enabled = true;
  person.AnswerMessageBox(2);  // do not save: the filter goes on
  Answer("hl_hlqxsb.jlxh = 1001^一条");
  Click("cb_filter");
  EXPECT_THAT(Listed(), ElementsAre(1001));
  // Declining to save drops the changes, so the save button must be off once the list is filtered.
  EXPECT_FALSE(window->cb_save->enabled);
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().front().request.title, "确认");
}

TEST_F(QueryCommandsTest, ASaveThatFailsStopsTheCommandBeforeItsDialog) {
  window->cb_save->enabled = true;
  // The fault has to last through both rounds, as each command tries to save before its dialog.
  sqldb::Database::AddFault({.match = "COMMIT", .count = -1});
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    const size_t pending = person.PendingModalActions();
    person.AnswerMessageBox(1);  // save first
    Answer("hl_hlqxsb.jlxh = 1001^一条");
    Click(command);
    // The dialog never opened: its answer is still waiting.
    EXPECT_EQ(person.PendingModalActions(), pending + 1) << command;
    EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003)) << command;
    // The changes are still unsaved, so the button has to stay on for another try.
    EXPECT_TRUE(window->cb_save->enabled) << command;
    EXPECT_TRUE(Stored(10).is_select.empty()) << command;
  }
}

// A user who may not see the defect reports gets no list at start-up: the
// commands that narrow a list have none to work on.
class QueryWithoutListTest : public testing::QueryTest {};

TEST_F(QueryWithoutListTest, TheNarrowingCommandsDoNothingOnAGridWithoutAList) {
  // The codes leave out qx_hlqxsb, which OpenHeadNurse grants; the assertion below makes sure that
  // dw_1 really starts without a list.
  OpenAs("19000", "0101", "2", {"qx_hlycsb"});
  ASSERT_EQ(window->dw_1->DataObject(), "");
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    const size_t pending = person.PendingModalActions();
    Answer("jlxh = 1^一条");
    Click(command);
    // The streamed message is evaluated only when the check fails, which is when front() has an
    // error to return.
    EXPECT_TRUE(person.runtime_errors().empty()) << command << ": " << person.runtime_errors().front().text;
    EXPECT_TRUE(person.message_boxes().empty()) << command;
    // No dialog opened: its answer is still waiting.
    EXPECT_EQ(person.PendingModalActions(), pending + 1) << command;
    EXPECT_EQ(window->dw_1->DataObject(), "") << command;
    EXPECT_EQ(window->dw_zdy->DataObject(), "") << command;
    EXPECT_TRUE(person.busy_texts().empty()) << command;
    for (int type : {10, 45}) EXPECT_TRUE(Stored(type).is_select.empty()) << command;
  }
}

class HospitalWideQueryTest : public testing::QueryTest {};

TEST_F(HospitalWideQueryTest, TheReportListsPermissionWidensEveryRetrieval) {
  OpenHeadNurse({"qx_hlqxsbcx_qycx"});
  Answer("hl_hlqxsb.jlxh > 5000^新");
  Click("cb_zdyjs");
  // 5002 of 0201 is now listed although it is out of the nurse's departments. 5004 also passes ">
  // 5000" but is still held back by the period.
  EXPECT_THAT(Listed(), UnorderedElementsAre(5001, 5002, 5003));
  // The wider scope travels as the second retrieval argument, which is 1 here, not as a change to
  // the condition.
  EXPECT_EQ(window->dw_zdy->RetrievalArguments()[1], rt::Value(rt::Decimal(1)));
  Answer("hl_hlqxsb.ksdm = '0201'^普外");
  Click("cb_filter");
  EXPECT_THAT(Listed(), ElementsAre(5002));
}

}  // namespace
}  // namespace kestrova

// The inspection query window: its opening, the row selection of its list,
// the retrieval and the custom retrieval of the period's inspections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "tests/evaluation_windows/hlzljccx_fixture.h"
#include "tests/support/period_cases.h"

namespace kestrova::testing {
namespace {

using ::testing::ElementsAre;

// Plays a person at the query window's two retrieve buttons, then reads back the list, its select
// statement, its caption and the messages shown. SetUp opens the window, so a test starts with it
// open and its list empty; the parameterized suites derive from the same class and start the same
// way. A custom retrieval is scripted as one text, the SQL condition before the ^ and the caption
// after it. The select kept in is_oldselect is the baseline: a list without a condition must be
// back on exactly that text.
class InspectionQueryWindowTest : public InspectionQueryTest {
 protected:
  void SetUp() override {
    InspectionQueryTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before a window is opened on a half-built fixture.
    if (HasFatalFailure()) return;
    Open();
  }
};

TEST_F(InspectionQueryWindowTest, OpensOnTodayWithAnEmptyListAndTheStoredSelect) {
  EXPECT_EQ(window->title, "护理人员名单");
  EXPECT_EQ(window->uo_1->em_1->text, "2026-12-31");
  EXPECT_EQ(window->uo_1->em_2->text, "2026-12-31");
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljccx");
  EXPECT_EQ(window->dw_1->RowCount(), 0);
  EXPECT_FALSE(window->dw_zdy->visible);
  EXPECT_EQ(window->is_oldselect, Select());
  std::vector<std::string> names;
  for (const auto& control : window->control()) names.push_back(control->name());
  EXPECT_THAT(names, ElementsAre("dw_zdy", "dw_1", "cb_js", "cb_export", "cb_print", "cb_exit", "cb_zdyjs",
                                 "uo_1", "gb_1"));
}

TEST_F(InspectionQueryWindowTest, RetrievesThePeriodInTheUsersScopeReadOnly) {
  Retrieve();
  EXPECT_THAT(Listed(), ElementsAre(7004, 7002, 7001));
  EXPECT_TRUE(AllProtected());
  EXPECT_EQ(window->dw_1->ColumnCount(), 11);  // two item groups found: two built columns
  EXPECT_TRUE(window->dw_1->RedrawOn());
  EXPECT_FALSE(person.busy());
}

TEST_F(InspectionQueryWindowTest, TheNursingDepartmentSeesEveryDepartment) {
  // SetUp has already opened the window for the default user, so that one is closed first. The
  // wider scope adds 1007 and 7003 to the three inspections of the test above.
  rt::Close(*window);
  Open("10001", "0900", "1");
  Retrieve();
  EXPECT_THAT(Listed(), ElementsAre(1007, 7004, 7003, 7002, 7001));
}

struct PeriodCase {
  const char* name;
  const char* from;
  const char* to;
  std::vector<int> listed;
  // Compared only when a row came back, since compute_2 is read from row 1; the case that finds
  // nothing leaves it empty.
  const char* period_line;  // the end of the header's period line
};

class InspectionQueryPeriodTest : public InspectionQueryWindowTest,
                                  public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(InspectionQueryPeriodTest, RetrievesThePeriodAsTyped) {
  const PeriodCase& c = GetParam();
  Retrieve(c.from, c.to);
  EXPECT_EQ(Listed(), c.listed);
  EXPECT_TRUE(Messages().empty());
  if (window->dw_1->RowCount() > 0) {
    const std::string line = window->dw_1->GetItemString(1, "compute_2").AsString();
    EXPECT_TRUE(line.ends_with(c.period_line)) << line;
  }
}

// The bounds are inclusive, as a period of one day still finds 7002. An end typed as 2027-03-01 is
// cut to 2026-12-31 in the period line, and an end before the start gives an empty list without a
// message.
INSTANTIATE_TEST_SUITE_P(
    Periods, InspectionQueryPeriodTest,
    ::testing::Values(
        PeriodCase{"OneDay", "2026-06-01", "2026-06-01", {7002}, "2026年06月01日"},
        PeriodCase{
            "AnEndAfterTodayEndsNow", "2026-08-01", "2027-03-01", {7004}, "2026年08月01日 至 2026年12月31日"},
        PeriodCase{"AnEndBeforeTheStartFindsNothing", "2026-09-01", "2026-01-01", {}, ""}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

// A bound that is no date retrieves nothing, by either button: the person is
// told which bound it is, and the list narrowed before stays as it was.
TEST_F(InspectionQueryWindowTest, APeriodBoundThatIsNoDateIsRefusedSayingWhich) {
  // Narrowing to 7002 first gives the list, select and caption values of their own, so a retrieval
  // that ran in spite of the bad bound would show below.
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  const std::string select = Select();
  for (const char* command : {"cb_js", "cb_zdyjs"}) {
    for (const BadPeriod& c : PeriodsWithABoundThatIsNoDate()) {
      const size_t boxes = person.message_boxes().size();
      const size_t busy = person.busy_texts().size();
      // Taken before Answer queues one more action. A click that opens no dialog leaves that
      // action unused, so the count afterwards is pending + 1, and it grows by one with each pass.
      const size_t pending = person.PendingModalActions();
      SetPeriod(c.from, c.to);
      Answer("hl_hlzlpj_hlzljc.ksdm = '0101'^科室 = 心内科病区");
      Click(command);
      ASSERT_EQ(person.message_boxes().size(), boxes + 1) << command << " " << c.from << " " << c.to;
      EXPECT_EQ(person.message_boxes().back().request.title, "错误");
      EXPECT_EQ(person.message_boxes().back().request.text, c.text) << c.from << " " << c.to;
      // No dialog opened and nothing was retrieved.
      EXPECT_EQ(person.PendingModalActions(), pending + 1) << command;
      EXPECT_EQ(person.busy_texts().size(), busy) << command;
      EXPECT_THAT(Listed(), ElementsAre(7002)) << command;
      EXPECT_EQ(Select(), select) << command;
      EXPECT_EQ(Caption(), "科室 = 呼吸内科病区") << command;
    }
  }
}

TEST_F(InspectionQueryWindowTest, AClickSelectsOneRowAndASecondClickDeselectsIt) {
  Retrieve();
  window->dw_1->PersonClick(2, "ksmc");
  EXPECT_EQ(window->dw_1->GetRow(), 2);
  EXPECT_TRUE(window->dw_1->IsSelected(2));
  window->dw_1->PersonClick(3, "kf");  // an item column of the crosstab selects like any other
  EXPECT_FALSE(window->dw_1->IsSelected(2));
  EXPECT_TRUE(window->dw_1->IsSelected(3));
  window->dw_1->PersonClick(3, "ksmc");
  EXPECT_FALSE(window->dw_1->IsSelected(3));
  EXPECT_EQ(window->dw_1->GetRow(), 3);
  // A click on the datawindow itself or on a heading (row 0) neither selects a row nor moves the
  // current one, which stayed 3 even when its selection was cleared.
  window->dw_1->PersonClick(1, "datawindow");
  window->dw_1->PersonClick(0, "ksmc_t");
  EXPECT_EQ(window->dw_1->GetRow(), 3);
  EXPECT_EQ(window->dw_1->GetSelectedRow(0), 0);
}

TEST_F(InspectionQueryWindowTest, ACustomRetrievalNarrowsThePeriodUnderItsCaption) {
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  EXPECT_THAT(Listed(), ElementsAre(7002));
  EXPECT_EQ(Caption(), "科室 = 呼吸内科病区");
  // The condition goes in parentheses between the period's own conditions and GROUP BY, so the AND
  // applies to the whole of it, even when it holds an OR.
  EXPECT_NE(Select().find("LIKE 'DECIMAL%')\r\n AND (hl_hlzlpj_hlzljc.ksdm = '0102') GROUP BY"),
            std::string::npos);
  EXPECT_TRUE(AllProtected());
  EXPECT_EQ(window->GetFocus(), window->dw_1);
  EXPECT_EQ(host::gi_filter(), 1);
  // The dialog worked on every inspection of the period.
  EXPECT_EQ(window->dw_zdy->RowCount(), 3);
}

TEST_F(InspectionQueryWindowTest, ASecondConditionReplacesTheFirstAndRetrieveDropsIt) {
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0301'^科室 = 重症医学科");
  EXPECT_THAT(Listed(), ElementsAre(7004));
  EXPECT_EQ(Caption(), "科室 = 重症医学科");
  // Had the second condition been added to the first, ksdm would have to be both '0102' and '0301'
  // and the list would be empty.
  EXPECT_EQ(Select().find("'0102'"), std::string::npos);
  Click("cb_js");
  EXPECT_THAT(Listed(), ElementsAre(7004, 7002, 7001));
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Select(), window->is_oldselect);
}

TEST_F(InspectionQueryWindowTest, CancellingTheDialogLeavesTheListAsItWas) {
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  const std::string select = Select();
  const size_t busy = person.busy_texts().size();
  // A stale answer from an earlier dialog must not pass for the cancel.
  host::message().stringparm = rt::Value("hl_hlzlpj_hlzljc.ksdm = '0101'^科室 = 心内科病区");
  CustomRetrieve("");
  EXPECT_THAT(Listed(), ElementsAre(7002));
  EXPECT_EQ(Select(), select);
  EXPECT_EQ(Caption(), "科室 = 呼吸内科病区");
  EXPECT_EQ(person.busy_texts().size(), busy);
  EXPECT_EQ(window->GetFocus(), window->dw_1);
}

// Conditions that try to leave the period or the department scope.
struct EscapeCase {
  const char* name;
  const char* condition;
  std::vector<int> listed;
  bool refused;
};

class InspectionQueryEscapeTest : public InspectionQueryWindowTest,
                                  public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(InspectionQueryEscapeTest, NoConditionWidensTheList) {
  const EscapeCase& c = GetParam();
  CustomRetrieve(std::string(c.condition) + "^条件");
  EXPECT_EQ(Listed(), c.listed);
  EXPECT_EQ(Messages().empty(), !c.refused);
  if (c.refused) {
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Select(), window->is_oldselect);
  } else {
    EXPECT_EQ(Caption(), "条件");
  }
}

// Inside the added parentheses 1 = 1 is true for the rows in scope, so the OR case lists the usual
// three and not 7003 or 1007. The text 1 = 0) OR (1 = 1 would become (1 = 0) OR (1 = 1) there and
// step out of the AND, hence its refusal. The three texts refused outright leave the list empty as
// at opening, while the unknown column ends with the period's three rows.
INSTANTIATE_TEST_SUITE_P(
    Conditions, InspectionQueryEscapeTest,
    ::testing::Values(
        EscapeCase{"AnOrKeepsTheScope", "hl_hlzlpj_hlzljc.ksdm = '0201' OR 1 = 1", {7004, 7002, 7001}, false},
        EscapeCase{"AQuoteIsAValue", "ksdmb.ksmc = '心内''科'", {}, false},
        EscapeCase{"ALeftParenthesisIsRefused", "1 = 0) OR (1 = 1", {}, true},
        EscapeCase{"ACommentIsRefused", "1 = 1 --", {}, true},
        EscapeCase{"ASecondStatementIsRefused", "1 = 1; DELETE FROM hl_hlzlpj_hlzljc", {}, true},
        EscapeCase{"AQuoteThatWouldCloseTheModifyStaysInTheStatement",
                   "ksdmb.ksmc = '\" st_tjtj.text=\"x'",
                   {},
                   false},
        // The list goes back to the statement it had, for the period.
        EscapeCase{
            "AnUnknownColumnIsReportedAndNotShown", "hl_hlzlpj_hlzljc.nosuch = 1", {7004, 7002, 7001}, true}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// The fallback is the last statement that worked, not the plain period: after the unknown column
// the list still holds 7002 alone, under the caption of the first condition.
TEST_F(InspectionQueryWindowTest, ARefusedConditionKeepsTheListAndCaptionShown) {
  CustomRetrieve("hl_hlzlpj_hlzljc.ksdm = '0102'^科室 = 呼吸内科病区");
  CustomRetrieve("hl_hlzlpj_hlzljc.nosuch = 1^坏条件");
  EXPECT_THAT(Listed(), ElementsAre(7002));
  EXPECT_EQ(Caption(), "科室 = 呼吸内科病区");
  EXPECT_THAT(Messages().back(), ::testing::HasSubstr("条件无法使用"));
  EXPECT_TRUE(AllProtected());
  EXPECT_FALSE(person.busy());
}

}  // namespace
}  // namespace kestrova::testing

// The bar's item click: the unsaved-changes question, the way back when the
// save fails, the evaluation group, and the form a record's score selects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/main_window/record_types.h"
#include "tests/main_window/main_window_fixture.h"

namespace kestrova {
namespace {

// Drives the bar by clicks and checks which item, form and group are left afterwards. Each
// dispatch test opens the window with a set of codes, queues the answer to the coming question,
// clicks an item and reads the bar and dw_1. The score tests need no window: they call
// FormForScore on a record type directly.
const std::vector<std::string> kCodes = {"qx_hlqxsb", "qx_hlycsb", "qx_hlzlpj", "qx_hlzlpj_hlzljc",
                                         "qx_hlzlpj_bljc"};

class DispatchTest : public testing::MainWindowTest {
 protected:
  // Makes the save command answer `result`, as a refused or failed save does
  // with a negative one.
  void SaveAnswers(int32_t result) {
    // Replaces the button's handler; the lambda holds its own copy of result, as it runs after
    // this method has returned.
    window->cb_save->OverrideEvent("clicked", [result](rt::EventCall&) -> rt::EventResult { return result; });
  }

  std::vector<int> BarIds() {
    std::vector<int> ids;
    for (const auto& item : window->dw_bar->items()) ids.push_back(item.id);
    return ids;
  }
};

TEST_F(DispatchTest, AFailedSaveKeepsTheFormAndPutsTheBarBack) {
  OpenAs("10007", "0101", "2", kCodes);
  ClickItem(45);
  window->cb_save->enabled = true;
  SaveAnswers(-1);
  // 1 answers yes, 2 no. The answer must be queued before the click, which asks the question while
  // it runs.
  person.AnswerMessageBox(1);
  const std::string shown = window->dw_1->DataObject();
  ClickItem(10);
  EXPECT_EQ(window->dw_bar->ii_iconid, 45);
  EXPECT_EQ(window->dw_1->DataObject(), shown);
  EXPECT_TRUE(window->cb_save->enabled);
  // The highlight names a row, not an id: with 10, 45 and 50 shown, item 45 stands on row 2.
  const long row = window->dw_bar->Find("iconid = 45", 1, window->dw_bar->RowCount());
  EXPECT_EQ(window->dw_bar->Describe("icontext.color"),
            "0\tIF(GetRow() = " + std::to_string(row) + ",Rgb(255,128,128),Rgb(109,105,188))");
}

TEST_F(DispatchTest, AFailedSaveOnAnEvaluationItemReopensItsGroup) {
  OpenAs("10007", "0101", "2", kCodes);
  ClickItem(50);
  // kCodes lacks the code of 501 and 502, so the group opens at 505.
  ASSERT_EQ(window->dw_bar->ii_iconid, 505);  // the group's first item the user may see
  window->cb_save->enabled = true;
  SaveAnswers(-1);
  person.AnswerMessageBox(1);
  ClickItem(10);
  EXPECT_EQ(window->dw_bar->ii_iconid, 505);
  // A click on 10 closes the group, so going back to 505 has to bring 505 and 510 into the bar
  // again.
  EXPECT_EQ(BarIds(), (std::vector<int>{10, 45, 50, 505, 510}));
}

TEST_F(DispatchTest, AnswerNoGivesTheEditsUpAndSwitches) {
  OpenAs("10007", "0101", "2", kCodes);
  window->cb_save->enabled = true;
  person.AnswerMessageBox(2);
  ClickItem(45);
  EXPECT_EQ(window->dw_bar->ii_iconid, 45);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlycsbcx");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_EQ(person.message_boxes().back().request.title, "确认");
}

TEST_F(DispatchTest, TheEvaluationGroupWithoutVisibleItemsOpensNothing) {
  // The group's own code is granted but none of its items' codes, so there is no form to switch
  // to.
  OpenAs("10007", "0101", "2", {"qx_hlqxsb", "qx_hlzlpj"});
  const std::string shown = window->dw_1->DataObject();
  ClickItem(50);
  EXPECT_EQ(BarIds(), (std::vector<int>{10, 50}));
  EXPECT_EQ(window->dw_1->DataObject(), shown);
  EXPECT_TRUE(window->dw_1->RedrawOn());
}

TEST_F(DispatchTest, ItemTenClosesTheGroupAndOtherReportItemsKeepIt) {
  OpenAs("10007", "0101", "2", kCodes);
  ClickItem(50);
  ClickItem(45);
  // 45 leaves the open group as it is; the click on 10 below removes 505 and 510.
  EXPECT_EQ(BarIds(), (std::vector<int>{10, 45, 50, 505, 510}));
  ClickItem(10);
  EXPECT_EQ(BarIds(), (std::vector<int>{10, 45, 50}));
}

struct ScoreCase {
  // Kept as text so that 90.99 reaches the decimal parser exactly; it must be a valid number, as
  // the parse result is used unchecked.
  int type;
  const char* score;  // nullptr: no score
  const char* form;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << c.type << " scoring " << (c.score ? c.score : "null");
}

class FormForScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(FormForScoreTest, BelowNinetyOneOpensTheRectificationForm) {
  const ScoreCase& c = GetParam();
  const rt::Value score = c.score ? rt::Value(*rt::Decimal::Parse(c.score)) : rt::Value();
  EXPECT_EQ(FormForScore(*FindRecordType(c.type), score), c.form);
}

// The limit is strict: 90.99 selects the _zgcs form, 91 and a missing score the plain one. Types
// 505, 520 and 10 have a single form, which even a low score does not change.
INSTANTIATE_TEST_SUITE_P(
    Scores, FormForScoreTest,
    ::testing::Values(ScoreCase{501, "90.5", "d_hlzlpj_yjjjr_zgcs"}, ScoreCase{501, "91", "d_hlzlpj_yjjjr"},
                      ScoreCase{501, "90.99", "d_hlzlpj_yjjjr_zgcs"}, ScoreCase{501, nullptr, "d_hlzlpj_yjjjr"},
                      ScoreCase{505, "60", "d_hlzlpj_bljc"}, ScoreCase{510, "80", "d_hlzlpj_hlzljc_zgcs"},
                      ScoreCase{515, "95", "d_hlzlpj_hlzljc"}, ScoreCase{515, "70", "d_hlzlpj_hlzljc_zgcs"},
                      ScoreCase{520, "10", "d_hlzlpj_hlzljcmbcx"}, ScoreCase{10, "10", "d_hlqxsb"}));

}  // namespace
}  // namespace kestrova

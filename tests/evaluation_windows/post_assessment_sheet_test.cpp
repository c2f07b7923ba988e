// The post assessment sheet: which template items it lists, its totals,
// the deductions it offers, and how clicks and edits of a person act on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/evaluation_windows/post_assessment_fixture.h"

namespace kestrova::testing {
namespace {

using PostAssessmentSheetTest = PostAssessmentTest;

// Rows count from 1, and the numbers come back in row order, so a comparison checks the sheet's
// sorting as well as its contents. An empty sheet gives an empty vector.
std::vector<long> Items(w_hlzlpj& window) {
  std::vector<long> items;
  for (long row = 1; row <= window.dw_1->RowCount(); ++row) {
    items.push_back(static_cast<long>(window.dw_1->GetItemNumber(row, "jlxh").ToDecimal()->Truncated()));
  }
  return items;
}

TEST_F(PostAssessmentSheetTest, ListsTheItemsOfTheValidNightAndHolidayTemplates) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_EQ(Items(window), (std::vector<long>{11, 12, 13, 21, 22}));
    EXPECT_EQ(window.dw_1->Describe("DataWindow.Processing"), "1");
    EXPECT_EQ(window.dw_1->Describe("kf.coltype"), "number");
    // Each entry is the shown text, a tab and the stored value, closed by a slash. The whole
    // string is compared, so adding, dropping or reordering a step between 0 and -10 fails here.
    EXPECT_EQ(window.dw_1->Describe("kf.values"), "0\t0/-1\t-1/-2\t-2/-3\t-3/-4\t-4/-5\t-5/-6\t-6/-7\t-7/-8\t-8/-9\t-9/-10\t-10/");
    // Without a deduction the score is the templates' totals.
    EXPECT_EQ(rt::DebugString(window.dw_1->GetItemNumber(1, "compute_df")), "100");
    // Null rather than 0: the sum of deductions has no value until one is picked.
    EXPECT_TRUE(window.dw_1->GetItemNumber(1, "compute_kf").IsNull());
    rt::Window& self = window;
    rt::CloseWithReturn(self, rt::Value("ESC"));
  });
  EXPECT_EQ(person.message_boxes().back().request.text, "5") << "the opening shows the number of items";
}

TEST_F(PostAssessmentSheetTest, TotalsCountEachTemplateOnceAndAddTheDeductions) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Pick(window, 1, "-2");
    Pick(window, 4, "-3");
    // 100 - 2 - 3 = 95. Row 1 has only its own -2, so the score covers the whole sheet and not the
    // row it is read from.
    EXPECT_EQ(rt::DebugString(window.dw_1->GetItemNumber(1, "compute_df")), "95");
    // Row 5 has no deduction itself, yet reads the sum -2 + -3 = -5.
    EXPECT_EQ(rt::DebugString(window.dw_1->GetItemNumber(5, "compute_kf")), "-5");
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

TEST_F(PostAssessmentSheetTest, AnItemOfNoPointsTakesNoDeductionAndShowsABlank) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_TRUE(window.dw_1->IsEditable(1, window.dw_1->ColumnNumber("kf")));
    // The same column is open on row 1 and closed here, so the lock depends on the row's item,
    // while bzf2 is closed even on row 1.
    EXPECT_FALSE(window.dw_1->IsEditable(3, window.dw_1->ColumnNumber("kf")));
    EXPECT_FALSE(window.dw_1->IsEditable(1, window.dw_1->ColumnNumber("bzf2")));
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

TEST_F(PostAssessmentSheetTest, EditsEnableTheSaveButtonAndNothingDisablesIt) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    EXPECT_FALSE(window.cb_save->enabled);
    window.dw_1->PersonClick(2, "kf");
    window.dw_1->PersonType("-1");
    EXPECT_TRUE(window.cb_save->enabled) << "the first keystroke marks the change";
    window.dw_1->AcceptText();
    window.dw_1->PersonClick(2, "kf");
    // Emptying and accepting the cell is a further edit. It must not be taken as an undo that
    // switches the button off again.
    window.dw_1->PersonType("");
    window.dw_1->AcceptText();
    EXPECT_TRUE(window.cb_save->enabled);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

TEST_F(PostAssessmentSheetTest, AClickMakesItsRowCurrentAndTheOnlyHighlightedOne) {
  OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    host::u_vst_dw& dw = *window.dw_1;
    dw.PersonClick(4, "kf");
    EXPECT_EQ(dw.GetRow(), 4);
    EXPECT_EQ(dw.GetColumnName(), "kf") << "the deduction takes the focus";
    EXPECT_TRUE(dw.IsSelected(4));

    dw.PersonClick(2, "mbys");
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_EQ(dw.GetColumnName(), "kf") << "another column leaves the focus where it was";
    EXPECT_TRUE(dw.IsSelected(2));
    EXPECT_FALSE(dw.IsSelected(4));

    // Row 2 is already current and highlighted from the click before, so this click only removes
    // the highlight and the row stays current.
    dw.PersonClick(2, "mbxm");
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_FALSE(dw.IsSelected(2)) << "a second click takes the highlight away";

    dw.PersonClick(0, "kf_t");
    // The row number alone does not make a click count: row 5 is passed, but with no column under
    // the pointer.
    dw.PersonClick(5, "datawindow");
    EXPECT_EQ(dw.GetRow(), 2) << "a heading or an empty spot changes nothing";
    // The search starts before the first row. 0 means no row is highlighted, which is how the
    // second click on row 2 left the sheet.
    EXPECT_EQ(dw.GetSelectedRow(0), 0);
    rt::CloseWithReturn(window, rt::Value("ESC"));
  });
}

}  // namespace
}  // namespace kestrova::testing

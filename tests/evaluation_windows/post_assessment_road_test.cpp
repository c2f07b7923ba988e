// The post assessment's road through the main window: entered by New on the
// list of type 502, opened again from its row, and its export, print and
// exit.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "module/host/w_date.h"
#include "module/host/w_hlryxz.h"
#include "tests/evaluation_windows/post_assessment_fixture.h"

namespace kestrova::testing {
namespace {

// Goes from the main window's list into the assessment and back, and checks that the list shows
// what was saved. A click on New or on a row runs the dialogs and the assessment before it
// returns, so their scripted actions are queued first and the list is read afterwards. The member
// window is the main window, while a parameter of that name is the assessment.
class PostAssessmentRoadTest : public PostAssessmentTest {
 protected:
  static void FillAndSave(w_hlzlpj& window, const std::string& first) {
    // Row 3 is left out because its item carries 0 points and takes no deduction; the other rows
    // must be filled or the save stops at the empty one.
    for (long row : {2, 4, 5}) Pick(window, row, "0");
    Pick(window, 1, first);
    Click(*window.cb_save);
  }

  std::string ListedScore(int32_t jlxh) {
    const long row = RowOf(jlxh);
    return row > 0 ? rt::DebugString(window->dw_1->GetItemNumber(row, "compute_df")) : "<not listed>";
  }
};

TEST_F(PostAssessmentRoadTest, NewEntersAnAssessmentAndTheListShowsIt) {
  ClickItem(502);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx2");
  ASSERT_EQ(window->dw_1->RowCount(), 0);
  person.InModal("w_hlryxz", [](rt::Window& shown) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(shown);
    picker.Search("", "李婷");
    picker.AddStaff(1);
    picker.Confirm();
  });
  person.InModal("w_date", [](rt::Window& shown) { dynamic_cast<host::w_date&>(shown).Confirm(); });
  person.InModal("w_hlzlpj", [](rt::Window& shown) { FillAndSave(dynamic_cast<w_hlzlpj&>(shown), "-4"); });
  window->cb_new->TriggerEvent("clicked");

  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx2");
  ASSERT_EQ(window->dw_1->RowCount(), 1) << "the saved assessment, and no blank row";
  const int32_t jlxh = std::stoi(Query("SELECT jlxh FROM hl_hlryjdkh"));
  // The templates total 40 + 60, so a single deduction of 4 leaves 96.
  EXPECT_EQ(ListedScore(jlxh), "96");
  EXPECT_EQ(Query("SELECT id || '/' || khnd || '/' || khjd FROM hl_hlryjdkh"), "10015/2026/4");
}

TEST_F(PostAssessmentRoadTest, ARowOfTheListOpensItsAssessmentAndTheListShowsTheChange) {
  StoreHeader(700, "10015", 2026, 4);
  StoreItem(700, 1, 11, "-2");
  ClickItem(502);
  // Stored items of template 1 alone give 40 - 2 = 38. The save also stores the items of template
  // 2, so the score after it is 40 + 60 - 7 = 93.
  ASSERT_EQ(ListedScore(700), "38") << "the list counts the templates of the stored items";
  person.InModal("w_hlzlpj", [](rt::Window& shown) {
    auto& assessment = dynamic_cast<w_hlzlpj&>(shown);
    EXPECT_EQ(assessment.is_id, "10015");
    EXPECT_EQ(assessment.ii_khnd, 2026);
    EXPECT_EQ(assessment.ii_khjd, 4);
    EXPECT_EQ(assessment.il_jlxh, 700);
    EXPECT_EQ(rt::DebugString(assessment.dw_1->GetItemNumber(1, "kf")), "-2");
    FillAndSave(assessment, "-7");
  });
  OpenRow(RowOf(700));

  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx2");
  EXPECT_EQ(ListedScore(700), "93");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM hl_hlryjdkh"), "1");
  EXPECT_EQ(person.database_errors().size(), 0u);
}

TEST_F(PostAssessmentRoadTest, ExitAnswersEscapeWithoutAQuestion) {
  // Each of the two openings shows one box of its own, so the count grows by exactly 2 if leaving
  // with an unsaved deduction asks nothing.
  const size_t shown = person.message_boxes().size();
  const rt::Value by_button = OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Pick(window, 1, "-1");
    Click(*window.cb_exit);
  });
  EXPECT_EQ(rt::DebugString(by_button), "'ESC'");
  const rt::Value by_key = OpenAssessment(kAssessment, [](w_hlzlpj& window) {
    Pick(window, 1, "-1");
    EXPECT_TRUE(rt::PersonPressEscape(window));
  });
  EXPECT_EQ(rt::DebugString(by_key), "'ESC'");
  EXPECT_EQ(person.message_boxes().size(), shown + 2) << "only the openings' item counts";
  EXPECT_EQ(Query("SELECT COUNT(*) FROM hl_hlryjdkh"), "0");
}

TEST_F(PostAssessmentRoadTest, ExportWritesASpreadsheetAndPrintAsksForThePrinter) {
  const std::filesystem::path file = directory / "assessment.xlsx";
  const std::filesystem::path start = std::filesystem::current_path();
  host::gnv_app().is_apppath = rt::Value(directory.string());
  OpenAssessment(kAssessment, [&](w_hlzlpj& window) {
    // The export starts from another directory, so finding the process in the application path
    // afterwards shows that the window set it. The old directory is put back at the end, as it is
    // shared by the whole process.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    person.AnswerSaveFile(file.string());
    Click(*window.cb_export);
    ASSERT_EQ(person.save_files().size(), 1u);
    EXPECT_EQ(person.save_files()[0].request.extension, "xlsx");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::current_path(), directory);

    person.AnswerPrintSetup(false);
    Click(*window.cb_print);
    // Declining the printer setup must leave no printed file behind.
    EXPECT_TRUE(window.dw_1->PrintedFile().empty());
    Pick(window, 1, "-1");
    person.AnswerPrintSetup(true);
    Click(*window.cb_print);
    EXPECT_FALSE(window.dw_1->PrintedFile().empty()) << "printed as shown, unsaved deduction included";
    EXPECT_EQ(window.state(), rt::Window::State::Open);
    Click(*window.cb_exit);
  });
  std::filesystem::current_path(start);
}

}  // namespace
}  // namespace kestrova::testing

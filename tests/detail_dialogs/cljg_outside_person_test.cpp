// A person involved whose staff number has no row in the staff table (19999
// of demo report 1001): the determination dialogs name them by what is known
// of them, and their determinations are entered, saved and stored like
// anyone's.
#include <string>

#include <gtest/gtest.h>

#include "module/host/w_hlryxz.h"
#include "module/host/w_xzryfl.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

constexpr char kOutside[] = "19999";

class OutsidePersonTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (HasFatalFailure()) return;
    LoadRecord(10, testing::kDefect);
  }

  // The person opens the dialog of the form's button `button`, types
  // `value` into `column` of the outside person's row and saves. The name
  // the row shows; a dialog that refuses the save is left without saving.
  std::string EnterDetermination(const std::string& button, const std::string& column,
                                 const std::string& value) {
    std::string shown_name = "<no row>";
    person.InModal("w_vomrak_cljg", [&](rt::Window& window) {
      auto& dialog = dynamic_cast<w_vomrak_cljg&>(window);
      const long row = dialog.dw_1->Find(std::string("id = '") + kOutside + "'", 1, dialog.dw_1->RowCount());
      ASSERT_GT(row, 0);
      shown_name = Texts(*dialog.dw_1, "xm")[row - 1];
      TypeInto(*dialog.dw_1, row, column, value);
      rt::PersonClick(dialog, "cb_save");
      if (dialog.state() == rt::Window::State::Closed) return;
      ADD_FAILURE() << "not saved: " << person.message_boxes().back().request.text;
      person.AnswerMessageBox(2);
      rt::PersonPressEscape(dialog);
    });
    window->dw_1->PersonClick(1, button);
    EXPECT_EQ(person.PendingModalActions(), 0u);
    return shown_name;
  }

  // The outside person's stored value of `column`.
  std::string Stored(const std::string& column) {
    rt::Value value = rt::Value::Null(rt::Type::String);
    app->host_session().SelectInto("SELECT " + column + " FROM hl_vomrak_fsz WHERE jlxh = " +
                                       std::to_string(testing::kDefect) + " AND id = '" + kOutside + "'",
                                   {}, {value});
    return value.IsNull() ? "<null>" : value.AsString();
  }
};

TEST_F(OutsidePersonTest, BothDeterminationsAreEnteredSavedAndStored) {
  // The report's own determinations stay the highest of its persons', as
  // the save checks.
  EXPECT_EQ(EnterDetermination("sb_ksrydx", "ksdx", "一般缺陷"), kOutside);
  // The second dialog shows the rows the first handed to the main window.
  EXPECT_EQ(EnterDetermination("sb_clrydx", "cldx", "不构成缺陷"), kOutside);
  EXPECT_NE(FormText("ksrydx").find(std::string(kOutside) + "_一般缺陷"), std::string::npos)
      << FormText("ksrydx");
  EXPECT_NE(FormText("clrydx").find(std::string(kOutside) + "_不构成缺陷"), std::string::npos)
      << FormText("clrydx");
  ASSERT_TRUE(window->cb_save->enabled);
  ASSERT_EQ(window->cb_save->TriggerEvent("clicked"), 0) << person.message_boxes().back().request.text;
  EXPECT_EQ(Stored("ksdx"), "一般缺陷");
  EXPECT_EQ(Stored("cldx"), "不构成缺陷");
}

TEST_F(OutsidePersonTest, TheDeterminationIsEnteredOverThePersonsThePickerKept) {
  person.InModal("w_xzryfl", [](rt::Window& window) { dynamic_cast<host::w_xzryfl&>(window).ChooseInside(); });
  person.InModal("w_hlryxz", [](rt::Window& window) {
    EXPECT_EQ(dynamic_cast<host::w_hlryxz&>(window).Confirm(), 1);
  });
  window->dw_1->PersonClick(1, "tb_fsz");
  ASSERT_TRUE(window->ids_fsz.IsValid());
  ASSERT_EQ(window->ids_fsz->DataObject(), "d_vomrak_fsz");
  EXPECT_EQ(EnterDetermination("sb_clrydx", "cldx", "严重缺陷"), kOutside);
  const long row = window->ids_fsz->Find(std::string("id = '") + kOutside + "'", 1, window->ids_fsz->RowCount());
  ASSERT_GT(row, 0);
  EXPECT_EQ(window->ids_fsz->GetItemString(row, "cldx"), rt::Value("严重缺陷"));
}

}  // namespace
}  // namespace kestrova

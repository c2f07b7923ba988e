// A defect report filled from the keyboard alone, as a head nurse does it:
// the log-on, New, the date window, typing, picks from lists, the staff
// picker, the cause analysis and the measures in their dialogs, the
// signature's log-on (a wrong password first, then the right one in the
// same field), the verdict on each person in the grid its check asks for,
// the signature, the save, and the report opened again from the list. Under a real X server the keys go through the server
// (keyboard_road.h), so that every step shows that the window and the
// field the person expects really have the keyboard.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "app/gui/datawindow_widget.h"
#include "app/gui/form_canvas.h"
#include "app/gui/logon_dialog.h"
#include "app/staff_logon.h"
#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "module/host/w_hlryxz.h"
#include "module/host/w_select.h"
#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/environment.h"
#include "tests/gui/gui_fixture.h"
#include "tests/gui/keyboard_road.h"

namespace kestrova::gui_testing {
namespace {

// The demo password of staff member 10007 (db/demo_logon.sql).
constexpr char kPassword[] = "demo10007";
// What the report tells of the occurrence, typed on a Latin keyboard.
constexpr char kAccount[] = "IV drip given without checking the wristband";

class KeyboardOnly : public GuiLogOnTest {
 protected:
  // The shown dialog of that name, nullptr while another window is in front.
  static QWidget* Dialog(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->objectName() != name) return nullptr;
    return modal;
  }
  // Whether the dialog of that name is in front with the focus in its
  // widget `field`; on a real X server the dialog must be the window the
  // server gives the keyboard.
  static bool FocusIn(const char* dialog, const char* field) {
    QWidget* shown = Dialog(dialog);
    QWidget* focused = QApplication::focusWidget();
    return shown != nullptr && focused != nullptr && shown->isAncestorOf(focused) &&
           focused->objectName() == field && (!OnXServer() || QApplication::activeWindow() == shown);
  }
  // Whether the main window is the one the person works in, no dialog in
  // front, with the focus on its widget `name` ("" for any).
  bool InMainWindow(const char* name) const {
    if (QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() != frame.get()) return false;
    QWidget* focused = QApplication::focusWidget();
    if (*name == '\0') return true;
    return focused != nullptr && focused->objectName() == name;
  }
  static w_vomrak_cljg* Verdicts() {
    return dynamic_cast<w_vomrak_cljg*>(rt::Env().FindOpenWindow("w_vomrak_cljg").Peek());
  }
  w_vomrak* Main() const { return dynamic_cast<w_vomrak*>(rt::Env().FindOpenWindow("w_vomrak").Peek()); }
  app::gui::DataWindowWidget* Grid() { return ViewOf("w_vomrak") == nullptr ? nullptr : ViewOf("w_vomrak")->Grid("dw_1"); }
  std::string Shown(const char* column) {
    w_vomrak* main = Main();
    return main == nullptr || main->dw_1->RowCount() < 1 ? "" : main->dw_1->DisplayText(1, column);
  }
  // Opens the date window with the button `button` and takes the day it
  // proposes (today) with Enter.
  void DateWith(KeyboardRoad& road, const char* button, const char* column) {
    road.TabTo(button);
    road.Then("the date window", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
    // Enter only once the date window has the X server's focus: a key
    // sent before goes to the window below.
    road.Then("Enter in the date window", [] {
                QWidget* date = Dialog("w_date");
                return date != nullptr && QApplication::focusWidget() != nullptr &&
                       (!OnXServer() || QApplication::activeWindow() == date);
              },
              [](Keyboard& keys) { keys.Press({"Return"}); });
    road.Then(std::string("the date in ") + column, [this, button, column] { return InMainWindow(button) && !Shown(column).empty(); },
              [](Keyboard&) {});
  }
};

TEST_F(KeyboardOnly, AReportIsFilledSignedSavedAndOpenedAgainFromTheKeyboardAlone) {
  std::string error;
  int64_t saved = 0;  // the record number the save gave the report
  std::unique_ptr<host::LogonLibrary> library = host::LogonLibrary::Load(host::LogonLibrary::HostLibraryFolder(), &error);
  ASSERT_NE(library, nullptr) << error;
  // As the program starts: the log-on first, then the frame.
  frame->hide();
  Settle();
  KeyboardRoad road(frame.get());
  road.Then("the log-on asks the staff number", [] { return FocusIn("logon", "staff_number"); },
            [](Keyboard& keys) {
              keys.Type("10007");
              keys.Press({"Tab"});
            });
  road.Then("the password", [] { return FocusIn("logon", "password"); },
            [](Keyboard& keys) {
              keys.Type(kPassword);
              keys.Press({"Return"});
            });
  road.Then("the main window's list", [this] { return InMainWindow("") && Main() != nullptr && Main()->dw_1->DataObject() == "d_hlqxsbcx"; },
            [](Keyboard& keys) { keys.Press({"alt+a"}); });
  road.Then("New: the first field", [this] {
    return Grid() != nullptr && Grid()->Form() != nullptr && QApplication::focusWidget() == Grid()->Form()->FirstField() &&
           InMainWindow("ksmc");
  }, [](Keyboard&) {});
  DateWith(road, "calendar_fssj", "fssj");
  DateWith(road, "calendar_fxsj", "fxsj");
  road.TabTo("fsjg");
  road.Then("the account", [] { return true; }, [](Keyboard& keys) { keys.Type(kAccount); });
  road.TabTo("qxfl");
  road.Then("the category's pick list", [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the pick list's input code", [] { return FocusIn("w_select", "sle_srm"); },
            [](Keyboard& keys) { keys.Type("h"); });
  road.Then("the list narrowed", [] {
    auto* list = dynamic_cast<host::w_select*>(rt::Env().FindOpenWindow("w_select").Peek());
    return list != nullptr && list->dw_1->RowCount() == 2 && FocusIn("w_select", "sle_srm");
  }, [](Keyboard& keys) { keys.Press({"Down", "Up", "Return"}); });
  road.Then("the category picked", [this] { return InMainWindow("qxfl") && Shown("qxfl") == "护理操作缺陷"; },
            [](Keyboard&) {});
  // The person it happened to: staff of the establishment, the first of
  // the department's, added with Space and confirmed with Enter.
  road.TabTo("tb_fsz", true);
  road.Then("the kind of person", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("staff of the establishment", [] { return Dialog("w_xzryfl") != nullptr && QApplication::focusWidget() != nullptr; },
            [](Keyboard&) {});
  road.TabTo("cb_bnry");
  road.Then("the staff picker", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("the staff list", [] { return Dialog("w_hlryxz") != nullptr && QApplication::focusWidget() != nullptr; },
            [](Keyboard&) {});
  road.TabTo("rows");
  road.Then("a person added", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("the person chosen", [] {
    auto* picker = dynamic_cast<host::w_hlryxz*>(rt::Env().FindOpenWindow("w_hlryxz").Peek());
    return picker != nullptr && picker->dw_chosen->RowCount() == 1 && Dialog("w_hlryxz") != nullptr;
  }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the person in the report", [this] { return InMainWindow("tb_fsz") && !Shown("fsz").empty(); },
            [](Keyboard&) {});
  // The first cause: the pick list's current row taken with Enter at once.
  road.TabTo("syyyfl");
  road.Then("the cause's pick list", [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("Enter takes the row shown current", [] { return FocusIn("w_select", "sle_srm"); },
            [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the cause picked", [this] { return InMainWindow("syyyfl") && Shown("syyyfl") == "操作技术不熟练"; },
            [](Keyboard&) {});
  // The cause analysis, in its dialog: the grade and the person of the
  // cause picked from their lists, its account typed, Enter to take it.
  road.TabTo("wb_yyfx");
  road.Then("the cause analysis", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("its dialog", [] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && qobject_cast<QMessageBox*>(modal) == nullptr && modal->isAncestorOf(QApplication::focusWidget());
  }, [](Keyboard&) {});
  for (const char* code : {"yydj", "yydx"}) {
    road.TabTo(code);
    road.Then(std::string("the pick list of ") + code, [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
    road.Then("Enter takes its first row", [] { return FocusIn("w_select", "sle_srm"); },
              [](Keyboard& keys) { keys.Press({"Return"}); });
    road.Then(std::string("back in ") + code, [code] {
      return !rt::Env().FindOpenWindow("w_select").IsValid() && FocusIn("w_vomrak_xxlr", code);
    }, [](Keyboard&) {});
  }
  road.TabTo("yysm");
  road.Then("the cause told", [] { return true; }, [](Keyboard& keys) {
    keys.Type("wristband not checked before the drip");
    keys.Press({"Return"});
  });
  road.Then("the analysis in the report", [this] { return InMainWindow("wb_yyfx") && !Shown("yyfx").empty(); },
            [](Keyboard&) {});
  // The measures, in their dialog (a row added, its measure picked, 确定);
  // the department's verdict from its list;
  // the day the measures start, from the date window.
  road.TabTo("wb_zgcs");
  road.Then("the measures", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("their dialog's 增加", [] { return FocusIn("w_vomrak_xxlr", "cb_add"); },
            [](Keyboard& keys) { keys.Press({"space"}); });
  road.TabTo("zgcs");
  road.Then("the measures' pick list", [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("Enter takes the measure shown current", [] { return FocusIn("w_select", "sle_srm"); },
            [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("back in the measure", [] {
    return !rt::Env().FindOpenWindow("w_select").IsValid() && FocusIn("w_vomrak_xxlr", "zgcs");
  }, [](Keyboard&) {});
  road.TabTo("cb_ok");
  road.Then("the measures taken", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("the measures in the report", [this] { return InMainWindow("wb_zgcs") && !Shown("zgcs").empty(); },
            [](Keyboard&) {});
  DateWith(road, "calendar_zgksrq", "zgksrq");
  road.TabTo("ksdx");
  road.Then("the verdict's pick list", [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("Enter takes the verdict shown current", [] { return FocusIn("w_select", "sle_srm"); },
            [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the verdict", [this] { return InMainWindow("ksdx") && !Shown("ksdx").empty(); }, [](Keyboard&) {});
  road.TabTo("bb_hszqm");
  road.Then("the signature's log-on", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("a wrong password", [] { return FocusIn("w_login", "sle_password"); },
            [](Keyboard& keys) {
              keys.Type("demo10001");
              keys.Press({"Return"});
            });
  road.Then("the refusal", [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && (!OnXServer() || QApplication::activeWindow() == box);
  }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the password again, in the password field", [] { return FocusIn("w_login", "sle_password"); },
            [](Keyboard& keys) {
              keys.Type(kPassword);
              keys.Press({"Return"});
            });
  // Not signed yet: the verdict on each person is still to be given (in a
  // dialog of its own), which the signature's check asks for once the
  // log-on has confirmed the password.
  road.Then("the check after the log-on", [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() && box->text().contains("科室人员定性") &&
           (!OnXServer() || QApplication::activeWindow() == box);
  }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("back in the report", [this] { return InMainWindow(""); }, [](Keyboard&) {});
  // The verdicts, in their grid: for each person Right to the verdict's
  // cell, Enter for its pick list, Enter to take the verdict shown
  // current; then Enter, which opens no pick list in a picked cell, is the
  // dialog's 保存.
  road.TabTo("sb_ksrydx");
  road.Then("the verdicts' dialog", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("its list", [] { return Verdicts() != nullptr && Verdicts()->dw_1->RowCount() == 1 && Dialog("w_vomrak_cljg") != nullptr; },
            [](Keyboard&) {});
  road.TabTo("rows");
  road.Then("the verdict's cell", [] { return true; }, [](Keyboard& keys) { keys.Press({"Right"}); });
  road.Then("the verdict's pick list", [] { return FocusIn("w_vomrak_cljg", "ksdx"); },
            [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("Enter takes the verdict shown current", [] { return FocusIn("w_select", "sle_srm"); },
            [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the verdict given", [] {
    if (rt::Env().FindOpenWindow("w_select").IsValid() || !FocusIn("w_vomrak_cljg", "ksdx")) return false;
    const rt::Value verdict = Verdicts()->dw_1->GetItemString(1, "ksdx");
    return !verdict.IsNull() && !verdict.AsString().empty();
  }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the verdicts in the report", [this] {
    return InMainWindow("") && !rt::Env().FindOpenWindow("w_vomrak_cljg").IsValid() && !Shown("ksrydx").empty();
  }, [](Keyboard&) {});
  road.TabTo("bb_hszqm");
  road.Then("the signature's log-on again", [] { return true; }, [](Keyboard& keys) { keys.Press({"space"}); });
  road.Then("the password", [] { return FocusIn("w_login", "sle_password"); },
            [](Keyboard& keys) {
              keys.Type(kPassword);
              keys.Press({"Return"});
            });
  // Signed: saved with the window's 保存 by its key.
  road.Then("signed", [this] { return InMainWindow("") && !Shown("hszqm").empty(); },
            [](Keyboard& keys) { keys.Press({"alt+s"}); });
  road.Then("saved", [this, &saved] {
    w_vomrak* main = Main();
    if (!InMainWindow("") || main == nullptr || main->cb_save->enabled || main->dw_1->RowCount() != 1) return false;
    const rt::Value jlxh = main->dw_1->GetItemNumber(1, "jlxh");
    if (jlxh.IsNull()) return false;
    saved = rt::Long(jlxh).AsInt();
    return true;
  }, [](Keyboard&) {});
  // Open again from the list: the outlook bar's item chosen with Enter
  // shows the list, Enter on its row opens the report.
  road.TabTo("dw_bar");
  road.Then("the report list", [] { return true; }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the list shown", [this] { return Main() != nullptr && Main()->dw_1->DataObject() == "d_hlqxsbcx" && InMainWindow(""); },
            [](Keyboard&) {});
  road.TabTo("rows");
  road.Then("the saved report's row", [this, &saved] {
    w_vomrak* main = Main();
    if (main == nullptr || main->dw_1->GetRow() < 1) return false;
    const rt::Value jlxh = main->dw_1->GetItemNumber(main->dw_1->GetRow(), "jlxh");
    return !jlxh.IsNull() && rt::Long(jlxh).AsInt() == saved;
  }, [](Keyboard& keys) { keys.Press({"Return"}); });
  road.Then("the report open again", [this, &saved] {
    w_vomrak* main = Main();
    return InMainWindow("") && main != nullptr && main->dw_1->DataObject() != "d_hlqxsbcx" && main->il_jlxh == saved &&
           main->dw_1->RowCount() == 1;
  }, [](Keyboard&) {});
  road.Start();

  app::gui::LogonDialog asker;
  ASSERT_EQ(app::LogOn(*library, asker, *person, {}, "Velmora"), app::LogonOutcome::kLoggedOn) << road.failed();
  frame->ShowStaff();
  frame->show();
  frame->OpenModuleWindow("w_vomrak");
  const bool ended = QTest::qWaitFor([&] { return road.Ended(); }, 240000);
  Screenshot(*frame, "keyboard-road-reopened");
  ASSERT_TRUE(ended) << "gone: " << road.Gone();
  ASSERT_EQ(road.failed(), "") << "gone: " << road.Gone();
  EXPECT_EQ(Shown("fsjg"), kAccount);
  EXPECT_EQ(Shown("qxfl"), "护理操作缺陷");
  EXPECT_EQ(Shown("syyyfl"), "操作技术不熟练");
  for (const char* filled : {"ksmc", "fssj", "fxsj", "fsz", "yyfx", "zgcs", "zgksrq", "ksdx", "ksrydx", "hszqm"}) {
    EXPECT_FALSE(Shown(filled).empty()) << filled;
  }
}

}  // namespace
}  // namespace kestrova::gui_testing

// The module on the desktop for tests: Qt's offscreen platform, or a real
// X server, on a screen of 1366 by 768 pixels, the desktop front end with its frame window (its
// settings in the test's own folder), the host application on a fresh demo
// database and the module's windows registered, and helpers that act on
// dialogs as a person does while they wait for an answer.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/gui/frame_window.h"
#include "app/gui/qt_frontend.h"
#include "app/gui/window_view.h"
#include "module/host/application.h"
#include "runtime/datawindow/library.h"
#include "tests/support/test_database.h"

namespace kestrova::gui_testing {

// Whether the tests run on a real X server: the test command started one
// and set KESTROVA_GUI_ON_X_SERVER to 1 (scripts/with_x_server.sh).
bool OnXServer();

class GuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Logs on a staff member of the demo data at `level` in department `ksdm`;
  // the frame shows the staff member.
  void LogOn(const std::string& id, const std::string& ksdm, const char* level);
  // Lets the desktop handle what is waiting: redraws above all.
  static void Settle();
  // Lets the desktop work until `holds` does, at most ten seconds (a
  // window manager answers in its own time, the more slowly the more the
  // machine is loaded); whether it held.
  static bool WaitUntil(const std::function<bool()>& holds);
  // Once a modal dialog or box is shown, `act` is given it (from inside its
  // own event loop, as a person acts on it).
  static void WhenModal(std::function<void(QWidget*)> act);
  // As WhenModal, the dialog made the active window first, as the desktop
  // makes a dialog it shows, so that its fields take the focus; a dialog
  // that a failed check left open is closed with Esc, so that the test ends
  // instead of waiting for a person.
  static void OnDialog(std::function<void(QWidget*)> act);
  // Types the text into the widget one character at a time, as key presses
  // that carry the character (Chinese text included).
  static void TypeText(QWidget* widget, const QString& text);
  // A person at the keyboard: keys go to the widget that has the desktop's
  // focus, and the desktop then handles what they set off (redraws above
  // all).
  static void Type(const QString& text);
  static void Press(Qt::Key key);
  // The name of the widget that has the desktop's focus, "(none)" when none.
  static std::string Focused();
  // The names of the visible fields and buttons that Tab goes through, from
  // `first` on, at most `count`.
  static std::vector<std::string> TabChain(QWidget* first, size_t count);
  // How far down `window` the widget stands, in pixels.
  static int Down(QWidget* window, QWidget* widget);
  // Where a visible widget of the desktop shows `secret`: in a label, a
  // button, a window's title or tool-tip, or an edit (the whole text of one
  // that shows what is typed, the shown text of one that hides it); "" when
  // none does.
  static std::string WhereSeen(const QString& secret);
  // Clicks the button of a message box with that caption.
  static void ClickBoxButton(QWidget* box, const QString& caption);
  // What the frame's status bar tells, without the time it was told at
  // ("已保存，记录号 5" of "已保存，记录号 5（08:30:00）"); "就绪" when
  // it tells nothing.
  std::string StatusNotice() const;
  // The view of the open window of that class, nullptr when none.
  app::gui::WindowView* ViewOf(const std::string& class_name);
  // Saves a picture of the widget as <build>/gui-screenshots/<name>.png.
  static void Screenshot(QWidget& widget, const std::string& name);

  std::unique_ptr<app::gui::QtFrontEnd> person;
  std::unique_ptr<host::Application> app;
  std::unique_ptr<app::gui::FrameWindow> frame;
  // The test's own folder (exports, prints; the database when it is a file).
  std::filesystem::path directory;
  // Where the database is, as Database::Open takes it.
  std::string database;

 private:
  std::shared_ptr<rt::dw::Library> library_;
  // Removed, with the folder, once the test has ended.
  testsupport::FreshDatabase fresh_{"kestrova-gui-"};
};

// GuiTest with the built log-on library checking passwords against the
// test's database (tests/support/logon_library_setup.h).
class GuiLogOnTest : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace kestrova::gui_testing

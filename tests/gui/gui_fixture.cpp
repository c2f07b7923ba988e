/*
 * Gives each desktop test a running program of its own and the means to work it as a person would.
 * The suite picks Qt's platform and makes the one QApplication; SetUp then builds upward from
 * clock and database to library, front end, application and frame, and TearDown takes them down in
 * reverse. Because a modal dialog holds up the code that opens it, WhenModal and OnDialog are
 * called beforehand and leave a look-out in the event loop, which finds the dialog from inside the
 * dialog's own loop. Type and Press end in Settle, so that a check right after them sees what the
 * keys set off.
 */
#include "tests/gui/gui_fixture.h"

#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "module/main_window/module_entry.h"
#include "runtime/environment.h"
#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "tests/support/logon_library_setup.h"
#include "tests/support/module_fixture.h"

namespace kestrova::gui_testing {

namespace {

std::filesystem::path SourceDir() { return std::filesystem::path(KESTROVA_SOURCE_DIR); }

// How many turns of the desktop's event loop a dialog may take to show.
constexpr int kTurnsForADialog = 200;

// Bumped at the end of each test, so that a look-out of a test that has
// ended acts on no dialog of the next.
int generation = 0;

// Looks once per turn of the event loop, queueing itself again with a zero timer: begun with 200
// turns left, it counts down to 0 and fails the test at the 201st look. The generation is compared
// first, so a look-out left from an ended test stops without adding a failure to the running one.
void LookForModal(std::function<void(QWidget*)> act, int turns_left, int of_generation) {
  if (of_generation != generation) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible()) {
    act(modal);
    return;
  }
  if (turns_left == 0) {
    ADD_FAILURE() << "no dialog was shown";
    return;
  }
  QTimer::singleShot(0, [act = std::move(act), turns_left, of_generation] {
    LookForModal(act, turns_left - 1, of_generation);
  });
}

}  // namespace

// Both variables are needed: a value other than exactly "1", or no DISPLAY, leaves the tests on
// the offscreen platform.
bool OnXServer() {
  const char* asked = getenv("KESTROVA_GUI_ON_X_SERVER");
  return asked != nullptr && std::string(asked) == "1" && getenv("DISPLAY") != nullptr;
}

void GuiTest::SetUpTestSuite() {
  // One screen of 1366 by 768 pixels, the smallest the desktop is used on:
  // Qt's offscreen platform, or the X server that the test command started
  // (scripts/with_x_server.sh) when it asks for it.
  if (OnXServer()) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    const std::string screen = (SourceDir() / "tests" / "gui" / "offscreen_screen.json").string();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
  }
  // Qt reads QT_QPA_PLATFORM when the QApplication is constructed, so it is set above, before
  // this. Several suites may share the process, which can hold a single QApplication; that object
  // keeps a reference to argc, hence the statics.
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the test program
  }
}

void GuiTest::SetUp() {
  // The main window opens on the server year's period, and the demo data
  // lies in 2026: the server's clock stands on its last day, whatever the
  // machine's calendar says.
  sqldb::Database::SetServerTime(sqldb::ToJulian({2026, 12, 31, 9, 30, 0}));
  directory = fresh_.folder().path();
  database = fresh_.location();
  kestrova::testing::CreateHospitalDatabase(database, true);
  // A fatal failure inside the helper returns from the helper alone, so it is asked for here
  // before anything is built on the database.
  if (HasFatalFailure()) return;
  std::string error;
  library_ = rt::dw::Library::Load((SourceDir() / "module" / "datawindows").string(), &error);
  ASSERT_NE(library_, nullptr) << error;
  rt::dw::SetDataWindowLibrary(library_);
  person = std::make_unique<app::gui::QtFrontEnd>();
  app = std::make_unique<host::Application>(*person);
  ASSERT_TRUE(app->Connect(database, &error)) << error;
  kestrova_register_windows(app->environment().registry());
  // The frame keeps its size and place in the test's own settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString((directory / "settings").string()));
  frame = std::make_unique<app::gui::FrameWindow>(*person, "Velmora");
  frame->show();
  QApplication::setActiveWindow(frame.get());
}

// The counter goes up first, because Settle runs the look-outs still queued and they must find
// their test ended. The frame and the application go before the front end they were handed, and
// Settle then carries out deferred deletions while the DataWindow library is still set.
void GuiTest::TearDown() {
  ++generation;
  frame.reset();
  app.reset();
  person.reset();
  Settle();
  rt::dw::SetDataWindowLibrary(nullptr);
  sqldb::Database::ClearFaults();
  sqldb::Database::SetServerTime(std::nullopt);
}

// Writes the staff member straight into the application's login record, with no password asked.
// `level` must be the text of a decimal, such as "2", because the parsed result is dereferenced as
// it is.
void GuiTest::LogOn(const std::string& id, const std::string& ksdm, const char* level) {
  host::str_login& login = app->login();
  login.userid = rt::Value(id);
  login.ksdm = rt::Value(ksdm);
  login.yhzdj = rt::Value(*rt::Decimal::Parse(level));
  frame->ShowStaff();
}

void GuiTest::Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    // processEvents can leave objects waiting on deleteLater, so their deletion is asked for
    // explicitly. Further rounds handle events that were posted while others were being handled.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool GuiTest::WaitUntil(const std::function<bool()>& holds) {
  constexpr int kMostMilliseconds = 10000;
  return QTest::qWaitFor(holds, kMostMilliseconds);
}

void GuiTest::WhenModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act = std::move(act), of = generation] { LookForModal(act, kTurnsForADialog, of); });
}

void GuiTest::OnDialog(std::function<void(QWidget*)> act) {
  WhenModal([act = std::move(act)](QWidget* dialog) {
    QApplication::setActiveWindow(dialog);
    act(dialog);
    // HasFailure covers the whole test so far, so an earlier failed EXPECT also closes a dialog
    // that `act` left open. A dialog that `act` has hidden, or that another modal one now covers,
    // gets no Esc.
    if (HasFailure() && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
  });
}

void GuiTest::Type(const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClicks(focused, text);
  Settle();
}

void GuiTest::Press(Qt::Key key) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, key);
  Settle();
}

std::string GuiTest::Focused() {
  QWidget* focused = QApplication::focusWidget();
  return focused == nullptr ? "(none)" : focused->objectName().toStdString();
}

std::vector<std::string> GuiTest::TabChain(QWidget* first, size_t count) {
  std::vector<std::string> names;
  for (QWidget* at = first; at != nullptr && names.size() < count; at = at->nextInFocusChain()) {
    if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus) != 0) names.push_back(at->objectName().toStdString());
    // The focus chain is a ring, so the walk ends after one round even when fewer than `count`
    // names were found. Hidden widgets and those that take focus by click alone are passed over
    // without using up the count.
    if (at->nextInFocusChain() == first) break;
  }
  return names;
}

int GuiTest::Down(QWidget* window, QWidget* widget) { return widget->mapTo(window, QPoint(0, 0)).y(); }

std::string GuiTest::WhereSeen(const QString& secret) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!widget->isVisible()) continue;
    QStringList texts{widget->windowTitle(), widget->toolTip()};
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // For a password field displayText gives the masking characters, so a secret typed there
      // does not match unless the field shows it.
      texts << (edit->echoMode() == QLineEdit::Normal ? edit->text() : edit->displayText());
    }
    for (const QString& text : texts) {
      if (text.contains(secret)) return widget->objectName().toStdString() + ": " + text.toStdString();
    }
  }
  return "";
}

void GuiTest::TypeText(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    // The events go straight to the widget, whether or not it has the focus. The key code stays
    // unknown because the text of the event is what carries the character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void GuiTest::ClickBoxButton(QWidget* box, const QString& caption) {
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
    // The caption must match in full, including an "&" that marks a shortcut letter.
    if (button->text() == caption) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "the box has no button " << caption.toStdString();
}

std::string GuiTest::StatusNotice() const {
  QString told = frame->statusBar()->currentMessage();
  // Takes off the time only at the very end, with or without the mark of a repeat: "已保存，记录号
  // 5（再次，08:30:00）" becomes "已保存，记录号 5".
  told.remove(QRegularExpression("（(再次，)?\\d\\d:\\d\\d:\\d\\d）$"));
  return told.toStdString();
}

app::gui::WindowView* GuiTest::ViewOf(const std::string& class_name) {
  rt::Ref<rt::Window> window = rt::Env().FindOpenWindow(class_name);
  return window.IsValid() ? person->ViewOf(*window) : nullptr;
}

void GuiTest::Screenshot(QWidget& widget, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(KESTROVA_BINARY_DIR) / "gui-screenshots";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / (name + ".png");
  EXPECT_TRUE(widget.grab().save(QString::fromStdString(file.string()))) << file;
}

void GuiLogOnTest::SetUp() {
  // The base comes first because it fills in `database` and `directory`, which the log-on library
  // is installed with.
  GuiTest::SetUp();
  if (HasFatalFailure()) return;
  kestrova::testing::InstallLogOnLibrary(database, directory);
}

void GuiLogOnTest::TearDown() {
  kestrova::testing::RemoveLogOnLibrary();
  GuiTest::TearDown();
}

}  // namespace kestrova::gui_testing

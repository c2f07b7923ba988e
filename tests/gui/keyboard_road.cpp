/*
 * Works a whole task by keys alone, as a list of steps driven by a polling timer. Tick looks at
 * the desktop, and once a step's condition holds it lets the step hand keys to Keyboard, which
 * queues them and returns at once: as xdotool commands on an X server, as Qt key events offscreen.
 * While Keyboard is busy the road stands still, so conditions are judged after the queued keys
 * have gone out. A step that waits too long, a step that runs out of tries or a keyboard error
 * ends the road through Fail, which also closes open dialogs so that the test gets control back.
 */
#include "tests/gui/keyboard_road.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <map>

#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {

namespace {

// How long a step may wait for the desktop, and how long the server may
// take to type its keys: long, for a loaded machine; a road that is right
// goes on as soon as the desktop is there.
constexpr qint64 kMostWaitMilliseconds = 20000;
// RunNext passes this to waitForStarted, so it bounds the launch of xdotool; while the keys are
// being typed, Tick keeps restarting the step's clock instead.
constexpr int kMostTypingMilliseconds = 30000;
// How often the road looks at the desktop.
constexpr int kPollMilliseconds = 20;
// The pause xdotool leaves between two keys.
constexpr char kKeyDelay[] = "40";

// A key as Qt names it.
struct QtKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The part after the last "+" is the key and the parts before it are modifiers. A name outside the
// table is taken as a Latin letter by its first character: "alt+c" gives Key_A + 2, which is
// Key_C, with Alt.
QtKey QtKeyOf(const QString& name) {
  static const std::map<QString, Qt::Key> keys = {
      {"Tab", Qt::Key_Tab},   {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
      {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},     {"space", Qt::Key_Space},
      {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
  };
  QStringList parts = name.split('+');
  const QString last = parts.takeLast();
  Qt::KeyboardModifiers modifiers;
  for (const QString& part : parts) {
    if (part == "shift") modifiers |= Qt::ShiftModifier;
    if (part == "alt") modifiers |= Qt::AltModifier;
    if (part == "ctrl") modifiers |= Qt::ControlModifier;
  }
  const auto found = keys.find(last);
  if (found != keys.end()) {
    // Qt reports a real Shift+Tab as Key_Backtab with Shift still set, so the made-up event does
    // the same.
    if (found->second == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) return {Qt::Key_Backtab, modifiers};
    return {found->second, modifiers};
  }
  return {static_cast<Qt::Key>(Qt::Key_A + (last.at(0).toLower().unicode() - 'a')), modifiers};
}

}  // namespace

std::string WhereTheFocusIs() {
  QWidget* focused = QApplication::focusWidget();
  QWidget* active = QApplication::activeWindow();
  std::string where = "(none)";
  if (focused != nullptr) {
    where = focused->metaObject()->className();
    // Lists the object names from the focused widget up to its window, so a line edit "code" in a
    // form "entry" reads "QLineEdit/code/entry"; a widget without a name leaves an empty place
    // between slashes.
    for (QWidget* up = focused; up != nullptr; up = up->parentWidget()) where += "/" + up->objectName().toStdString();
  }
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) where += " (the box says \"" + box->text().toStdString() + "\")";
  return "focus on " + where +
         " in the active window " +
         (active == nullptr ? std::string("(none)")
                            : active->objectName().toStdString() + " \"" + active->windowTitle().toStdString() + "\"");
}

Keyboard::Keyboard(QWidget* frame) : frame_(frame) {}

Keyboard::~Keyboard() {
  if (xdotool_ != nullptr && xdotool_->state() != QProcess::NotRunning) {
    xdotool_->kill();
    xdotool_->waitForFinished();
  }
}

void Keyboard::Press(const QStringList& keys) {
  if (OnXServer()) {
    Run(QStringList{"key", "--delay", kKeyDelay} + keys);
  } else {
    Deliver(keys, QString());
  }
}

void Keyboard::Type(const QString& text) {
  if (OnXServer()) {
    Run(QStringList{"type", "--delay", kKeyDelay, text});
  } else {
    Deliver(QStringList(), text);
  }
}

bool Keyboard::Busy() const {
  // Between the end of one command and the start of the next no process runs, but the waiting
  // command is still in the queue, so the keyboard goes on counting as busy.
  return pending_ || !queue_.empty() || (xdotool_ != nullptr && xdotool_->state() != QProcess::NotRunning);
}

void Keyboard::Run(const QStringList& arguments) {
  queue_.push_back(arguments);
  if (xdotool_ == nullptr || xdotool_->state() == QProcess::NotRunning) RunNext();
}

void Keyboard::RunNext() {
  if (queue_.empty()) return;
  const QStringList arguments = queue_.front();
  queue_.pop_front();
  // Assigning the new process deletes the one before, which must not happen while that one is
  // still emitting its finished signal.
  xdotool_ = std::make_unique<QProcess>();
  QProcess* running = xdotool_.get();
  QObject::connect(running, &QProcess::finished, running, [this, running, arguments](int status) {
    if (status != 0 && error_.empty()) {
      error_ = "xdotool " + arguments.join(' ').toStdString() + " failed: " +
               running->readAllStandardError().toStdString();
    }
    // The next keys once these are typed, from the event loop rather than
    // from inside the finished process's signal.
    QTimer::singleShot(0, &alive_, [this] { RunNext(); });
  });
  running->start("xdotool", arguments);
  if (!running->waitForStarted(kMostTypingMilliseconds)) {
    error_ = "xdotool did not start (scripts/setup.sh installs it)";
    // With the queue emptied the keyboard is no longer busy, and Tick finds the error at its next
    // look.
    queue_.clear();
  }
}

void Keyboard::ActAsTheWindowManager() {
  if (OnXServer()) return;  // the real one does
  QWidget* window = QApplication::activeModalWidget();
  // The QPointer turns null when the frame is deleted, and then no window is activated.
  if (window == nullptr) window = frame_.data();
  if (window != nullptr && window->isVisible() && QApplication::activeWindow() != window) {
    QApplication::setActiveWindow(window);
  }
}

void Keyboard::Deliver(const QStringList& keys, const QString& text) {
  pending_ = true;
  QTimer::singleShot(0, &alive_, [this, keys, text] {
    // Cleared before the keys are sent: a key that opens a modal dialog does not return until the
    // dialog closes, and the road has to go on working inside that dialog's loop instead of seeing
    // a busy keyboard.
    pending_ = false;
    ActAsTheWindowManager();
    // Asked again for each named key, since a Tab or a Return may have moved the focus. Without a
    // focused widget the active window gets the key.
    auto target = [] {
      QWidget* focused = QApplication::focusWidget();
      return focused != nullptr ? focused : QApplication::activeWindow();
    };
    if (!text.isEmpty() && target() != nullptr) QTest::keyClicks(target(), text);
    for (const QString& name : keys) {
      const QtKey key = QtKeyOf(name);
      if (target() != nullptr) QTest::keyClick(target(), key.key, key.modifiers);
    }
  });
}

KeyboardRoad::KeyboardRoad(QWidget* frame) : keyboard_(frame) {
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, [this] { Tick(); });
}

void KeyboardRoad::Then(std::string what, std::function<bool()> ready, std::function<void(Keyboard&)> act) {
  steps_.push_back(Step{std::move(what), std::move(ready), nullptr, std::move(act), nullptr, 1});
}

void KeyboardRoad::Until(std::string what, std::function<bool()> reached, std::function<void(Keyboard&)> act,
                         std::function<bool()> moved, int most) {
  steps_.push_back(Step{std::move(what), [] { return true; }, std::move(reached), std::move(act), std::move(moved), most});
}

void KeyboardRoad::TabTo(const std::string& name, bool back) {
  // Shared by the two lambdas below: the act notes which widget had the focus before the key, and
  // the wait ends once a different widget has it. If the noted widget is deleted meanwhile, the
  // pointer turns null and any focused widget counts as moved.
  auto focused = std::make_shared<QPointer<QWidget>>();
  const QString key = back ? "shift+Tab" : "Tab";
  Until(
      (back ? "Shift+Tab to " : "Tab to ") + name,
      [name] {
        QWidget* now = QApplication::focusWidget();
        return now != nullptr && now->objectName().toStdString() == name;
      },
      [focused, key](Keyboard& keys) {
        *focused = QApplication::focusWidget();
        keys.Press({key});
      },
      [focused] { return QApplication::focusWidget() != nullptr && QApplication::focusWidget() != focused->data(); });
}

// A road is for one run: ended_ is not reset here, and Tick does nothing once it is set.
void KeyboardRoad::Start() {
  at_ = 0;
  times_ = 0;
  waiting_moved_ = false;
  waited_.start();
  poll_.start();
}

std::string KeyboardRoad::Gone() const {
  std::string gone;
  for (size_t i = 0; i < at_ && i < steps_.size(); ++i) gone += (gone.empty() ? "" : " > ") + steps_[i].what;
  return gone;
}

void KeyboardRoad::Fail(const std::string& why) {
  // The message is put together before the dialogs are closed, because closing them moves the
  // focus it reports. An error that arrives after the last step is reported under "the end".
  failed_ = (at_ < steps_.size() ? steps_[at_].what : std::string("the end")) + ": " + why + " (" +
            WhereTheFocusIs() + ")";
  ended_ = true;
  poll_.stop();
  CloseDialogs(50);
}

void KeyboardRoad::CloseDialogs(int tries) {
  // A dialog left open would hold the test in its loop: each is left with
  // Esc, as a person who gives up does.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || tries == 0) return;
  // Sent as a Qt event on either platform, so it works even when xdotool is what failed.
  QTest::keyClick(modal, Qt::Key_Escape);
  QTimer::singleShot(100, this, [this, tries] { CloseDialogs(tries - 1); });
}

void KeyboardRoad::Tick() {
  if (ended_) return;
  if (!keyboard_.error().empty()) return Fail(keyboard_.error());
  if (keyboard_.Busy()) {
    waited_.restart();  // keys still going: the desktop has had no chance yet
    return;
  }
  // Comes after the busy check, so that Ended turns true once the last step's keys are no longer
  // queued.
  if (at_ == steps_.size()) {
    ended_ = true;
    poll_.stop();
    return;
  }
  keyboard_.ActAsTheWindowManager();
  // This reference is used again after `act` returns, so `act` must not add steps: growing the
  // vector could move the step away.
  Step& step = steps_[at_];
  const bool ready = waiting_moved_ ? step.moved() : step.ready();
  if (!ready) {
    if (waited_.elapsed() > kMostWaitMilliseconds) Fail("the desktop never got there");
    return;
  }
  waiting_moved_ = false;
  if (times_ == 0 && !waiting_moved_) fprintf(stderr, "keyboard road: %s\n", step.what.c_str());
  // Checked before the first act and before the limit. A TabTo whose widget already has the focus
  // presses nothing, and with `most` at 120 a 120th press that lands still counts; the road fails
  // only if that one misses too.
  if (step.reached != nullptr && step.reached()) {
    ++at_;
    times_ = 0;
    waited_.restart();
    return;
  }
  if (times_ == step.most) return Fail("not reached after " + std::to_string(times_) + " tries");
  ++times_;
  // The clock restarts with each act, so the 20 seconds bound each single wait, not a whole run of
  // Tab presses.
  waited_.restart();
  step.act(keyboard_);
  if (step.reached != nullptr) {
    waiting_moved_ = true;
    return;
  }
  ++at_;
  times_ = 0;
}

}  // namespace kestrova::gui_testing

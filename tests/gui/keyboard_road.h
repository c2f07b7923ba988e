// A person at the keyboard alone, for the desktop tests that work a whole
// task without the mouse.
//
// Keyboard presses keys as a person does. On a real X server (OnXServer)
// they go through the server itself (xdotool, which types through the
// server's XTEST extension), so that they reach whichever window the
// server and its window manager have given the keyboard, as a person's
// keys do; the test sees what a person sees, a field that looks focused
// but is not included. On Qt's offscreen platform, which has no window
// manager, they are Qt key events to the widget that has Qt's focus, the
// window manager's part (the dialog shown, or else the frame, made the
// active window) done by the keyboard itself.
//
// KeyboardRoad is the task: steps, each waiting (polling, with a bound)
// until the desktop is where the person expects it before pressing keys,
// so that the road holds on a loaded machine and never relies on a fixed
// sleep. It runs from the desktop's event loop, whichever dialog's loop
// that is, while the test's own code waits in a dialog or in WaitUntil.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kestrova::gui_testing {

class Keyboard {
 public:
  // `frame` is the window made active on the offscreen platform when no
  // dialog is shown.
  explicit Keyboard(QWidget* frame);
  ~Keyboard();

  // Presses the keys one after the other: names as xdotool knows them
  // ("Tab", "shift+Tab", "Return", "Escape", "Up", "Down", "space",
  // "alt+a").
  void Press(const QStringList& keys);
  // Types text of the keys of a Latin keyboard.
  void Type(const QString& text);
  // Whether keys are still being pressed (the server's typing runs while
  // the desktop goes on handling events).
  bool Busy() const;
  // On the offscreen platform, what a window manager does: the dialog
  // shown, else the frame, is made the active window. Nothing on a real
  // X server, whose window manager does it.
  void ActAsTheWindowManager();
  // What went wrong pressing them, "" when nothing did.
  const std::string& error() const { return error_; }

 private:
  // Queues one xdotool command; each starts once the one before has typed.
  void Run(const QStringList& arguments);
  void RunNext();
  // Offscreen: the keys as Qt key events, once the step that presses them
  // has returned to the event loop (a key may open a dialog that runs a
  // loop of its own).
  void Deliver(const QStringList& keys, const QString& text);

  QPointer<QWidget> frame_;
  // The context of the keyboard's queued calls: they die with it, so that
  // none reaches a keyboard gone (a road that failed ends with keys still
  // queued, and killing xdotool then reports its end).
  QObject alive_;
  std::unique_ptr<QProcess> xdotool_;
  std::deque<QStringList> queue_;
  bool pending_ = false;
  std::string error_;
};

class KeyboardRoad : public QObject {
 public:
  explicit KeyboardRoad(QWidget* frame);

  // Waits until `ready`, then calls `act` with the keyboard.
  void Then(std::string what, std::function<bool()> ready, std::function<void(Keyboard&)> act);
  // Waits until `ready` and then, until `reached` holds, calls `act` and
  // waits until `moved` holds again (at most `most` times).
  void Until(std::string what, std::function<bool()> reached, std::function<void(Keyboard&)> act,
             std::function<bool()> moved, int most = 120);
  // Tab (Shift+Tab when `back`) until the widget named `name` of the
  // active window has the focus.
  void TabTo(const std::string& name, bool back = false);

  // Starts the road; it runs while the desktop handles events.
  void Start();
  // Whether it has gone to its end, or stopped at a step that waited in
  // vain (failed() then says which).
  bool Ended() const { return ended_; }
  const std::string& failed() const { return failed_; }
  // The steps gone, for the test's message.
  std::string Gone() const;

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<bool()> reached;  // null: the step acts once
    std::function<void(Keyboard&)> act;
    std::function<bool()> moved;
    int most = 1;
  };
  void Tick();
  void Fail(const std::string& why);
  // Leaves the dialogs shown with Esc, at most `tries` of them.
  void CloseDialogs(int tries);

  Keyboard keyboard_;
  std::vector<Step> steps_;
  size_t at_ = 0;
  int times_ = 0;          // how often the step has acted
  bool waiting_moved_ = false;
  QElapsedTimer waited_;   // how long the step has waited
  QTimer poll_;
  bool ended_ = false;
  std::string failed_;
};

// The name of the widget that has the desktop's focus and the title of the
// active window, for a message.
std::string WhereTheFocusIs();

}  // namespace kestrova::gui_testing

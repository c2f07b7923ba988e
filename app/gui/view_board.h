// The board of the shown windows: every window view registers here, and
// after each of a person's actions the board redraws them all once the
// action's turn has ended, so that no widget is replaced while it is still
// handling the event that changed the window.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace app::gui {

class WindowView;

class ViewBoard : public QObject {
  Q_OBJECT

 public:
  ViewBoard() = default;

  // Registers a view; it is redrawn with the others until Remove.
  void Add(WindowView* view);
  void Remove(WindowView* view);

  // Runs a person's action as one turn of the runtime's event loop, then
  // asks for a redraw.
  void Act(std::string_view where, const std::function<void()>& action);
  // Asks for one redraw of every view, made when control is back in the
  // event loop.
  void ScheduleRedraw();
  // Redraws every view now.
  void RedrawAll();
  // Whether a redraw is under way; the widgets being replaced then raise no
  // events of the person.
  bool redrawing() const { return redrawing_; }

  // Counts the dialogs and message boxes shown, so that a key can tell
  // whether its turn showed one.
  void NoteDialogShown() { ++dialogs_shown_; }
  int dialogs_shown() const { return dialogs_shown_; }

  // Where on the screen the person's right click that is being handled was
  // made, so that a menu it pops up opens there; cleared with nullopt once
  // the click's turn has ended.
  void NotePointer(std::optional<QPoint> at) { pointer_ = at; }
  std::optional<QPoint> pointer() const { return pointer_; }

 signals:
  // A person's action is about to run (what the desktop told of the last
  // one is no longer news).
  void ActionStarts();
  // Every view has just been drawn again: what is drawn beside the views
  // (a dialog's own fields) follows their windows' state.
  void Redrawn();

 private:
  std::vector<WindowView*> views_;
  std::optional<QPoint> pointer_;
  int dialogs_shown_ = 0;
  bool scheduled_ = false;
  bool redrawing_ = false;
};

}  // namespace app::gui

// A response window of the module shown as a modal desktop dialog.
//
// The dialog carries the window's view and follows it: its title is the
// window's title, its size fits what the view draws (at least the window's
// own size, at most the screen), and it opens where the window places itself
// (the pick list and the date window are given a place in the opener's
// units, at the field they serve) or, without a place, over the middle of
// the window that opened it; the person starts in the control the window
// has given its focus. Enter clicks the window's default button unless
// a button has the focus, Esc clicks its cancel button, and the close box
// (drawn when the window has a control menu) is the person's close of the
// window, which its closequery may refuse.
#pragma once

#include <QDialog>
#include <QPointer>

#include "runtime/ref.h"
#include "runtime/window.h"

namespace app::gui {

class ViewBoard;
class WindowView;

class ResponseDialog : public QDialog {
 public:
  // Shows `view` of its response window; `opener` is the view of the window
  // below it (nullptr when none is drawn), which a given place is read in.
  ResponseDialog(ViewBoard& board, WindowView* view, WindowView* opener);

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Takes over what the window's state says after a redraw: the title and
  // the default button marked.
  void FollowWindow();
  // Gives the dialog its size and place.
  void Place(WindowView* opener);
  // Clicks the window's visible and enabled button with that flag; false
  // when it has none.
  bool ClickFlaggedButton(bool rt::CommandButton::*flag);

  ViewBoard& board_;
  WindowView* view_;
  rt::Ref<rt::Window> window_;
};

}  // namespace app::gui

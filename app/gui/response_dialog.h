// A response window of the module shown as a modal desktop dialog.
//
// The dialog carries the window's view and follows it: its title is the
// window's title, its size fits what the view draws (at least the window's
// own size, at most the screen), and it opens where the window places itself
// (the pick list and the date window are given a place in the opener's
// units, at the field they serve) or, without a place, over the middle of
// the window that opened it. Enter clicks the window's default button unless
// a button has the focus, Esc clicks its cancel button, and the close box
// (drawn when the window has a control menu) is the person's close of the
// window, which its closequery may refuse.
//
// The re-log-on (w_login) and the authorisation (w_security) keep their
// password out of every control of the window; the dialog draws a password
// field of its own for it, which shows no typed character and hands each
// change to the window, and empties itself once the window has used the
// password up (a refused try).
#pragma once

#include <QDialog>
#include <QPointer>

#include "runtime/ref.h"
#include "runtime/window.h"

class QLineEdit;

namespace app::gui {

class ViewBoard;
class WindowView;

class ResponseDialog : public QDialog {
 public:
  // Shows `view` of its response window; `opener` is the view of the window
  // below it (nullptr when none is drawn), which a given place is read in.
  ResponseDialog(ViewBoard& board, WindowView* view, WindowView* opener);

  // The dialog's own password field, nullptr for a window without one.
  QLineEdit* PasswordField() const { return password_; }

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Adds the password field for a window that asks for a password.
  void AddPasswordField();
  // Takes over what the window's state says after a redraw: the title, the
  // default button marked, the password field emptied once used up.
  void FollowWindow();
  // Gives the dialog its size and place.
  void Place(WindowView* opener);
  // Clicks the window's visible and enabled button with that flag; false
  // when it has none.
  bool ClickFlaggedButton(bool rt::CommandButton::*flag);

  ViewBoard& board_;
  WindowView* view_;
  rt::Ref<rt::Window> window_;
  QLineEdit* password_ = nullptr;
};

}  // namespace app::gui

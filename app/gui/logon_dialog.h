// The start-up log-on on the desktop: one dialog, "登录", with the staff
// number, then the password in a field that hides it, then the buttons
// "确定" and "取消", in that order on the screen and from field to field.
// Every try is asked in that dialog, the password field empty and the staff
// number filled in (and the focus then in the password field): at the first
// try with the one given on the command line, if any; after it with the one
// last tried. Enter in a field is 确定, wherever Tab has been before; Enter
// or Space on a button clicks that button.
#pragma once

#include <QDialog>

#include "app/staff_logon.h"

class QLineEdit;

namespace app::gui {

class LogonDialog : public LogonAsker {
 public:
  LogonDialog();

  // Shows the dialog for a try; false when the person cancels it.
  bool Complete(LogonAnswers& answers) override;
  // Whether the person cancelled the last try (Esc, 取消 or the close box).
  bool cancelled() const { return cancelled_; }

 private:
  QDialog dialog_;
  QLineEdit* staff_ = nullptr;
  QLineEdit* password_ = nullptr;
  bool first_try_ = true;
  bool cancelled_ = false;
};

}  // namespace app::gui

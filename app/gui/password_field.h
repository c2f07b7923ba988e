// The desktop drawing of a host window's password field (PasswordEdit): a
// one-line edit that shows no typed character and hands each change to the
// field, and nothing of it anywhere else.
//
// Its window's view keeps the drawing from one redraw to the next, so that
// what the person has typed stays while the window is drawn anew; Follow
// then takes over the field's state, and empties the drawing once the
// window has used the password up (a refused try).
#pragma once

#include <QLineEdit>

#include "module/host/password_edit.h"
#include "runtime/ref.h"

namespace app::gui {

class PasswordField : public QLineEdit {
 public:
  explicit PasswordField(host::PasswordEdit& field);

  // Takes over the field's enabled state; empty when the field is.
  void Follow();

 private:
  rt::Ref<host::PasswordEdit> field_;
};

}  // namespace app::gui

// w_login: the host's fresh log-on of the signed-on user.
//
// A signature button opens it as a response window with
// OpenWithParm(w_login, login), the log-on record (str_login.h) of the
// signed-on user. The window shows that user (st_user: staff number and
// name) and asks for the password, which it checks for that staff number
// through the log-on library's "LOGIN" mode (logon_library.h); it never
// logs on anyone else and leaves `login` as it is.
//
// A wrong password is refused with a notice and may be tried again, three
// tries in all; after the third the window closes unconfirmed. When the
// library cannot check (it cannot be loaded, or its database, account or
// settings fail), its message is shown and the window stays open for
// another try or a cancel.
//
// The answer, left in message.doubleparm when the window closes however it
// closes: 1 when the password was accepted, -1 otherwise (cb_cancel, Esc,
// the close box, the tries used up).
//
// From top to bottom: the user, the password (sle_password, a PasswordEdit,
// which holds the password only until its check and wipes it then; it is
// never shown, logged or kept in a text a front end reads), then the
// buttons. It opens with its focus on the password. A refused try leaves
// the same window, the user shown and the password field empty.
//
// A person's actions: EnterPassword (sle_password), cb_ok (Enter) to
// confirm, cb_cancel (Esc) to close unconfirmed.
#pragma once

#include <string>
#include <string_view>

#include "module/host/password_edit.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/value.h"

namespace host {

class w_login : public w_dialog {
 public:
  w_login();

  // How many passwords a person may try.
  static constexpr int kTries = 3;

  rt::Ref<rt::StaticText> st_user;
  rt::Ref<rt::StaticText> st_password;
  rt::Ref<PasswordEdit> sle_password;

  // ---- A person's actions -----------------------------------------------------

  // Types the password into the password field (replacing what it held).
  void EnterPassword(std::string_view password);
  // Checks the password. 1 when accepted (the window closes confirmed); -1
  // when it is empty, refused or cannot be checked (a notice says why).
  int Confirm();
  // Closes unconfirmed.
  void Cancel();

  // ---- What a front end shows -------------------------------------------------

  // The staff number whose password is asked.
  const std::string& StaffNumber() const { return staff_number_; }
  // Whether the password field holds anything (its text is never shown).
  bool PasswordEntered() const { return sle_password->Entered(); }
  // How many tries are left.
  int TriesLeft() const { return kTries - tries_; }

 private:
  std::string staff_number_;
  int tries_ = 0;
  rt::Value answer_ = rt::Value(-1.0);
};

}  // namespace host

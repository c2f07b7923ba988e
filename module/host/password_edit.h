// PasswordEdit: the password field of the host's windows that ask for a
// password (w_login, w_security).
//
// A control like the others in its place, size, tab order and state, so
// that the window lays it out among its fields; but it has no text a front
// end can read. What a person types is held in it, as a SecretText, until
// its window checks it through the log-on library, and is wiped then; a
// front end can only type into it (Enter) and ask whether it holds
// anything (Entered).
#pragma once

#include <string>
#include <string_view>

#include "module/host/logon_library.h"
#include "module/host/secret_text.h"
#include "runtime/control.h"

namespace host {

class PasswordEdit : public rt::Control {
 public:
  PasswordEdit();

  // Types the password (replacing what the field held).
  void Enter(std::string_view password) { password_.Assign(password); }
  // Whether the field holds anything.
  bool Entered() const { return !password_.empty(); }
  // Empties the field.
  void Clear() { password_.Clear(); }
  // Checks `staff_number` with the password held through the library's
  // "LOGIN" mode, then empties the field; kFailed leaves the library's
  // message in `failure`.
  StaffCheck Check(const LogonLibrary& library, const std::string& staff_number, std::string* failure);

 private:
  SecretText password_;
};

}  // namespace host

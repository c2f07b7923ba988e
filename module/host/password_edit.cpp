/*
 * Hands the held password to the library's check and empties the field before returning the
 * outcome, whichever it is.
 */
#include "module/host/password_edit.h"

namespace host {

PasswordEdit::PasswordEdit() { SetClassName("passwordedit"); }

StaffCheck PasswordEdit::Check(const LogonLibrary& library, const std::string& staff_number,
                               std::string* failure) {
  const StaffCheck check = library.CheckStaff(staff_number, password_.text(), failure);
  password_.Clear();
  return check;
}

}  // namespace host

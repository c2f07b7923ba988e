// w_security: the host's authorisation window.
//
// Some acts need the consent of a user of the top level (level 1, who sees
// and handles every department): changing a record of a year the annual
// carry-over has closed, exporting a grid. w_security asks for that user's
// staff number and password and grants only when the staff number belongs
// to a level-1 user of the system (xt_yhxx) and the log-on library's
// "LOGIN" mode accepts the password (logon_library.h).
//
// A response window opened without a parameter. Its answer, left in
// message.stringparm however it closes: the authorising user's staff number
// when granted, "" otherwise (cb_cancel, Esc, the close box, the tries used
// up). A wrong staff number or password is refused with a notice and may be
// tried again, three tries in all; when the library cannot check, its
// message is shown and the window stays open.
//
// From top to bottom, and in this order from field to field: the staff
// number (sle_userid), the password (sle_password, a PasswordEdit, which
// holds the password only until its check and wipes it then; it is never
// shown, logged or kept in a text a front end reads), then the buttons. A
// refused try leaves the staff number as typed and the password field
// empty. The window opens with its focus on the staff number.
//
// A person's actions: type the staff number into sle_userid, EnterPassword
// (sle_password), cb_ok (Enter) to authorise, cb_cancel (Esc) to refuse.
#pragma once

#include <string>
#include <string_view>

#include "module/host/password_edit.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"

namespace host {

class w_security : public w_dialog {
 public:
  w_security();

  // How many authorisations a person may try.
  static constexpr int kTries = 3;

  rt::Ref<rt::StaticText> st_prompt;
  rt::Ref<rt::StaticText> st_userid;
  rt::Ref<rt::SingleLineEdit> sle_userid;
  rt::Ref<rt::StaticText> st_password;
  rt::Ref<PasswordEdit> sle_password;

  // ---- A person's actions -----------------------------------------------------

  // Types the authoriser's password (replacing what the field held).
  void EnterPassword(std::string_view password);
  // Checks the authoriser. 1 when granted (the window closes with the
  // grant); -1 when refused or not checkable (a notice says why).
  int Authorise();
  // Closes without a grant.
  void Cancel();

  // ---- What a front end shows -------------------------------------------------

  // Whether the password field holds anything (its text is never shown).
  bool PasswordEntered() const { return sle_password->Entered(); }
  // How many tries are left.
  int TriesLeft() const { return kTries - tries_; }

 private:
  // Whether `staff_number` is a user of level 1.
  static bool IsTopLevelUser(const std::string& staff_number);
  // A refused try: told, counted, and after the last one the window closes.
  int Refused(std::string_view text);

  int tries_ = 0;
  std::string answer_;
};

// Opens w_security, with message.stringparm cleared first so that no
// earlier answer can pass for its own, and answers whether it granted: only
// an explicit grant counts, never an empty, null or "ESC" answer.
bool AskAuthorisation();

}  // namespace host

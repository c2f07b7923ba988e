// The start-up log-on as desktop dialogs: the staff number and password
// together first, then, after a refusal, the password again.
#pragma once

#include <optional>
#include <streambuf>
#include <string>

#include "app/staff_logon.h"

namespace app::gui {

// Asks for the staff number (filled in with `staff_number` when known) and
// the password; nullopt when the person cancels.
std::optional<LogonAnswers> AskLogon(const std::optional<std::string>& staff_number);

// The input the log-on reads a further try's password from: each line is
// asked in a password dialog; a cancelled dialog ends the input. The line
// is wiped once read.
class PasswordPrompt : public std::streambuf {
 public:
  PasswordPrompt() = default;
  ~PasswordPrompt() override;

 protected:
  int_type underflow() override;

 private:
  std::string line_;
};

}  // namespace app::gui

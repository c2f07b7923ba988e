// The host's log-on: a staff member gives a staff number and password,
// which the log-on library checks; a user of the system then has `login`
// filled from the user table and the application's texts set.
//
// A wrong staff number or password is refused with a message and asked
// again, three tries in all. A staff member whom the library accepts but
// the user table does not know is refused the same way. When the library
// itself cannot check (its database, its account or its settings), the
// log-on ends at once with the library's message.
#pragma once

#include <optional>
#include <string>

#include "app/action_input.h"
#include "app/secret.h"
#include "module/host/logon_library.h"
#include "runtime/frontend.h"

namespace app {

// What the command line gave: either may be missing, and is then asked
// for. The staff number is kept for every try; the password serves the
// first try only.
struct LogonAnswers {
  std::optional<std::string> staff_number;
  std::optional<Secret> password;
};

enum class LogonOutcome {
  kLoggedOn,   // login is filled
  kRefused,    // three wrong tries, or the input ended before a log-on
  kFailed,     // the check could not be made
};

// How many tries a person has.
inline constexpr int kLogonTries = 3;

// Where a try's staff number and password come from when the command line
// has not given both.
class LogonAsker {
 public:
  virtual ~LogonAsker() = default;
  // Fills in what `answers` lacks for one try; a staff number it holds is
  // the command line's, which an asker that shows it may let the person
  // change for this try. False when the person gives up (a cancelled
  // dialog, the end of the input).
  virtual bool Complete(LogonAnswers& answers) = 0;
};

// Logs a staff member on, each try's missing answers asked of `asker`;
// messages go through `frontend`. On success login (userid, username,
// yhzdj, ksdm, today from the server clock) and gnv_app (is_user =
// `hospital`, is_copyright) are filled.
LogonOutcome LogOn(const host::LogonLibrary& library, LogonAsker& asker, rt::FrontEnd& frontend,
                   LogonAnswers answers, const std::string& hospital);

// As above, the answers read from `input`: the staff number once, when not
// given, and a password for each try.
LogonOutcome LogOn(const host::LogonLibrary& library, ActionInput& input, rt::FrontEnd& frontend,
                   LogonAnswers answers, const std::string& hospital);

}  // namespace app

// The one-way form in which the log-on's account table keeps an account's
// password: a salted, slow password hash in the C library's "$id$..." form
// (for example "$6$rounds=5000$salt$..." or "$y$..."), which names its own
// method and cost, so the table never holds a password itself.
#pragma once

#include <string_view>

namespace logon {

// True when `password` is the password whose stored form is `verifier`.
// False for a wrong password and for a verifier of no supported form.
bool password_matches(std::string_view password, const char* verifier);

}  // namespace logon

// The host's permission test gf_gnqxkz(code).
//
// A user holds a permission when the host table xt_yhqx has a row with the
// user's staff number (login.userid) and the code. The table is read on
// every call, through the host's own session (Application::host_session),
// so a grant or withdrawal committed in the host shows at the next call and
// sqlca's results stay as the module's last statement left them.
// The answer is a boolean value: TRUE grants, FALSE refuses, and null (no
// user, or the look-up failed) refuses as FALSE does. Every call is recorded
// in the Application's permission log, in order.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace host {

rt::Value gf_gnqxkz(std::string_view code);

}  // namespace host

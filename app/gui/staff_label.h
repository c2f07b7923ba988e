// The logged-on staff member and department as the frame's status bar
// shows them for as long as the program runs: "操作员：陈丽华（10007）  科室：心内科病区".
#pragma once

#include <QString>

#include "module/host/str_login.h"
#include "runtime/transaction.h"

namespace app::gui {

// The text for `login`: the staff member's name and staff number, then the
// department's name from the department table read on `session`; a
// department the table does not name shows by its code. "" when no one has
// logged on.
QString StaffText(const host::str_login& login, rt::Transaction& session);

}  // namespace app::gui

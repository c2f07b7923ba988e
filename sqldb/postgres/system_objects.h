// What a hospital database on the server holds beside the hospital's tables:
// the one-row table dual, the function that checks the GBK width of text
// columns, date arithmetic by days (a moment plus or minus a number, the
// difference of two moments in days being Oracle's own), and Oracle's
// functions (function_calls.h). Database::Open with `create` gives them to a
// database without them, or without their present version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqldb::postgres {

// The statements that create or replace the system objects, each runnable
// on its own, in order.
std::vector<std::string> SystemObjectStatements();

// A text that changes whenever the statements change: kept as the comment
// of dual, so that a session sees whether the database has the present
// version.
std::string SystemObjectsVersion();

}  // namespace sqldb::postgres

// The host's system parameters: gf_getxtcs.
//
// A parameter is a row of the host table ywcs (the business table "YWCS"),
// named by the system number and the parameter's name, with a text (csz1),
// a number (csz2) and a date-time (csz3) value.
#pragma once

#include <string_view>

#include "runtime/value.h"

namespace host {

// Looks up parameter `name` of system `xtxh` in `table` ("YWCS", any letter
// case) for the value column `column` ("CSZ1", "CSZ2" or "CSZ3"). 1 when the
// parameter exists: `text`, `number` and `datetime` then take csz1, csz2
// and csz3 (a null value makes its variable null). 0 when there is no such
// parameter, -1 when the table or column is none the host keeps or the
// look-up fails; the variables then keep their values.
int gf_getxtcs(const rt::Value& xtxh, std::string_view table, std::string_view name,
               std::string_view column, rt::Value& text, rt::Value& number, rt::Value& datetime);

}  // namespace host

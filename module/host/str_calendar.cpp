/*
 * Starts the request with both coordinates as long zeros, not nulls.
 */
#include "module/host/str_calendar.h"

namespace host {

str_calendar::str_calendar() : x(rt::Value::Long(0)), y(rt::Value::Long(0)) {
  SetClassName("str_calendar");
}

}  // namespace host

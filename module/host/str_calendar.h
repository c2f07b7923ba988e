// The date-window request str_calendar, which a date button fills and hands
// to the host's date window w_date as its object parameter
// (OpenWithParm(w_date, str_calendar)).
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class str_calendar : public rt::PowerObject {
 public:
  // A fresh request: the window at 0, 0.
  str_calendar();

  rt::Value x;  // long: where the date window appears, in the opener's units
  rt::Value y;  // long
};

}  // namespace host

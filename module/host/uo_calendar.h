// uo_calendar: the host's date-range control.
//
// Two edit masks hold the period's start (em_1) and end (em_2) as
// "yyyy-mm-dd" texts; `enabled` switches the period input. No event of it is
// scripted.
#pragma once

#include "runtime/control.h"

namespace host {

class uo_calendar : public rt::UserObject {
 public:
  uo_calendar();

  rt::Ref<rt::EditMask> em_1;
  rt::Ref<rt::EditMask> em_2;
};

}  // namespace host

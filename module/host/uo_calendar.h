// uo_calendar: the host's date-range control.
//
// Two edit masks hold the period's start (em_1) and end (em_2) as
// "yyyy-mm-dd" texts; `enabled` switches the period input. No event of it is
// scripted. The windows that retrieve for the period read it through
// uf_getperiod, which tells the person when a text is no date.
#pragma once

#include "runtime/control.h"
#include "runtime/value.h"

namespace host {

class uo_calendar : public rt::UserObject {
 public:
  uo_calendar();

  // The period's bounds as n_ccu_publicfunction::uf_stringtodatetime reads
  // the two texts: `start` from em_1 with mode 1 (its day at 00:00:00),
  // `end` from em_2 with mode 2 (its day at 23:59:59). When a text is no
  // date it shows the error ("错误", "起始日期不是有效日期！" or
  // "终止日期不是有效日期！", the start tested first) and answers false, and
  // no retrieval is to be made with such a bound.
  bool uf_getperiod(rt::Value& start, rt::Value& end) const;

  rt::Ref<rt::EditMask> em_1;
  rt::Ref<rt::EditMask> em_2;
};

}  // namespace host

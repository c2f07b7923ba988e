/*
 * Builds two date edits side by side and turns their texts into the bounds of a period, refusing a
 * text that does not convert.
 */
#include "module/host/uo_calendar.h"

#include "module/host/msg.h"
#include "module/host/n_ccu_publicfunction.h"

namespace host {

uo_calendar::uo_calendar() {
  SetClassName("uo_calendar");
  width = 1637;
  height = 100;
  em_1 = CreateControl<rt::EditMask>("em_1");
  em_1->mask = "yyyy-mm-dd";
  em_1->x = 200;
  em_1->width = 400;
  em_1->height = 80;
  em_2 = CreateControl<rt::EditMask>("em_2");
  em_2->mask = "yyyy-mm-dd";
  em_2->x = 900;
  em_2->width = 400;
  em_2->height = 80;
}

bool uo_calendar::uf_getperiod(rt::Value& start, rt::Value& end) const {
  const n_ccu_publicfunction inv_function;
  start = inv_function.uf_stringtodatetime(rt::Value(em_1->text), 1);
  end = inv_function.uf_stringtodatetime(rt::Value(em_2->text), 2);
  // Both bounds are already overwritten here, so after a false answer at least one of the caller's
  // values is null.
  const char* refusal = start.IsNull() ? "起始日期不是有效日期！" : end.IsNull() ? "终止日期不是有效日期！" : nullptr;
  if (refusal == nullptr) return true;
  msg("错误", rt::Value(refusal), 1, 1, 1);
  return false;
}

}  // namespace host

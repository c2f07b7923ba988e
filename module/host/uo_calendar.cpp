#include "module/host/uo_calendar.h"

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

}  // namespace host

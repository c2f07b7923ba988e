#include "module/host/str_login.h"

namespace host {

str_login::str_login()
    : userid(""),
      username(""),
      yhzdj(rt::Decimal(0)),
      ksdm(""),
      // The system's empty date: 1900-01-01 00:00:00.
      today(rt::DateTime{*rt::Date::FromYmd(1900, 1, 1), rt::Time()}) {
  SetClassName("str_login");
}

}  // namespace host

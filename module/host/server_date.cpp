/*
 * Reads the server's clock, and falls back to the workstation's date when the value stays null.
 */
#include "module/host/server_date.h"

#include "module/host/application.h"
#include "runtime/builtins.h"

namespace host {

rt::Value ServerToday() {
  rt::Value now = rt::Value::Null(rt::Type::DateTime);
  App().host_session().SelectInto("SELECT sysdate FROM dual", {}, {now});
  return now.IsNull() ? rt::Today() : rt::ToDate(now);
}

}  // namespace host

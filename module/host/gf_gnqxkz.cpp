/*
 * Logs the code, then counts the user's matching rows: 0 gives FALSE, 1 or more TRUE.
 */
#include "module/host/gf_gnqxkz.h"

#include "module/host/application.h"

namespace host {

rt::Value gf_gnqxkz(std::string_view code) {
  Application& app = App();
  // Logged before the user is checked, so a call without a user is recorded too.
  app.LogPermission(code);
  const rt::Value& user = app.login().userid;
  if (user.IsNull()) return rt::Value::Null(rt::Type::Boolean);
  rt::Value count = rt::Value::Long(0);
  long sqlcode = app.host_session().SelectInto(
      "SELECT count(*) FROM xt_yhqx WHERE yhid = :yhid AND qxdm = :qxdm",
      rt::SqlInputs{user, rt::Value(code)}, rt::SqlTargets{count});
  if (sqlcode != 0 || count.IsNull()) return rt::Value::Null(rt::Type::Boolean);
  return rt::Value(count.AsInt() > 0);
}

}  // namespace host

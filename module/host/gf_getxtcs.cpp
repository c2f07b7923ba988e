/*
 * Looks up one parameter row and hands over its three values together; the column name is only
 * checked and does not narrow what is read.
 */
#include "module/host/gf_getxtcs.h"

#include "module/host/application.h"
#include "runtime/names.h"

namespace host {

int gf_getxtcs(const rt::Value& xtxh, std::string_view table, std::string_view name,
               std::string_view column, rt::Value& text, rt::Value& number, rt::Value& datetime) {
  if (!rt::SameName(table, "YWCS")) return -1;
  if (!rt::SameName(column, "CSZ1") && !rt::SameName(column, "CSZ2") && !rt::SameName(column, "CSZ3")) {
    return -1;
  }
  // The row is read into locals first, so the caller's variables change only after sqlcode 0; 100,
  // no such row, returns before the assignments.
  rt::Value csz1 = rt::Value::Null(rt::Type::String);
  rt::Value csz2 = rt::Value::Null(rt::Type::Decimal);
  rt::Value csz3 = rt::Value::Null(rt::Type::DateTime);
  long sqlcode = App().host_session().SelectInto(
      "SELECT csz1, csz2, csz3 FROM ywcs WHERE xtxh = :xtxh AND csmc = :csmc",
      rt::SqlInputs{xtxh, rt::Value(name)}, rt::SqlTargets{csz1, csz2, csz3});
  if (sqlcode == 100) return 0;
  if (sqlcode != 0) return -1;
  text = csz1;
  number = csz2;
  datetime = csz3;
  return 1;
}

}  // namespace host

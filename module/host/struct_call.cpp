/*
 * Gives each field a typed starting value, an empty string or an integer zero.
 */
#include "module/host/struct_call.h"

namespace host {

struct_call::struct_call()
    : displayfields(""),
      sql(""),
      x(rt::Value::Integer(0)),
      y(rt::Value::Integer(0)),
      returnfield(rt::Value::Integer(0)),
      title(""),
      row(rt::Value::Integer(0)) {
  SetClassName("struct_call");
}

}  // namespace host

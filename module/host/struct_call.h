// The pick-list request struct_call, which a look-up fills and hands to the
// host's pick list w_select as its object parameter (OpenWithParm(w_select,
// ss_call)).
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class struct_call : public rt::PowerObject {
 public:
  // A fresh request: empty texts and zero numbers.
  struct_call();

  rt::Value displayfields;  // string: the widths of the shown columns, in characters, "6,30"
  rt::Value sql;            // string: the SELECT whose rows are offered (null: no rows)
  rt::Value x;              // integer: where the pick list appears, in the opener's units
  rt::Value y;              // integer
  rt::Value returnfield;    // integer: the column (from 1) whose value is answered
  rt::Value title;          // string: the captions of the columns, comma-separated
  rt::Value row;            // integer: always 1; the pick list does not read it
};

}  // namespace host

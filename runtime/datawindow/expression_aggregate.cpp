/*
 * Folds values one at a time into a count and a running total or extreme, from which the result
 * can be read at any point.
 */
#include "runtime/datawindow/expression_aggregate.h"

#include "runtime/builtins.h"

namespace rt::dw {

void Aggregator::Add(const Value& value) {
  if (value.IsNull()) return;
  ++count_;
  if (function_ == FunctionId::Count) return;
  if (total_.IsNull()) {
    total_ = value;
  } else if (function_ == FunctionId::Max) {
    if (IsTrue(Gt(value, total_))) total_ = value;
  } else if (function_ == FunctionId::Min) {
    if (IsTrue(Lt(value, total_))) total_ = value;
  } else {
    // Qualified because the member Add hides the runtime's function of that name.
    total_ = rt::Add(total_, value);  // sum and avg
  }
}

Value Aggregator::Result() const {
  switch (function_) {
    case FunctionId::Count:
      return Value::Long(count_);
    case FunctionId::Avg:
      // 2, null and 4 give 6 / 2; without a value the null total is returned and nothing is
      // divided.
      return count_ == 0 ? total_ : Divide(total_, Value::Long(count_));
    default:
      return total_;
  }
}

}  // namespace rt::dw

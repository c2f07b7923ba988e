// Accumulates the values of an aggregate (sum, count, avg, max, min) over
// the rows it covers.
//
// Nulls are skipped: a sum, average, maximum or minimum over no non-null
// value is null, a count over none is 0.
#pragma once

#include "runtime/datawindow/expression_functions.h"
#include "runtime/value.h"

namespace rt::dw {

class Aggregator {
 public:
  // `function` is one of Sum, Count, Avg, Max and Min.
  explicit Aggregator(FunctionId function) : function_(function) {}

  // Takes the value of one row into account.
  void Add(const Value& value);

  // The aggregate over the values added so far.
  Value Result() const;

 private:
  FunctionId function_;
  Value total_;  // sum, maximum or minimum so far; null until a value came
  long count_ = 0;
};

}  // namespace rt::dw

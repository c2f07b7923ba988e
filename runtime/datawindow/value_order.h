// The order in which the DataWindow sorts values: by SetSort and for the
// headings of a crosstab's columns.
#pragma once

#include "runtime/value.h"

namespace rt::dw {

// Negative, zero or positive as `a` sorts before, with or after `b`. A null
// sorts before every value; numbers compare by value across their types,
// texts by their bytes, a date with a date-time as that day at 00:00.
// Values of unrelated types sort by type, so that the order is total.
int CompareValues(const Value& a, const Value& b);

}  // namespace rt::dw

// The functions DataWindow expressions may call.
//
// Names are looked up without regard to letter case when an expression is
// parsed; the call then goes by FunctionId. if() and the aggregates need the
// evaluator (if() evaluates one branch, an aggregate evaluates its argument
// on many rows), every other function gets its evaluated arguments here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/datawindow/expression.h"
#include "runtime/value.h"

namespace rt::dw {

enum class FunctionId : uint8_t {
  If,
  IsNull,
  Describe,
  GetRow,
  CurrentRow,
  RowCount,
  Page,
  PageCount,
  Rgb,
  Mod,
  Abs,
  Round,
  Truncate,
  String,
  Number,
  Len,
  Mid,
  Left,
  Right,
  Trim,
  Upper,
  Lower,
  Today,
  Sum,
  Count,
  Avg,
  Max,
  Min,
};

struct FunctionInfo {
  std::string_view name;  // lower case
  FunctionId id;
  uint8_t min_args;
  uint8_t max_args;
  bool aggregate;  // takes "for all", "for crosstab", ...
};

// The function called `name` in any letter case, or nullptr.
const FunctionInfo* FindFunction(std::string_view name);

// The most arguments any function other than an aggregate takes.
inline constexpr int kMaxFunctionArgs = 3;

// Calls a function that is neither if() nor an aggregate with its evaluated
// `args` (their count already checked at parse time), for `row` of
// `context`.
Value CallFunction(FunctionId id, std::span<const Value> args, const ExpressionContext& context,
                   long row);

}  // namespace rt::dw

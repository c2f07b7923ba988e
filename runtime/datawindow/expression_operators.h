// What the binary operators of DataWindow expressions do to values.
//
// Arithmetic, comparison and three-valued logic are the runtime's own
// (runtime/operators.h); this layer adds what expressions do differently
// from scripts: "+" with one text operand turns a number operand into its
// text ('共 ' + pageCount() + ' 页' is "共 2 页"). Unary minus, not and
// conditions are the runtime's as they stand.
#pragma once

#include "runtime/datawindow/expression_tree.h"
#include "runtime/value.h"

namespace rt::dw {

// `a op b` for every binary operator. A null operand gives null, except
// where three-valued logic decides without it (false and null is false,
// true or null is true).
Value ApplyBinary(BinaryOp op, const Value& a, const Value& b);

}  // namespace rt::dw

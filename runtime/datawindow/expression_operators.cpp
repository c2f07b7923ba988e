/*
 * Maps each binary operator of the tree to the runtime function that performs it, with "+" alone
 * treated specially when a text meets a number.
 */
#include "runtime/datawindow/expression_operators.h"

#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace rt::dw {
namespace {

// "+" joins texts; a number on the other side joins as its ordinary text.
Value Plus(const Value& a, const Value& b) {
  bool a_text = a.type() == Type::String;
  bool b_text = b.type() == Type::String;
  // Chains group from the left, so the position of the text matters: "1 + 2 + ' x'" is "3 x", but
  // "'x ' + 1 + 2" is "x 12". Pairs other than text and number go to the runtime unchanged.
  if (a_text && !b_text && b.IsNumber()) return Add(a, String(b));
  if (b_text && !a_text && a.IsNumber()) return Add(String(a), b);
  return Add(a, b);
}

}  // namespace

Value ApplyBinary(BinaryOp op, const Value& a, const Value& b) {
  switch (op) {
    case BinaryOp::Add: return Plus(a, b);
    case BinaryOp::Subtract: return Subtract(a, b);
    case BinaryOp::Multiply: return Multiply(a, b);
    case BinaryOp::Divide: return Divide(a, b);
    case BinaryOp::Equal: return Eq(a, b);
    case BinaryOp::NotEqual: return Ne(a, b);
    case BinaryOp::Less: return Lt(a, b);
    case BinaryOp::LessEqual: return Le(a, b);
    case BinaryOp::Greater: return Gt(a, b);
    case BinaryOp::GreaterEqual: return Ge(a, b);
    case BinaryOp::And: return And(a, b);
    case BinaryOp::Or: return Or(a, b);
  }
  return Value();
}

}  // namespace rt::dw

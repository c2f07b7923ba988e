// Operators of the script language on Values.
//
// Null rules: an arithmetic or comparison operator with a null operand gives
// null (typed as the result would be, when that type is known); AND, OR and
// NOT follow three-valued logic; a condition holds only when IsTrue.
//
// Numbers promote along integer < long < decimal < real: the result has the
// wider operand's type. Integer and long results wrap at their widths. A
// division of two whole numbers (integer or long) gives an exact decimal, so
// that 7 / 2 is 3.5 and a zoom of 75 / 100 is 0.75; a division by zero is a
// run-time error. Operands the operator does not take (a text plus a number,
// a date compared with a text) are a run-time error as well.
//
// Every operator takes its operands already evaluated: a script that tests
// `form = X and gf_gnqxkz(code)` evaluates both sides before And.
#pragma once

#include "runtime/value.h"

namespace rt {

// The type of an arithmetic result on numbers of types `a` and `b`: the
// wider of the two (integer < long < decimal < real). Both must be number
// types.
Type PromotedType(Type a, Type b);

// a + b on numbers; on two texts, their concatenation.
Value Add(const Value& a, const Value& b);
// a - b on numbers.
Value Subtract(const Value& a, const Value& b);
// a * b on numbers.
Value Multiply(const Value& a, const Value& b);
// a / b on numbers; whole numbers divide exactly into a decimal.
Value Divide(const Value& a, const Value& b);
// -a on a number.
Value Negate(const Value& a);

// Comparisons give a boolean Value, or a null boolean when an operand is
// null. Numbers compare by value across their types (a real is taken as
// the decimal it stands for); texts compare exactly, letter case counting;
// a date compares with a date-time as that day at 00:00; booleans and
// blobs take only = and <>.
Value Eq(const Value& a, const Value& b);
Value Ne(const Value& a, const Value& b);
Value Lt(const Value& a, const Value& b);
Value Le(const Value& a, const Value& b);
Value Gt(const Value& a, const Value& b);
Value Ge(const Value& a, const Value& b);

// Three-valued logic on booleans: FALSE AND null is FALSE, TRUE AND null is
// null; TRUE OR null is TRUE, FALSE OR null is null; NOT null is null.
Value And(const Value& a, const Value& b);
Value Or(const Value& a, const Value& b);
Value Not(const Value& a);

// Whether a condition holds: true only for a non-null TRUE, so that a null
// condition takes the ELSE road. A non-null value that is not a boolean is
// a run-time error.
bool IsTrue(const Value& condition);

}  // namespace rt

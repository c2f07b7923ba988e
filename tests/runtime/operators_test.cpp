/*
 * Checks the arithmetic, comparison and logic operators on Values. The operators take Values and
 * return Values, so a comparison yields a Boolean that may be null, and IsTrue turns that into a
 * plain bool for branching. Results are matched by type and content. Operand types decide the
 * result type or raise an error, and nulls then pass through as nulls of that type.
 */
#include <gtest/gtest.h>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

using testing::Clock;
using testing::Day;
using testing::Dec;
using testing::Moment;

const Value kTrue(true);
const Value kFalse(false);
// A null that still carries the type Boolean, so comparisons and logic must return that type even
// when the answer is unknown.
const Value kUnknown = Value::Null(Type::Boolean);

struct Case {
  Value result;
  Value expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
  // A failure is reported at this line whichever table it came from, so the printed expected value
  // helps to find the row.
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << DebugString(c.expected);
}

// The wider operand sets the type, and integers wrap within it: 65536 * 65536 is 2^32, which
// leaves 0 in 32 bits. Division of whole numbers moves to Decimal, so 7 / 2 is 3.5. Negating
// Integer -32768 gives itself, because 32768 does not fit in 16 bits.
TEST(Arithmetic, PromotesAlongTheNumberWidths) {
  ExpectAll({
      {Add(Value::Integer(2), Value::Integer(3)), Value::Integer(5)},
      {Add(Value::Integer(32767), Value::Integer(1)), Value::Integer(-32768)},
      {Add(Value::Integer(2), Value(3)), Value::Long(5)},
      {Add(Value(2147483647), Value(1)), Value::Long(-2147483648LL)},
      {Add(Value(1), Dec("0.5")), Dec("1.5")},
      {Add(Dec("1.1"), Dec("2.2")), Dec("3.3")},
      {Add(Dec("-2.5"), Value(0)), Dec("-2.5")},
      {Add(Dec("10.0"), Dec("5.0")), Dec("15")},
      {Add(Dec("0.5"), Value(0.25)), Value(0.75)},
      {Subtract(Value::Integer(-32768), Value::Integer(1)), Value::Integer(32767)},
      {Multiply(Value(65536), Value(65536)), Value::Long(0)},
      {Multiply(Dec("0.1"), Value(3)), Dec("0.3")},
      {Divide(Value(7), Value(2)), Dec("3.5")},
      {Divide(Value(75), Value(100)), Dec("0.75")},
      {Divide(Value(1.0), Value(4)), Value(0.25)},
      {Negate(Value::Integer(-32768)), Value::Integer(-32768)},
      {Negate(Dec("2.5")), Dec("-2.5")},
      {Add(Value("abc"), Value("护理")), Value("abc护理")},
  });
}

// The null has the type a real result would have had, so dividing a Long by a null gives a null
// Decimal. A null dividend over zero is null too, not a division error. An untyped Value() takes
// its type from the other operand.
TEST(Arithmetic, NullOperandsGiveNullOfTheResultType) {
  ExpectAll({
      {Add(Value("abc"), Value::Null(Type::String)), Value::Null(Type::String)},
      {Add(Value("abc"), Value()), Value::Null(Type::String)},
      {Add(Value(1), Value()), Value::Null(Type::Long)},
      {Add(Dec("1"), Value::Null(Type::Integer)), Value::Null(Type::Decimal)},
      {Divide(Value(1), Value::Null(Type::Long)), Value::Null(Type::Decimal)},
      {Divide(Value(), Value(0)), Value::Null(Type::Decimal)},
      {Multiply(Value(), Value()), Value()},
      {Negate(Value::Null(Type::Real)), Value::Null(Type::Real)},
  });
}

TEST(Arithmetic, DivisionByZeroAndMismatchedOperandsAreRunTimeErrors) {
  auto kind = [](auto&& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.kind();
    }
    // No row below expects CallFailed, so an operation that throws nothing still fails its
    // comparison.
    return ErrorKind::CallFailed;
  };
  EXPECT_EQ(kind([] { Divide(Value(1), Value(0)); }), ErrorKind::DivisionByZero);
  EXPECT_EQ(kind([] { Divide(Dec("1.5"), Dec("0.0")); }), ErrorKind::DivisionByZero);
  EXPECT_EQ(kind([] { Divide(Value(1.5), Value(0.0)); }), ErrorKind::DivisionByZero);
  EXPECT_EQ(kind([] { Add(Value("a"), Value(1)); }), ErrorKind::InvalidOperand);
  EXPECT_EQ(kind([] { Subtract(Value("a"), Value("b")); }), ErrorKind::InvalidOperand);
  EXPECT_EQ(kind([] { Add(Day(2024, 1, 1), Value(1)); }), ErrorKind::InvalidOperand);
  EXPECT_EQ(kind([] { Negate(Value("a")); }), ErrorKind::InvalidOperand);
  // Types are checked even when an operand is null: a null String plus a number is refused,
  // whereas an untyped null would be accepted.
  EXPECT_EQ(kind([] { Add(Value::Null(Type::String), Value(1)); }), ErrorKind::InvalidOperand);
}

// Numbers compare across types, and a floating 1.1 equals the Decimal 1.1 although binary cannot
// hold it exactly. Strings respect case and trailing blanks. A date compared with a moment stands
// for its midnight, so one second past midnight is already later.
TEST(Comparison, ComparesByValueAndExactly) {
  ExpectAll({
      {Lt(Dec("90.9"), Value(91)), kTrue},
      {Lt(Dec("91.0"), Value(91)), kFalse},
      {Eq(Value(91.0), Dec("91")), kTrue},
      {Eq(Value(1.1), Dec("1.1")), kTrue},
      {Gt(Dec("1.1"), Value(1)), kTrue},
      {Eq(Value::Integer(3), Value(3)), kTrue},
      {Eq(Value("abc"), Value("abc")), kTrue},
      {Eq(Value("abc"), Value("ABC")), kFalse},
      {Eq(Value("abc "), Value("abc")), kFalse},
      {Lt(Value("ab"), Value("abc")), kTrue},
      {Ne(Value("a"), Value("b")), kTrue},
      // Equal moments pass both "not later" and "not earlier".
      {Le(Moment(2024, 3, 5, 9, 45), Moment(2024, 3, 5, 9, 45)), kTrue},
      {Ge(Moment(2024, 3, 5, 9, 45), Moment(2024, 3, 5, 9, 45)), kTrue},
      {Gt(Moment(2024, 3, 5, 9, 45, 0, 1), Moment(2024, 3, 5, 9, 45)), kTrue},
      {Eq(Day(2024, 3, 5), Moment(2024, 3, 5)), kTrue},
      {Lt(Day(2024, 3, 5), Moment(2024, 3, 5, 0, 0, 1)), kTrue},
      {Lt(Clock(9, 0, 0), Clock(10, 0, 0)), kTrue},
      {Eq(kTrue, kTrue), kTrue},
      {Ne(Value(Blob{1}), Value(Blob{2})), kTrue},
  });
}

// Two nulls are not equal here; the answer is unknown, so code that looks for nulls cannot rely on
// Eq.
TEST(Comparison, NullOperandsGiveNull) {
  ExpectAll({
      {Eq(Value(), Value()), kUnknown},
      {Eq(Value::Null(Type::String), Value("")), kUnknown},
      {Gt(Value::Null(Type::Decimal), Value(1)), kUnknown},
      {Le(Day(2024, 1, 1), Value::Null(Type::DateTime)), kUnknown},
      {Ne(Value(1), Value()), kUnknown},
  });
  EXPECT_THROW(Eq(Value("1"), Value(1)), RuntimeError);
  // Booleans can be tested for equality but have no order.
  EXPECT_THROW(Lt(kTrue, kFalse), RuntimeError);
  EXPECT_THROW(Eq(Day(2024, 1, 1), Clock(0, 0, 0)), RuntimeError);
  EXPECT_THROW(Eq(Value::Null(Type::String), Value(1)), RuntimeError);
}

// A null stays unknown only while it could change the answer: false and null is false, true or
// null is true. An untyped null behaves like a Boolean one.
TEST(Logic, FollowsThreeValuedTruthTables) {
  struct Row {
    Value a;
    Value b;
    Value a_and_b;
    Value a_or_b;
  };
  const Row rows[] = {
      {kTrue, kTrue, kTrue, kTrue},          {kTrue, kFalse, kFalse, kTrue},
      {kTrue, kUnknown, kUnknown, kTrue},    {kFalse, kFalse, kFalse, kFalse},
      {kFalse, kUnknown, kFalse, kUnknown},  {kUnknown, kUnknown, kUnknown, kUnknown},
      {Value(), kFalse, kFalse, kUnknown},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(And(r.a, r.b), r.a_and_b) << DebugString(r.a) << " and " << DebugString(r.b);
    // Repeats the row with the operands swapped, so a result that depended on which side holds the
    // null would show up.
    EXPECT_EQ(And(r.b, r.a), r.a_and_b) << DebugString(r.b) << " and " << DebugString(r.a);
    EXPECT_EQ(Or(r.a, r.b), r.a_or_b) << DebugString(r.a) << " or " << DebugString(r.b);
    EXPECT_EQ(Or(r.b, r.a), r.a_or_b) << DebugString(r.b) << " or " << DebugString(r.a);
  }
  EXPECT_EQ(Not(kTrue), kFalse);
  EXPECT_EQ(Not(kUnknown), kUnknown);
  // A number is not taken as a truth value, and neither is the text TRUE on the next line.
  EXPECT_THROW(And(kTrue, Value(1)), RuntimeError);
  EXPECT_THROW(Not(Value("TRUE")), RuntimeError);
}

TEST(Logic, ANullConditionTakesTheElseRoad) {
  EXPECT_TRUE(IsTrue(kTrue));
  EXPECT_FALSE(IsTrue(kFalse));
  EXPECT_FALSE(IsTrue(kUnknown));
  EXPECT_FALSE(IsTrue(Value()));
  // A clause that meets an empty value does not hold, and neither does its
  // negation.
  const Value level = Value::Null(Type::Decimal);
  EXPECT_FALSE(IsTrue(Gt(level, Value(1))));
  // Not of null is still null, so both tests are false. Replacing IsTrue(Not(x)) with !IsTrue(x)
  // would therefore change the branch taken when x is null.
  EXPECT_FALSE(IsTrue(Not(Gt(level, Value(1)))));
  EXPECT_THROW(IsTrue(Value(1)), RuntimeError);
}

}  // namespace
}  // namespace rt

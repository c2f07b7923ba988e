/*
 * Checks the numeric and date functions that work on Values. Table rows pair a computed result
 * with the expected Value, and equality covers the type as well as the number, so a right number
 * in the wrong type fails. Null arguments give a null of the result type, while arguments of the
 * wrong kind throw RuntimeError.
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

// The using lines above refer to rt::testing, which hides gtest's own testing namespace inside rt.
struct Case {
  Value result;
  Value expected;
};

TEST(NumberFunctions, KeepTheirTypesAndExactness) {
  // The calls run while the table is built, so an exception from one row ends the test before any
  // row is compared.
  const Case cases[] = {
      {Abs(Value::Integer(-5)), Value::Integer(5)},
      {Abs(Dec("-2.5")), Dec("2.5")},
      {Abs(Value(-1.5)), Value(1.5)},
      {Round(Dec("2.45"), Value(1)), Dec("2.5")},
      {Round(Dec("-2.5"), Value(0)), Dec("-3")},
      {Round(Value(7), Value(0)), Dec("7")},
      {Round(Value(2.675), Value(2)), Value(2.68)},
      {Round(Value(1250), Value(-2)), Dec("1300")},
      {Truncate(Dec("-2.79"), Value(1)), Dec("-2.7")},
      {Int(Dec("-2.5")), Dec("-3")},
      {Int(Value(2.5)), Value(2.0)},
      {Int(Value::Integer(4)), Value::Integer(4)},
      {Mod(Value(7), Value(3)), Value::Long(1)},
      {Mod(Value(-7), Value(3)), Value::Long(-1)},
      {Mod(Dec("0.3"), Dec("0.1")), Dec("0")},
      {Mod(Dec("7.5"), Value(2)), Dec("1.5")},
      {Mod(Dec("-7.5"), Value(2)), Dec("-1.5")},
      {Mod(Dec("1"), Dec("0.333333333333333333")), Dec("0.000000000000000001")},
      {Mod(Value(7.5), Value(2)), Value(1.5)},
      {Max(Value::Integer(3), Dec("2.5")), Dec("3")},
      {Min(Value(1.5), Value(2)), Value(1.5)},
      {Max(Value(1), Value()), Value::Null(Type::Long)},
      {Sign(Dec("-0.1")), Value::Integer(-1)},
      {Sign(Value(0)), Value::Integer(0)},
      {Sign(Value(3.0)), Value::Integer(1)},
      {Sign(Value::Null(Type::Decimal)), Value::Null(Type::Integer)},
      {Round(Value::Null(Type::Decimal), Value(1)), Value::Null(Type::Decimal)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << DebugString(c.expected);
  EXPECT_THROW(Mod(Value(1), Value(0)), RuntimeError);
  EXPECT_THROW(Mod(Dec("1.5"), Dec("0")), RuntimeError);
  EXPECT_THROW(Abs(Value("x")), RuntimeError);
}

// Day counts ignore the time of day: 1 January to 1 March 2024 is 31 + 29 = 60, even from 23:00.
// From 00:00:01.9 back to midnight is -1.9 seconds and gives -1, not -2. Day with three ints
// builds a date, while Day with a Value reads its day of the month.
TEST(DateFunctions, CountDaysAndSeconds) {
  const Case cases[] = {
      {RelativeDate(Day(2024, 2, 28), Value(2)), Day(2024, 3, 1)},
      {RelativeDate(Day(2024, 1, 1), Value(-1)), Day(2023, 12, 31)},
      {RelativeDate(Moment(2024, 1, 1, 9), Value(1)), Day(2024, 1, 2)},
      {DaysAfter(Day(2024, 1, 1), Day(2024, 3, 1)), Value::Long(60)},
      {DaysAfter(Moment(2024, 3, 1, 23), Day(2024, 1, 1)), Value::Long(-60)},
      {SecondsAfter(Clock(9, 0, 0), Clock(9, 15, 30)), Value::Long(930)},
      {SecondsAfter(Moment(2024, 3, 5, 23, 59, 59), Moment(2024, 3, 6, 0, 0, 1)), Value::Long(2)},
      {SecondsAfter(Moment(2024, 3, 5, 0, 0, 1, 900000), Moment(2024, 3, 5)), Value::Long(-1)},
      {Year(Moment(2024, 3, 5, 21, 7, 9)), Value::Integer(2024)},
      {Month(Day(2024, 3, 5)), Value::Integer(3)},
      {Day(Day(2024, 3, 5)), Value::Integer(5)},
      {Hour(Moment(2024, 3, 5, 21, 7, 9)), Value::Integer(21)},
      {Minute(Clock(21, 7, 9)), Value::Integer(7)},
      {Second(Clock(21, 7, 9)), Value::Integer(9)},
      {DayNumber(Day(2024, 3, 3)), Value::Integer(1)},
      {Year(Value::Null(Type::Date)), Value::Null(Type::Integer)},
      {RelativeDate(Day(2024, 1, 1), Value()), Value::Null(Type::Date)},
      {SecondsAfter(Value(), Clock(1, 0, 0)), Value::Null(Type::Long)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << DebugString(c.expected);
  EXPECT_THROW(Year(Clock(1, 0, 0)), RuntimeError);
  EXPECT_THROW(Hour(Day(2024, 1, 1)), RuntimeError);
  // A time of day and a full moment cannot be mixed, since the first has no date to count from.
  EXPECT_THROW(SecondsAfter(Clock(1, 0, 0), Moment(2024, 1, 1)), RuntimeError);
}

TEST(DateFunctions, TodayAndNowReadTheWorkstationClock) {
  const Value before = Today();
  const Value today = Today();
  const Value after = Today();
  ASSERT_EQ(today.type(), Type::Date);
  // The date may change at midnight between calls, so today is only required to lie between its
  // neighbours. A null would fail as well, because IsTrue is false for it.
  EXPECT_TRUE(IsTrue(Le(before, today)) && IsTrue(Le(today, after)));
  const Value now = Now();
  ASSERT_EQ(now.type(), Type::Time);
  EXPECT_FALSE(now.IsNull());
}

}  // namespace
}  // namespace rt

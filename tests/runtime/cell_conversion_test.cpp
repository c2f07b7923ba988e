/*
 * Checks how runtime values turn into database cells and back. ToCell picks the cell's form from
 * the value's type, while FromCell has to be told the target type, because a cell keeps less than
 * the value did. The round trip at the end ties the two together by passing each value's own type
 * back in.
 */
#include <gtest/gtest.h>

#include "runtime/cell_conversion.h"
#include "runtime/runtime_error.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

using sqldb::Cell;
using testing::Clock;
using testing::Day;
using testing::Dec;
using testing::Moment;

TEST(ToCell, BindsEachTypeInTheDatabasesForm) {
  struct Case {
    Value value;
    Cell expected;
  };
  // A decimal without a fraction is bound as an integer and any other as a real, and an empty
  // string becomes null. Dates are Julian day numbers, which start at noon: midnight of 2000-01-01
  // is 2451544.5 and noon is 2451545.0. A time alone is placed on 1900-01-01, so 12:00 gives
  // 2415021.0.
  const Case cases[] = {
      {Value(), Cell::Null()},
      {Value::Null(Type::Decimal), Cell::Null()},
      {Value(true), Cell::Int(1)},
      {Value(false), Cell::Int(0)},
      {Value::Integer(-13825), Cell::Int(-13825)},
      {Value(42), Cell::Int(42)},
      {Dec("91"), Cell::Int(91)},
      {Dec("1.1"), Cell::Real(1.1)},
      {Dec("-2.5"), Cell::Real(-2.5)},
      {Value(0.75), Cell::Real(0.75)},
      {Value("护理"), Cell::Text("护理")},
      {Value(""), Cell::Null()},
      {Day(2000, 1, 1), Cell::Date(2451544.5)},
      {Moment(2000, 1, 1, 12), Cell::Date(2451545.0)},
      {Clock(12, 0, 0), Cell::Date(2415021.0)},
      {Value(Blob{1, 2}), Cell::Blob({1, 2})},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCell(c.value).v, c.expected.v) << DebugString(c.value);
}

TEST(FromCell, TakesTheTargetsType) {
  struct Case {
    Cell cell;
    Type type;
    Value expected;
  };
  // Nulls take the target's type. 2451545.25 is a quarter day past noon, hence 18:00. A fraction
  // is rounded, 2.5 to 3, while whole numbers too large for the target wrap: 40000 - 65536 =
  // -25536, and 1 << 40 has 32 zero low bits, so Long gets 0. Any moves to Decimal instead of
  // wrapping.
  const Case cases[] = {
      {Cell::Null(), Type::String, Value::Null(Type::String)},
      {Cell::Null(), Type::DateTime, Value::Null(Type::DateTime)},
      {Cell::Real(2451545.0), Type::DateTime, Moment(2000, 1, 1, 12)},
      {Cell::Real(2451545.0), Type::Date, Day(2000, 1, 1)},
      {Cell::Real(2451545.25), Type::Time, Clock(18, 0, 0)},
      {Cell::Int(2451545), Type::DateTime, Moment(2000, 1, 1, 12)},
      {Cell::Date(2451545.25), Type::DateTime, Moment(2000, 1, 1, 18)},
      {Cell::Date(2451545.25), Type::Date, Day(2000, 1, 1)},
      {Cell::Real(1.1), Type::Decimal, Dec("1.1")},
      {Cell::Real(2.5), Type::Long, Value::Long(3)},
      {Cell::Int(40000), Type::Integer, Value::Integer(-25536)},
      {Cell::Int(1LL << 40), Type::Long, Value::Long(0)},
      {Cell::Text("12"), Type::Long, Value::Long(12)},
      {Cell::Text("x"), Type::Decimal, Dec("0")},
      {Cell::Text("92.5"), Type::Decimal, Dec("92.5")},
      {Cell::Text("2024-03-05"), Type::DateTime, Moment(2024, 3, 5)},
      {Cell::Int(7), Type::String, Value("7")},
      {Cell::Real(92.5), Type::String, Value("92.5")},
      {Cell::Int(1), Type::Boolean, Value(true)},
      {Cell::Int(0), Type::Boolean, Value(false)},
      {Cell::Int(7), Type::Any, Value(7)},
      {Cell::Int(1LL << 40), Type::Any, Value(Decimal(1LL << 40))},
      {Cell::Real(0.5), Type::Any, Value(0.5)},
      {Cell::Text("a"), Type::Any, Value("a")},
      {Cell::Blob({9}), Type::Blob, Value(Blob{9})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromCell(c.cell, c.type), c.expected) << DebugString(c.expected);
  }
  // Text that is no number reads as 0, but a blob has no number or date form at all and throws.
  EXPECT_THROW(FromCell(Cell::Blob({9}), Type::Long), RuntimeError);
  EXPECT_THROW(FromCell(Cell::Blob({9}), Type::Date), RuntimeError);
}

TEST(CellRoundTrip, GivesBackEveryValueOfItsType) {
  // The empty string is left out because it comes back as null. Near the year 9999 a double holds
  // a Julian day in steps of about 80 microseconds, so 23:59:59 survives only if reading rounds to
  // the nearest fine unit.
  const Value values[] = {
      Value::Integer(-32768), Value(2147483647), Dec("-12.5"), Dec("0.1"),
      Value(1e-3),            Value("发 生 者"),  Day(1900, 1, 1), Moment(2024, 3, 5, 21, 7, 9),
      Moment(9999, 12, 31, 23, 59, 59), Clock(23, 59, 59), Value(true),
  };
  for (const Value& v : values) EXPECT_EQ(FromCell(ToCell(v), v.type()), v) << DebugString(v);
}

}  // namespace
}  // namespace rt

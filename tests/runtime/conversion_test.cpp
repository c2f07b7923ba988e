/*
 * Checks the conversion functions of the runtime: values to text with and without a mask, text to
 * numbers and dates, and the conversion made by an assignment. Most groups are tables of input and
 * expected value run through one loop. Three outcomes recur: text that is no number gives zero,
 * text that is no date gives a null of the target type, and a kind of value that cannot be
 * converted throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

using testing::Clock;
using testing::Day;
using testing::Moment;

// Both sides are full values, so a case also pins the type of the result, including the type of a
// null.
struct ConversionCase {
  Value input;
  Value expected;
};

// The parameter type picks the overload with one argument where a function such as String or
// ToDate has several.
void ExpectAll(Value (*convert)(const Value&), const std::vector<ConversionCase>& cases) {
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(convert(c.input), c.expected) << DebugString(c.input);
  }
}

TEST(StringOf, WritesPlainDigitsThatReadBack) {
  // Trailing zeros of a decimal are dropped. 0.1 + 0.2 is slightly more than 0.3 in binary, so a
  // real is written with fewer digits than it holds. The fraction of a second appears only when it
  // is not zero, and then as six digits: 500 microseconds give .000500.
  ExpectAll(String, {
                        {testing::Dec("5.0"), Value("5")},
                        {testing::Dec("-2.5"), Value("-2.5")},
                        {testing::Dec("0"), Value("0")},
                        {Value(1024), Value("1024")},
                        {Value::Integer(-13825), Value("-13825")},
                        {Value(92.5), Value("92.5")},
                        {Value(0.1 + 0.2), Value("0.3")},
                        {Value(1e-9), Value("1e-09")},
                        {Value("text"), Value("text")},
                        {Value(true), Value("true")},
                        {Day(2024, 3, 5), Value("2024-03-05")},
                        {Moment(2024, 3, 5, 21, 7, 9), Value("2024-03-05 21:07:09")},
                        {Moment(2024, 3, 5, 21, 7, 9, 500), Value("2024-03-05 21:07:09.000500")},
                        {Clock(8, 0, 5), Value("08:00:05")},
                        {Value(), Value::Null(Type::String)},
                        {Value::Null(Type::Long), Value::Null(Type::String)},
                    });
  // The text of a decimal reads back as the same decimal.
  for (const char* text : {"12.5", "-0.000000000000000001", "9999999999999999999999999999"}) {
    // 28 digits or 18 decimal places are more than a double can carry, so a detour through one
    // would show here. The helper is written as testing::Dec because Dec alone is the function
    // under test.
    EXPECT_EQ(Dec(String(testing::Dec(text))), testing::Dec(text)) << text;
  }
}

struct MaskCase {
  Value value;
  const char* mask;
  const char* expected;
};

TEST(StringWithFormat, AppliesThePlatformsMasks) {
  const Value moment = Moment(2024, 3, 5, 21, 7, 9);
  // "mm" is the month unless it follows the hours: "mmddhhmmss" gives 03 05 21 07 09. Digits in a
  // date mask are literal, so "yyyy-01-01" gives the first day of the year. In number masks "0"
  // forces a digit and "#" does not, so 0 under "#" is empty. Halves round away from zero, 10.05
  // to 10.1 and -10.05 to -10.1. Text ignores the mask.
  const MaskCase cases[] = {
      {moment, "yyyy-mm-dd", "2024-03-05"},
      {moment, "yyyy-mm-dd hh:mm", "2024-03-05 21:07"},
      {moment, "yyyy-mm", "2024-03"},
      {moment, "yyyy-01-01", "2024-01-01"},
      {moment, "yyyy", "2024"},
      {moment, "mmddhhmmss", "0305210709"},
      {moment, "yyyymmdd", "20240305"},
      {moment, "yyyy年mm月dd日", "2024年03月05日"},
      {moment, "hh:mm:ss", "21:07:09"},
      {moment, "yyyy-mm-dd    hh:mm", "2024-03-05    21:07"},
      {moment, "[general]", "2024-03-05 21:07:09"},
      {Moment(1900, 1, 1), "yyyymmdd", "19000101"},
      {Day(2024, 3, 5), "yyyy-mm-dd hh:mm", "2024-03-05 00:00"},
      {Day(2024, 3, 5), "[General]", "2024-03-05"},
      {Clock(9, 5, 0), "hh:mm", "09:05"},
      {Value(10), "0.0", "10.0"},
      {testing::Dec("10.05"), "0.0", "10.1"},
      {testing::Dec("-10.05"), "0.0", "-10.1"},
      {testing::Dec("1234.5"), "#,##0.00", "1,234.50"},
      {testing::Dec("1234567"), "#,##0", "1,234,567"},
      {testing::Dec("0.5"), "#,##0.00", "0.50"},
      {Value(5), "#分", "5分"},
      {Value(20), "##分", "20分"},
      {Value(100), "###分", "100分"},
      {Value(7), "#", "7"},
      {Value(7), "0000", "0007"},
      {Value(0), "#", ""},
      {Value(0), "0", "0"},
      {testing::Dec("2.5"), "[general]", "2.5"},
      {testing::Dec("1.25"), "0.0#", "1.25"},
      {testing::Dec("1.2"), "0.0#", "1.2"},
      {Value(92.5), "0.0", "92.5"},
      {Value("text"), "0.0", "text"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(String(c.value, Value(c.mask)), Value(c.expected))
        << DebugString(c.value) << " with " << c.mask;
  }
  // A null on either side, value or mask, gives a null string rather than unformatted text.
  EXPECT_EQ(String(Value::Null(Type::Date), Value("yyyy")), Value::Null(Type::String));
  EXPECT_EQ(String(moment, Value::Null(Type::String)), Value::Null(Type::String));
}

TEST(WholeNumbers, TextThatIsNoNumberGivesZero) {
  // Fractions are cut off toward zero, -3.9 to -3. Results outside 16 bits wrap: 40000 - 65536 =
  // -25536, and 0xC9FF is 51711, which gives -13825.
  ExpectAll(Integer, {
                         {Value("!"), Value::Integer(0)},
                         {Value(""), Value::Integer(0)},
                         {Value("x"), Value::Integer(0)},
                         {Value("12"), Value::Integer(12)},
                         {Value(" 3.5"), Value::Integer(3)},
                         {Value("-1"), Value::Integer(-1)},
                         {Value("-3.9"), Value::Integer(-3)},
                         {Value("40000"), Value::Integer(-25536)},
                         {testing::Dec("2.7"), Value::Integer(2)},
                         {Value(-2.7), Value::Integer(-2)},
                         {Value(0xC9FF), Value::Integer(-13825)},
                         {Value(), Value::Null(Type::Integer)},
                     });
  // "12a" gives 0, not 12: the whole text has to be a number. 2147483648 is one past the largest
  // Long and wraps to the smallest.
  ExpectAll(Long, {
                      {Value("12a"), Value::Long(0)},
                      {Value("2147483648"), Value::Long(-2147483648LL)},
                      {Value(42.9), Value::Long(42)},
                      {Value::Null(Type::String), Value::Null(Type::Long)},
                  });
  // Zero is the answer for unreadable text only; a boolean or a date is the wrong kind of argument
  // and throws.
  EXPECT_THROW(Integer(Value(true)), RuntimeError);
  EXPECT_THROW(Long(Day(2024, 1, 1)), RuntimeError);
}

TEST(DecimalsAndReals, ReadTextExactly) {
  // The real 1.1 becomes the decimal 1.1, not the long binary fraction behind it. A word such as
  // "ESC" counts as zero, so a caller cannot tell it from a typed 0 by the result.
  ExpectAll(Dec, {
                     {Value("92.5"), testing::Dec("92.5")},
                     {Value("ESC"), testing::Dec("0")},
                     {Value(" 3 "), testing::Dec("3")},
                     {Value::Null(Type::String), Value::Null(Type::Decimal)},
                     {Value(1.1), testing::Dec("1.1")},
                     {Value::Integer(7), testing::Dec("7")},
                 });
  ExpectAll(Real, {
                      {Value("0.75"), Value(0.75)},
                      {Value("x"), Value(0.0)},
                      {testing::Dec("1.1"), Value(1.1)},
                      {Value(), Value::Null(Type::Real)},
                  });
  EXPECT_EQ(Double(Value(3)), Value(3.0));
  EXPECT_THROW(Dec(Clock(1, 0, 0)), RuntimeError);
}

TEST(DatesFromText, ReadWhatTheDateWindowAnswers) {
  // Dashes, slashes, dots or no separator are accepted, but not two kinds in one date. A time
  // after the date is dropped, while any other trailing text makes the result null. So does a day
  // that does not exist, such as 2024-02-30: it does not roll over into March.
  ExpectAll(ToDate, {
                        {Value("2024-03-05"), Day(2024, 3, 5)},
                        {Value(" 2024/3/5 "), Day(2024, 3, 5)},
                        {Value("2024.03.05"), Day(2024, 3, 5)},
                        {Value("20240305"), Day(2024, 3, 5)},
                        {Value("2024-03-05 21:07:09"), Day(2024, 3, 5)},
                        {Value("2024-02-30"), Value::Null(Type::Date)},
                        {Value("2024-13-01"), Value::Null(Type::Date)},
                        {Value(""), Value::Null(Type::Date)},
                        {Value("x"), Value::Null(Type::Date)},
                        {Value("2024-03-05x"), Value::Null(Type::Date)},
                        {Value("2024-03/05"), Value::Null(Type::Date)},
                        {Moment(2024, 3, 5, 21, 7), Day(2024, 3, 5)},
                        {Value::Null(Type::String), Value::Null(Type::Date)},
                    });
  // A missing time means midnight, and .25 of a second is 250000 microseconds. A bad time makes
  // the whole result null instead of falling back to the date.
  ExpectAll(ToDateTime, {
                            {Value("2024-03-05 21:07"), Moment(2024, 3, 5, 21, 7)},
                            {Value("2024-03-05T21:07:09.25"), Moment(2024, 3, 5, 21, 7, 9, 250000)},
                            {Value("2024-03-05"), Moment(2024, 3, 5)},
                            {Day(2024, 3, 5), Moment(2024, 3, 5)},
                            {Value("2024-03-05 25:00"), Value::Null(Type::DateTime)},
                        });
  // Text holding a date and a time gives up its time part. Minute 60 is null and does not carry
  // into the next hour.
  ExpectAll(ToTime, {
                        {Value("21:07"), Clock(21, 7, 0)},
                        {Value("9:05:30"), Clock(9, 5, 30)},
                        {Value("2024-03-05 21:07:09"), Clock(21, 7, 9)},
                        {Value("21:60"), Value::Null(Type::Time)},
                    });
  EXPECT_THROW(ToDate(Value(5)), RuntimeError);
}

TEST(DatesFromParts, ExistOnlyForRealDays) {
  // 2024 is a leap year and 2023 is not. Parts that are null or out of range, even a month of
  // 99999, give null without an error.
  EXPECT_EQ(ToDate(Value(2024), Value(2), Value(29)), Day(2024, 2, 29));
  EXPECT_EQ(ToDate(Value(2023), Value(2), Value(29)), Value::Null(Type::Date));
  EXPECT_EQ(ToDate(Value(2023), Value(), Value(1)), Value::Null(Type::Date));
  EXPECT_EQ(ToDate(Value(2023), Value(99999), Value(1)), Value::Null(Type::Date));
  EXPECT_EQ(ToTime(Value(23), Value(59), Value(59)), Clock(23, 59, 59));
  EXPECT_EQ(ToTime(Value(24), Value(0), Value(0)), Value::Null(Type::Time));
  EXPECT_EQ(ToDateTime(Day(2024, 3, 5), Clock(9, 45, 0)), Moment(2024, 3, 5, 9, 45));
  // One null half makes the whole null; a missing time is not taken as midnight here, unlike in
  // text that holds just a date.
  EXPECT_EQ(ToDateTime(Day(2024, 3, 5), Value::Null(Type::Time)), Value::Null(Type::DateTime));
}

struct AssignCase {
  Type type;
  Value input;
  Value expected;
};

// Assigning differs from calling Long or Integer: it rounds halves away from zero, 2.5 to 3 and
// -2.5 to -3, where those functions cut the fraction off. Wrapping is the same, so 32768 becomes
// -32768 as an Integer. A null changes to a null of the target type, and Any leaves the value as
// it is.
TEST(ConvertTo, ConvertsAsAnAssignmentDoes) {
  const AssignCase cases[] = {
      {Type::Long, testing::Dec("2.5"), Value::Long(3)},
      {Type::Long, testing::Dec("-2.5"), Value::Long(-3)},
      {Type::Integer, Value(2.4), Value::Integer(2)},
      {Type::Integer, Value(32768), Value::Integer(-32768)},
      {Type::Long, Value("7"), Value::Long(7)},
      {Type::Long, Value("x"), Value::Long(0)},
      {Type::Decimal, Value(1.1), testing::Dec("1.1")},
      {Type::Decimal, Value("92.5"), testing::Dec("92.5")},
      {Type::Real, Value(3), Value(3.0)},
      {Type::String, Value(12), Value("12")},
      {Type::String, Day(2024, 3, 5), Value("2024-03-05")},
      {Type::Date, Moment(2024, 3, 5, 9), Day(2024, 3, 5)},
      {Type::DateTime, Day(2024, 3, 5), Moment(2024, 3, 5)},
      {Type::DateTime, Value("2024-03-05"), Moment(2024, 3, 5)},
      {Type::Time, Moment(2024, 3, 5, 9), Clock(9, 0, 0)},
      {Type::Blob, Value("ab"), Value(Blob{'a', 'b'})},
      {Type::Long, Value(), Value::Null(Type::Long)},
      {Type::Date, Value::Null(Type::String), Value::Null(Type::Date)},
      {Type::Any, Value(5), Value(5)},
  };
  for (const AssignCase& c : cases) {
    EXPECT_EQ(ConvertTo(c.type, c.input), c.expected)
        << DebugString(c.input) << " to " << TypeName(c.type);
  }
  EXPECT_THROW(ConvertTo(Type::Long, Value(Blob{1})), RuntimeError);
  // A number is no boolean in an assignment, although FromCell does read an integer cell as one.
  EXPECT_THROW(ConvertTo(Type::Boolean, Value(1)), RuntimeError);
  EXPECT_THROW(ConvertTo(Type::Date, Value(1)), RuntimeError);
  // A time carries no day, so it cannot become a date, while a DateTime can give either part.
  EXPECT_THROW(ConvertTo(Type::Date, Clock(1, 0, 0)), RuntimeError);
}

TEST(NullAndTests, AnswerForEveryKindOfValue) {
  Value text("a");
  // SetNull clears the value but keeps its type, so a string variable stays a string. A value
  // without a type stays without one.
  SetNull(text);
  EXPECT_EQ(text, Value::Null(Type::String));
  Value untyped;
  SetNull(untyped);
  EXPECT_EQ(untyped, Value());
  EXPECT_TRUE(IsNull(Value::Null(Type::Date)));
  // An empty string is not null here, even though ToCell binds it to the database as null.
  EXPECT_FALSE(IsNull(Value("")));
  EXPECT_TRUE(IsNumber(Value(" 3.5")));
  EXPECT_TRUE(IsNumber(Value(1.5)));
  EXPECT_FALSE(IsNumber(Value("x")));
  EXPECT_FALSE(IsNumber(Value("")));
  // Null and empty text count as no number, so a caller need not test for them first.
  EXPECT_FALSE(IsNumber(Value::Null(Type::Long)));
  EXPECT_TRUE(IsDate(Value("2024-02-29")));
  EXPECT_FALSE(IsDate(Value("2023-02-29")));
  EXPECT_TRUE(IsDate(Day(2024, 1, 1)));
  // The number 5 is answered with false, where ToDate throws for it, so IsDate can be asked before
  // converting.
  EXPECT_FALSE(IsDate(Value(5)));
}

}  // namespace
}  // namespace rt

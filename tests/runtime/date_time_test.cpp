/*
 * Checks dates, times, Julian conversion and the identity of Values at their edges. Date::FromYmd
 * and Time::FromHms return optionals that are empty for impossible input; the tests inspect them,
 * or dereference them where the input is known to be real. At joins the two into a DateTime for
 * the Julian tests, which go to a double and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/runtime_error.h"
#include "runtime/value.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

struct YmdCase {
  int year;
  int month;
  int day;
  bool valid;
};

// Years run from 1 to 9999. 1900 has no 29 February because a century year is a leap year only
// when 400 divides it, as it does 2000.
TEST(Date, ExistsOnlyForRealDays) {
  const YmdCase cases[] = {
      {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
      {2026, 2, 30, false}, {2026, 4, 31, false}, {2026, 12, 31, true}, {2026, 13, 1, false},
      {2026, 0, 1, false},  {2026, 1, 0, false},  {0, 1, 1, false},     {1, 1, 1, true},
      {9999, 12, 31, true}, {10000, 1, 1, false},
  };
  for (const YmdCase& c : cases) {
    std::optional<Date> d = Date::FromYmd(c.year, c.month, c.day);
    ASSERT_EQ(d.has_value(), c.valid) << c.year << "-" << c.month << "-" << c.day;
    if (d) {
      EXPECT_EQ(d->Year(), c.year);
      EXPECT_EQ(d->Month(), c.month);
      EXPECT_EQ(d->Day(), c.day);
    }
  }
}

TEST(Date, CountsDaysFromTheEpochAndKnowsTheWeekday) {
  EXPECT_EQ(Date::FromYmd(1970, 1, 1)->Days(), 0);
  EXPECT_EQ(Date::FromYmd(1969, 12, 31)->Days(), -1);
  // 2000 is a leap year, so 28 February to 1 March spans the 29th and gives 2, not 1.
  EXPECT_EQ(Date::FromYmd(2000, 3, 1)->Days() - Date::FromYmd(2000, 2, 28)->Days(), 2);
  EXPECT_EQ(Date::FromYmd(1970, 1, 1)->DayNumber(), 5);   // Thursday
  EXPECT_EQ(Date::FromYmd(2024, 3, 3)->DayNumber(), 1);   // Sunday
  EXPECT_EQ(Date::FromYmd(2024, 3, 9)->DayNumber(), 7);   // Saturday
  EXPECT_EQ(Date::FromYmd(1900, 1, 1)->DayNumber(), 2);   // Monday
  Date d = Date::FromYmd(2024, 12, 31)->AddDays(1);
  EXPECT_EQ(d, *Date::FromYmd(2025, 1, 1));
}

TEST(Time, ExistsOnlyForRealTimesOfDay) {
  EXPECT_TRUE(Time::FromHms(0, 0, 0));
  EXPECT_TRUE(Time::FromHms(23, 59, 59, 999'999));
  EXPECT_FALSE(Time::FromHms(24, 0, 0));
  EXPECT_FALSE(Time::FromHms(12, 60, 0));
  EXPECT_FALSE(Time::FromHms(12, 0, 60));
  EXPECT_FALSE(Time::FromHms(-1, 0, 0));
  // Microseconds stop at 999'999; a full million is refused rather than carried into the next
  // second.
  EXPECT_FALSE(Time::FromHms(12, 0, 0, 1'000'000));
  Time t = *Time::FromHms(21, 7, 9, 500);
  EXPECT_EQ(t.Hour(), 21);
  EXPECT_EQ(t.Minute(), 7);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.Microsecond(), 500);
}

// Dereferences both optionals unchecked, so callers must pass a real date and time.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int micro = 0) {
  return DateTime{*Date::FromYmd(y, mo, d), *Time::FromHms(h, mi, s, micro)};
}

// Julian days begin at noon, which is why midnight ends in .5 and noon is whole.
TEST(DateTimeJulian, FollowsTheDatabaseConvention) {
  EXPECT_EQ(At(2000, 1, 1, 12).ToJulian(), 2451545.0);
  EXPECT_EQ(At(2000, 1, 1).ToJulian(), 2451544.5);
  EXPECT_EQ(At(1970, 1, 1).ToJulian(), 2440587.5);
  EXPECT_EQ(DateTime::FromJulian(2451545.0), At(2000, 1, 1, 12));
  EXPECT_EQ(DateTime::FromJulian(2451544.5), At(2000, 1, 1));
}

// Near day 2.45 million a double steps by about 40 microseconds, so the moments here are whole
// milliseconds, which survive the trip.
TEST(DateTimeJulian, RoundTripsEveryMillisecondMoment) {
  const DateTime moments[] = {
      At(1900, 1, 1),
      At(2024, 3, 5, 21, 7, 9),
      At(2024, 2, 29, 23, 59, 59, 999'000),
      At(1, 1, 1, 0, 0, 1),
      At(9999, 12, 31, 23, 59, 59),
      At(1969, 12, 31, 23, 59, 59, 1000),
  };
  for (const DateTime& m : moments) {
    EXPECT_EQ(DateTime::FromJulian(m.ToJulian()), m) << m.ToJulian();
  }
}

TEST(DateTimeJulian, DayArithmeticLandsOnTheIntendedMoment) {
  // The server time plus 15 minutes, as SQL computes it with a fraction of
  // a day that has no exact binary form.
  double julian = At(2024, 3, 5, 9, 30).ToJulian() + 15.0 / (24 * 60);
  EXPECT_EQ(DateTime::FromJulian(julian), At(2024, 3, 5, 9, 45));
  EXPECT_THROW(DateTime::FromJulian(std::nan("")), RuntimeError);
}

TEST(ValueWidths, IntegersWrapAsTheirBitsDo) {
  // Integer keeps 16 bits: 0xC9FF is 51711, and 51711 - 65536 = -13825. Long keeps 32 in the same
  // way.
  EXPECT_EQ(Value::Integer(0xC9FF).AsInt(), -13825);
  EXPECT_EQ(Value::Integer(32767 + 1).AsInt(), -32768);
  EXPECT_EQ(Value::Integer(-32769).AsInt(), 32767);
  EXPECT_EQ(Value::Long(2147483647LL + 1).AsInt(), -2147483648LL);
  EXPECT_EQ(Value::Long(4294967296LL + 5).AsInt(), 5);
  EXPECT_EQ(Value::Integer(7).type(), Type::Integer);
  EXPECT_EQ(Value(7).type(), Type::Long);
}

TEST(ValueIdentity, ComparesTypeAndDatum) {
  // This equality treats two nulls of one type as equal, unlike the Eq operator, which answers
  // null. Type counts as well, so Integer 1 differs from Long 1.
  EXPECT_EQ(Value::Null(Type::String), Value::Null(Type::String));
  EXPECT_NE(Value::Null(Type::String), Value::Null(Type::Date));
  EXPECT_NE(Value::Integer(1), Value(1));
  EXPECT_EQ(Value(*Decimal::Parse("1.10")), Value(*Decimal::Parse("1.1")));
  EXPECT_EQ(DebugString(Value("a")), "'a'");
  EXPECT_EQ(DebugString(Value()), "null");
  EXPECT_EQ(DebugString(Value(At(2026, 1, 2, 3, 4, 5))), "2026-01-02 03:04:05");
  EXPECT_EQ(Value(2).ToDecimal(), Decimal(2));
  // ToDecimal does not parse text; a string yields nullopt even when it spells a number.
  EXPECT_EQ(Value("2").ToDecimal(), std::nullopt);
}

}  // namespace
}  // namespace rt

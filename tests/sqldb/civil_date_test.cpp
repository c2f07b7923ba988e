// Civil dates as counts of days, and the Julian day numbers the database
// stores for them: leap years, year and century boundaries, the first and
// last day of the calendar, and the epoch of the Julian day count.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sqldb/civil_date.h"
#include "sqldb/julian.h"

namespace sqldb {
namespace {

std::string Show(const CivilDate& date) {
  return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

// A date, its count of days from 1970-01-01 and the Julian day of its
// midnight, as stored.
struct DayCase {
  CivilDate date;
  int64_t days;
  double julian;
};

constexpr DayCase kDays[] = {
    {{-4713, 11, 24}, -2440588, -0.5},   // the day whose noon is Julian day 0
    {{1, 1, 1}, -719162, 1721425.5},     // the first day a stored date may hold
    {{1900, 1, 1}, -25567, 2415020.5},   // the system's empty date
    {{1900, 2, 28}, -25509, 2415078.5},  // 1900 is no leap year ...
    {{1900, 3, 1}, -25508, 2415079.5},
    {{1969, 12, 31}, -1, 2440586.5},
    {{1970, 1, 1}, 0, 2440587.5},
    {{2000, 1, 1}, 10957, 2451544.5},
    {{2000, 2, 29}, 11016, 2451603.5},  // ... 2000 is one
    {{2000, 3, 1}, 11017, 2451604.5},
    {{2023, 12, 31}, 19722, 2460309.5},
    {{2024, 1, 1}, 19723, 2460310.5},
    {{2024, 2, 29}, 19782, 2460369.5},
    {{2026, 12, 31}, 20818, 2461405.5},
    {{2100, 2, 28}, 47540, 2488127.5},  // 2100 is none
    {{2100, 3, 1}, 47541, 2488128.5},
    {{9999, 12, 31}, 2932896, 5373483.5},  // the last day a stored date may hold
};

TEST(CivilDateTest, DatesCountTheirDaysAndJulianDaysBothWays) {
  for (const DayCase& c : kDays) {
    EXPECT_EQ(DaysFromCivil(c.date), c.days) << Show(c.date);
    EXPECT_EQ(CivilFromDays(c.days), c.date) << c.days;
    EXPECT_EQ(kJulianOfUnixEpoch + static_cast<double>(c.days), c.julian) << Show(c.date);
    if (c.date.year >= 1) {
      EXPECT_EQ(ToJulian({c.date.year, c.date.month, c.date.day}), c.julian) << Show(c.date);
      std::optional<CivilTime> back = FromJulian(c.julian);
      ASSERT_TRUE(back) << Show(c.date);
      EXPECT_EQ(*back, (CivilTime{c.date.year, c.date.month, c.date.day})) << Show(c.date);
    }
  }
  EXPECT_EQ(ToJulian({2000, 1, 1, 12, 0, 0}), 2451545.0);  // the astronomers' J2000.0
}

// Every day of the calendar, year 1 to 9999, is followed by the next date:
// the last day of a month by the first of the next, the last day of a year
// by the first of the next.
TEST(CivilDateTest, EveryDayOfTheCalendarIsFollowedByTheNext) {
  CivilDate expected{1, 1, 1};
  for (int64_t days = DaysFromCivil({1, 1, 1}); days <= DaysFromCivil({9999, 12, 31}); ++days) {
    const CivilDate date = CivilFromDays(days);
    ASSERT_EQ(date, expected) << days;
    ASSERT_EQ(DaysFromCivil(date), days) << Show(date);
    if (++expected.day > DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  EXPECT_EQ(expected, (CivilDate{10000, 1, 1}));
}

TEST(CivilDateTest, LeapYearsAndTheDaysOfTheirMonths) {
  struct YearCase {
    int year;
    bool leap;
  };
  const YearCase years[] = {{1600, true}, {1700, false}, {1900, false}, {2000, true}, {2023, false},
                            {2024, true}, {2100, false}, {2400, true},  {1, false},    {4, true}};
  for (const YearCase& c : years) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(2023, month), month_days[month - 1]) << month;
  EXPECT_EQ(DaysInMonth(2024, 0), 0);
  EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

// A day past the month's last counts on into the next month.
TEST(CivilDateTest, ADayPastTheMonthsEndCountsOn) {
  EXPECT_EQ(DaysFromCivil({2023, 2, 29}), DaysFromCivil({2023, 3, 1}));
  EXPECT_EQ(DaysFromCivil({2024, 12, 32}), DaysFromCivil({2025, 1, 1}));
}

}  // namespace
}  // namespace sqldb

// Civil dates as counts of days: the one calendar arithmetic of the embedded
// database, the runtime's date values and the log-on library.
//
// Dates are of the proleptic Gregorian calendar (its rules carried back
// before 1582), counted in days from 1970-01-01, on the standard library's
// calendar types. The Julian day numbers of julian.h and the runtime's Date
// both count from here.
#pragma once

#include <cstdint>

namespace sqldb {

// A calendar day.
struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Julian day of 1970-01-01 00:00:00, where the count of days starts.
inline constexpr double kJulianOfUnixEpoch = 2440587.5;

// Days from 1970-01-01 to `date`, negative before it. The year must lie in
// -32767..32767, the month in 1..12 and the day in 1..31; a day past the
// month's last (2023-02-30) counts on into the next month.
int64_t DaysFromCivil(const CivilDate& date);

// The date `days` days after 1970-01-01 (before it for a negative count),
// for days within the years -32767..32767.
CivilDate CivilFromDays(int64_t days);

// True for a leap year: divisible by 4, but not by 100 unless by 400.
bool IsLeapYear(int year);

// Days in `month` of `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

}  // namespace sqldb

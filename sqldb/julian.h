// Julian day numbers: how the embedded database stores dates and times.
//
// A moment is the number of days since noon of 24 November 4714 BC in the
// proleptic Gregorian calendar, with the time of day as the fraction (so
// midnight is .5). The runtime, the log-on library and the database's SQL
// functions all convert through here, so they agree to the second.
#pragma once

#include <optional>

#include "sqldb/civil_date.h"

namespace sqldb {

// A civil moment, to the whole second.
struct CivilTime {
  int year = 1900;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Julian day of 1900-01-01 00:00:00, the system's empty date.
inline constexpr double kJulianOf1900 = 2415020.5;

// True when the fields name a real moment (2023-02-29 does not exist).
bool IsValidCivil(const CivilTime& t);

// The Julian day of a valid moment.
double ToJulian(const CivilTime& t);

// The moment of a Julian day, rounded to the nearest second (a day fraction
// such as 15/1440 is not exact in binary). nullopt for a day outside the
// years 1 to 9999 or a number that is no finite value.
std::optional<CivilTime> FromJulian(double julian);

// Rounds a Julian day to the nearest whole second, the precision of a date.
double RoundToSecond(double julian);

}  // namespace sqldb

#include "sqldb/julian.h"

#include <cmath>
#include <cstdint>

namespace sqldb {
namespace {

// Julian day of 1970-01-01 00:00:00.
constexpr double kUnixEpoch = 2440587.5;
constexpr int64_t kSecondsPerDay = 86400;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The civil date of a count of days from 1970-01-01.
void CivilFromDays(int64_t z, int* year, int* month, int* day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValidCivil(const CivilTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

double ToJulian(const CivilTime& t) {
  int64_t days = DaysFromCivil(t.year, t.month, t.day);
  int64_t seconds = t.hour * 3600 + t.minute * 60 + t.second;
  return kUnixEpoch + static_cast<double>(days) + static_cast<double>(seconds) / kSecondsPerDay;
}

std::optional<CivilTime> FromJulian(double julian) {
  if (!std::isfinite(julian)) return std::nullopt;
  double from_epoch = (julian - kUnixEpoch) * kSecondsPerDay;
  if (std::fabs(from_epoch) > 4e11) return std::nullopt;
  int64_t seconds = std::llround(from_epoch);
  int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
  int64_t of_day = seconds - days * kSecondsPerDay;
  CivilTime t;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  if (t.year < 1 || t.year > 9999) return std::nullopt;
  t.hour = static_cast<int>(of_day / 3600);
  t.minute = static_cast<int>(of_day / 60 % 60);
  t.second = static_cast<int>(of_day % 60);
  return t;
}

double RoundToSecond(double julian) {
  auto t = FromJulian(julian);
  return t ? ToJulian(*t) : julian;
}

}  // namespace sqldb

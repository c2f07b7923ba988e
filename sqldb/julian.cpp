/*
 * Converts between calendar moments and Julian days by way of whole seconds from the Unix epoch.
 * RoundToSecond runs a value through FromJulian and ToJulian.
 */
#include "sqldb/julian.h"

#include <cmath>
#include <cstdint>

namespace sqldb {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

bool IsValidCivil(const CivilTime& t) {
  // The month is checked before DaysInMonth is asked about it.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

double ToJulian(const CivilTime& t) {
  int64_t days = DaysFromCivil({t.year, t.month, t.day});
  int64_t seconds = t.hour * 3600 + t.minute * 60 + t.second;
  return kJulianOfUnixEpoch + static_cast<double>(days) + static_cast<double>(seconds) / kSecondsPerDay;
}

std::optional<CivilTime> FromJulian(double julian) {
  if (!std::isfinite(julian)) return std::nullopt;
  double from_epoch = (julian - kJulianOfUnixEpoch) * kSecondsPerDay;
  // Bounds the value before llround, whose result must fit 64 bits.
  if (std::fabs(from_epoch) > 4e11) return std::nullopt;
  // Rounding the total, not the time of day, lets 23:59:59.6 carry into the next day.
  int64_t seconds = std::llround(from_epoch);
  // Rounds down before the epoch too: -1 second gives day -1 and 86399 seconds, or 23:59:59.
  int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
  int64_t of_day = seconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  if (date.year < 1 || date.year > 9999) return std::nullopt;
  CivilTime t;
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  t.hour = static_cast<int>(of_day / 3600);
  t.minute = static_cast<int>(of_day / 60 % 60);
  t.second = static_cast<int>(of_day % 60);
  return t;
}

double RoundToSecond(double julian) {
  auto t = FromJulian(julian);
  // A value FromJulian refuses comes back unchanged.
  return t ? ToJulian(*t) : julian;
}

}  // namespace sqldb

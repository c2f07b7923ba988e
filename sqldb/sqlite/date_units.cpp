/*
 * Finds the start of the calendar unit that holds a Julian day, for truncating and rounding dates.
 * The unit's name is first mapped to an enum, then the day is split into calendar fields; if
 * either step fails, the result is nullopt. Truncating returns the start, while rounding also
 * works out the following start and picks the nearer of the two.
 */
#include "sqldb/sqlite/date_units.h"

#include <cmath>
#include <string>

#include "sqldb/dialect/lexer.h"
#include "sqldb/julian.h"

namespace sqldb::sqlite {
namespace {

enum class Unit { kYear, kQuarter, kMonth, kWeek, kDay, kHour, kMinute };

// Matching ignores case, and several spellings share one unit: "DDD" and "J" both mean the day.
// Any other text gives nullopt.
std::optional<Unit> UnitOf(std::string_view text) {
  std::string u = AsciiUpper(text);
  if (u == "YYYY" || u == "YYY" || u == "YY" || u == "Y" || u == "YEAR" || u == "SYYYY" || u == "RRRR" ||
      u == "RR") {
    return Unit::kYear;
  }
  if (u == "Q") return Unit::kQuarter;
  if (u == "MM" || u == "MON" || u == "MONTH" || u == "RM") return Unit::kMonth;
  if (u == "IW") return Unit::kWeek;
  if (u == "DD" || u == "DDD" || u == "J") return Unit::kDay;
  if (u == "HH" || u == "HH12" || u == "HH24") return Unit::kHour;
  if (u == "MI") return Unit::kMinute;
  return std::nullopt;
}

// The start of the unit that holds `t`.
double Start(CivilTime t, Unit unit) {
  switch (unit) {
    case Unit::kYear:
      return ToJulian({t.year, 1, 1});
    case Unit::kQuarter:
      // Integer division drops the month's place in its quarter: August gives (8 - 1) / 3 * 3 + 1
      // = 7, July.
      return ToJulian({t.year, (t.month - 1) / 3 * 3 + 1, 1});
    case Unit::kMonth:
      return ToJulian({t.year, t.month, 1});
    case Unit::kWeek: {
      double day = ToJulian({t.year, t.month, t.day});
      // Julian day 0.5 + n: (n % 7) == 0 is a Monday.
      long weekday = static_cast<long>(std::floor(day + 0.5)) % 7;
      // May cross a month or year boundary: Wednesday 2024-05-01 has weekday 2 and goes back to
      // Monday 2024-04-29.
      return day - static_cast<double>(weekday);
    }
    case Unit::kDay:
      return ToJulian({t.year, t.month, t.day});
    case Unit::kHour:
      return ToJulian({t.year, t.month, t.day, t.hour});
    case Unit::kMinute:
      return ToJulian({t.year, t.month, t.day, t.hour, t.minute});
  }
  return 0;
}

// The start of the unit after the one that starts at `start`.
double Next(double start, Unit unit) {
  CivilTime t = *FromJulian(start);
  switch (unit) {
    case Unit::kYear:
      return ToJulian({t.year + 1, 1, 1});
    case Unit::kQuarter:
      // A quarter starting in October is followed by January of the next year.
      return t.month >= 10 ? ToJulian({t.year + 1, 1, 1}) : ToJulian({t.year, t.month + 3, 1});
    case Unit::kMonth:
      return t.month == 12 ? ToJulian({t.year + 1, 1, 1}) : ToJulian({t.year, t.month + 1, 1});
    case Unit::kWeek:
      return start + 7;
    case Unit::kDay:
      return start + 1;
    case Unit::kHour:
      return start + 1.0 / 24;
    case Unit::kMinute:
      return start + 1.0 / 1440;
  }
  return start;
}

}  // namespace

bool LooksLikeDate(bool is_integer, double value) { return !is_integer && value >= 1721425.5; }

std::optional<double> TruncateDate(double julian, std::string_view unit) {
  std::optional<Unit> u = UnitOf(unit);
  std::optional<CivilTime> t = FromJulian(julian);
  if (!u || !t) return std::nullopt;
  return Start(*t, *u);
}

std::optional<double> RoundDate(double julian, std::string_view unit) {
  std::optional<Unit> u = UnitOf(unit);
  std::optional<CivilTime> t = FromJulian(julian);
  if (!u || !t) return std::nullopt;
  double start = Start(*t, *u);
  double next = Next(start, *u);
  // Rounding to the second keeps floating-point noise from deciding a tie. Noon is 0.5 from both
  // midnights, so the >= picks the next day.
  double moment = RoundToSecond(julian);
  return moment - start >= next - moment ? next : start;
}

}  // namespace sqldb::sqlite

#include "sqldb/civil_date.h"

#include <chrono>

namespace sqldb {
namespace {

namespace chr = std::chrono;

// The standard library's year and month of plain numbers.
chr::year_month YearMonth(int year, int month) {
  return chr::year{year} / chr::month{static_cast<unsigned>(month)};
}

}  // namespace

int64_t DaysFromCivil(const CivilDate& date) {
  // sys_days counts a day past the month's end on from the month's first
  // day: only the year and the month must be valid.
  const chr::year_month_day ymd =
      YearMonth(date.year, date.month) / chr::day{static_cast<unsigned>(date.day)};
  return chr::sys_days{ymd}.time_since_epoch().count();
}

CivilDate CivilFromDays(int64_t days) {
  const chr::year_month_day ymd{chr::sys_days{chr::days{days}}};
  return CivilDate{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool IsLeapYear(int year) { return chr::year{year}.is_leap(); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const chr::year_month_day_last last = YearMonth(year, month) / chr::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace sqldb

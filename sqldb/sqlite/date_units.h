// Truncating and rounding dates to a unit named by an Oracle format element
// ("DD", "MM", "YYYY", "HH24", "MI", "Q", "IW" ...).
#pragma once

#include <optional>
#include <string_view>

namespace sqldb::sqlite {

// True for a number that stands for a date where the argument alone cannot
// tell: a real Julian day from the year 1 on. Whole numbers are numbers
// (dates in DATE columns and from this layer's functions are always reals).
bool LooksLikeDate(bool is_integer, double value);

// The date truncated to the start of the unit; nullopt for an unknown unit
// or a day outside the calendar.
std::optional<double> TruncateDate(double julian, std::string_view unit);
// The date rounded to the nearest start of the unit (half rounds up).
std::optional<double> RoundDate(double julian, std::string_view unit);

}  // namespace sqldb::sqlite

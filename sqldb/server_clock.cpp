/*
 * Gives the time as a Julian day, from a fixed moment or from the machine. The mutex guards only
 * the fixed moment.
 */
#include "sqldb/server_clock.h"

#include <ctime>

#include "sqldb/julian.h"

namespace sqldb {

double LocalTimeJulian() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second can be reported as 60 and is held at 59.
  return ToJulian({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec > 59 ? 59 : local.tm_sec});
}

void ServerClock::Set(std::optional<double> julian) {
  std::lock_guard lock(mutex_);
  // Rounded so that both sources give whole seconds.
  fixed_ = julian ? std::optional<double>(RoundToSecond(*julian)) : std::nullopt;
}

double ServerClock::Now() const {
  {
    std::lock_guard lock(mutex_);
    if (fixed_) return *fixed_;
  }
  return LocalTimeJulian();
}

std::optional<double> ServerClock::Fixed() const {
  std::lock_guard lock(mutex_);
  return fixed_;
}

}  // namespace sqldb

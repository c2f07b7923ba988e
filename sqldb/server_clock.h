// The database server's clock, which sysdate reads.
#pragma once

#include <mutex>
#include <optional>

namespace sqldb {

// The machine's local time unless a fixed moment is set (tests set one so
// that the server's time differs from the workstation's). Thread-safe.
class ServerClock {
 public:
  // Fixes the clock at a Julian day, or with nullopt lets it follow the
  // machine's local time again.
  void Set(std::optional<double> julian);
  // The current server time as a Julian day, to the whole second.
  double Now() const;
  // The fixed moment, nullopt while the clock follows the machine.
  std::optional<double> Fixed() const;

 private:
  mutable std::mutex mutex_;
  std::optional<double> fixed_;
};

// The machine's local time as a Julian day, to the whole second.
double LocalTimeJulian();

}  // namespace sqldb

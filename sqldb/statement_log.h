// The statement log: what every Database of the process ran (test hook).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sqldb {

// Statements in the order they ran, as the caller wrote them. Off until
// enabled. Thread-safe.
class StatementLog {
 public:
  void Enable(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }
  // Appends a statement when the log is on.
  void Append(std::string_view oracle_text);
  std::vector<std::string> Entries() const;
  void Clear();

 private:
  std::atomic<bool> enabled_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

}  // namespace sqldb

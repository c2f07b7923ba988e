/*
 * Appends, copies and clears the logged statements under one mutex; the on/off test comes before
 * the lock is taken.
 */
#include "sqldb/statement_log.h"

namespace sqldb {

void StatementLog::Append(std::string_view oracle_text) {
  if (!Enabled()) return;
  std::lock_guard lock(mutex_);
  entries_.emplace_back(oracle_text);
}

std::vector<std::string> StatementLog::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void StatementLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace sqldb

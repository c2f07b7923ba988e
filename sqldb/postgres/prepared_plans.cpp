/*
 * Keeps a session's plans and its failed type inferences in two maps under the same form of key,
 * so one text with other types is a separate entry.
 */
#include "sqldb/postgres/prepared_plans.h"

namespace sqldb::postgres {

// Types 23 and 25 give "23,25,", a line break and the text. Only digits and commas precede the
// first line break, so different pairs cannot share a key.
std::string PreparedPlans::Key(const std::string& sql, const std::vector<unsigned>& types) {
  std::string key;
  for (unsigned t : types) key += std::to_string(t) + ",";
  return key + "\n" + sql;
}

std::shared_ptr<const PreparedPlan> PreparedPlans::Find(const std::string& sql,
                                                        const std::vector<unsigned>& types) const {
  auto it = plans_.find(Key(sql, types));
  return it == plans_.end() ? nullptr : it->second;
}

void PreparedPlans::Add(const std::string& sql, const std::vector<unsigned>& types,
                        std::shared_ptr<const PreparedPlan> plan) {
  plans_[Key(sql, types)] = std::move(plan);
}

void PreparedPlans::AddUnresolved(const std::string& sql, const std::vector<unsigned>& types, Error error) {
  unresolved_[Key(sql, types)] = std::move(error);
}

// The result points into the map: adding entries leaves it valid, Clear does not.
const Error* PreparedPlans::Unresolved(const std::string& sql, const std::vector<unsigned>& types) const {
  auto it = unresolved_.find(Key(sql, types));
  return it == unresolved_.end() ? nullptr : &it->second;
}

void PreparedPlans::Clear() {
  plans_.clear();
  unresolved_.clear();
}

}  // namespace sqldb::postgres

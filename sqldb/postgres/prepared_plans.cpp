#include "sqldb/postgres/prepared_plans.h"

namespace sqldb::postgres {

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

void PreparedPlans::AddUnresolved(const std::string& sql, const std::vector<unsigned>& types) {
  unresolved_.insert(Key(sql, types));
}

bool PreparedPlans::Unresolved(const std::string& sql, const std::vector<unsigned>& types) const {
  return unresolved_.count(Key(sql, types)) != 0;
}

}  // namespace sqldb::postgres

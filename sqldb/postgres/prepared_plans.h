// The statements a server session has prepared, by text and parameter types.
//
// A statement text is prepared on the server once per session; preparing
// the same text again (the runtime prepares a statement at each use) finds
// the server's prepared statement here and costs no round trip. A plan
// keeps the server's description of the statement: the parameter types it
// resolved and the result columns.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/postgres/pipeline.h"

namespace sqldb::postgres {

struct PreparedPlan {
  std::string name;                      // of the server's prepared statement
  std::vector<unsigned> parameter_types;  // as the server resolved them
  Result description;                    // the result columns
  long generation = 0;                   // the connection it was prepared on
};

class PreparedPlans {
 public:
  // The plan of `sql` with `types`, nullptr when the session has none.
  std::shared_ptr<const PreparedPlan> Find(const std::string& sql, const std::vector<unsigned>& types) const;
  // A new name for a statement to prepare.
  std::string NextName() { return "sqldb_" + std::to_string(++counter_); }
  // Keeps a plan the server prepared.
  void Add(const std::string& sql, const std::vector<unsigned>& types, std::shared_ptr<const PreparedPlan> plan);
  // Remembers that the server could not infer the parameter types of `sql`
  // with `types` and how it failed, so that the next run goes to other
  // types at once.
  void AddUnresolved(const std::string& sql, const std::vector<unsigned>& types, Error error);
  // The failure of `sql` with `types`, nullptr when it was not unresolved.
  const Error* Unresolved(const std::string& sql, const std::vector<unsigned>& types) const;
  // Forgets every plan, for a new connection that has none (the names go
  // on counting).
  void Clear();

 private:
  static std::string Key(const std::string& sql, const std::vector<unsigned>& types);
  std::map<std::string, std::shared_ptr<const PreparedPlan>> plans_;
  std::map<std::string, Error> unresolved_;
  long counter_ = 0;
};

}  // namespace sqldb::postgres

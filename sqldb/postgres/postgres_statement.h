// A statement of a server session: the rewritten text, the server's
// prepared plan for it, the bound cells and the rows of its last run.
//
// The plan is the one the server prepared with the parameter types it
// inferred from the statement, as an Oracle literal takes its type from
// where it stands. Where the server could not infer a type (":a IS NULL",
// a parameter in a select list) or a bound cell does not fit the inferred
// type, the statement runs under a plan prepared with the cells' own types
// (PostgresDatabase::ChoosePlan). Statements that the server cannot prepare
// (CREATE, DROP, ALTER) run as they stand. A run fetches all its rows at
// once; Step hands them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/postgres/dialect.h"
#include "sqldb/postgres/prepared_plans.h"

namespace sqldb::postgres {

class PostgresDatabase;

class PostgresStatement final : public Statement {
 public:
  PostgresStatement(PostgresDatabase* db, std::string oracle_text, ServerStatement server,
                    std::shared_ptr<const PreparedPlan> plan);

  const std::string& OracleText() const override { return oracle_text_; }
  const std::string& BackendText() const override { return server_.text; }
  const std::vector<std::string>& IntoTargets() const override { return server_.into_targets; }

  int ParameterCount() const override { return static_cast<int>(server_.parameter_names.size()); }
  int ParameterIndex(std::string_view name) const override;
  bool Bind(int index, const Cell& value) override;
  void ClearBindings() override;

  int ColumnCount() const override;
  std::string ColumnName(int index) const override;
  std::string ColumnDeclType(int index) const override;
  Cell Column(int index) const override;
  int64_t Changes() const override { return changes_; }

 private:
  friend class PostgresDatabase;
  // The run protocol's hooks (database.h).
  Error Start(bool begins_transaction) override;
  bool NextRow(Error* error) override;
  void Rewind() override;
  // The description of the columns: the last run's rows, else the plan's;
  // a statement without a plan yet gets the one its bound cells choose.
  const PGresult* Columns() const;

  PostgresDatabase* db_;  // not const: describing may prepare on the server
  std::string oracle_text_;
  ServerStatement server_;
  std::shared_ptr<const PreparedPlan> inferred_;  // nullptr: no plan with inferred types
  mutable std::shared_ptr<const PreparedPlan> ran_;  // the plan of the last run
  std::vector<Cell> bindings_;
  Result rows_;
  int row_ = -1;
  int64_t changes_ = 0;
};

}  // namespace sqldb::postgres

// What every backend shares: the cells, the statements that the interface
// runs with Prepare and Step and the process-wide test hooks. The choice of
// the backend is open_location.cpp's.

#include "sqldb/database.h"

#include "sqldb/errors.h"
#include "sqldb/script.h"
#include "sqldb/test_hooks.h"

namespace sqldb {

Cell Cell::Text(std::string s) {
  if (s.empty()) return Null();
  return {std::move(s)};
}

Error Statement::StepSingleRow(std::vector<Cell>* row) {
  Error error;
  if (!Step(&error)) return error.ok() ? OracleError(code::kNoDataFound) : error;
  std::vector<Cell> first;
  first.reserve(static_cast<size_t>(ColumnCount()));
  for (int i = 0; i < ColumnCount(); ++i) first.push_back(Column(i));
  if (Step(&error)) return OracleError(code::kTooManyRows);
  if (!error.ok()) return error;
  *row = std::move(first);
  return {};
}

Error Database::Execute(std::string_view oracle_sql) {
  Error error;
  std::unique_ptr<Statement> statement = Prepare(oracle_sql, &error);
  if (!statement) return error;
  while (statement->Step(&error)) {
  }
  return error;
}

Error Database::ExecuteScript(std::string_view oracle_script) {
  std::vector<std::string> statements = SplitScript(oracle_script);
  for (size_t i = 0; i < statements.size(); ++i) {
    Error error = Execute(statements[i]);
    if (!error.ok()) {
      Rollback();
      error.text += "\n(statement " + std::to_string(i + 1) + " of the script: " + statements[i] + ")";
      return error;
    }
  }
  return Commit();
}

Error Database::Commit() { return Execute("COMMIT"); }

Error Database::Rollback() { return Execute("ROLLBACK"); }

void Database::SetServerTime(std::optional<double> julian) { TestHooks::Instance().clock.Set(julian); }

double Database::ServerTime() { return TestHooks::Instance().clock.Now(); }

void Database::AddFault(Fault fault) { TestHooks::Instance().faults.Add(std::move(fault)); }

void Database::ClearFaults() { TestHooks::Instance().faults.Clear(); }

void Database::EnableLog(bool on) { TestHooks::Instance().log.Enable(on); }

std::vector<std::string> Database::Log() { return TestHooks::Instance().log.Entries(); }

void Database::ClearLog() { TestHooks::Instance().log.Clear(); }

}  // namespace sqldb

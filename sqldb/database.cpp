// What every backend shares: the cells, the run protocol of Prepare and
// Step, the statements that the interface runs with them and the
// process-wide test hooks. The choice of the backend is open_location.cpp's.

#include "sqldb/database.h"

#include "sqldb/dialect/statement_kind.h"
#include "sqldb/errors.h"
#include "sqldb/script.h"
#include "sqldb/test_hooks.h"

namespace sqldb {

Cell Cell::Text(std::string s) {
  if (s.empty()) return Null();
  return {std::move(s)};
}

Statement::Statement(Database& database, StatementKind kind, bool locks_rows)
    : database_(database), role_(RoleOf(kind, locks_rows)) {}

Statement::Role Statement::RoleOf(StatementKind kind, bool locks_rows) {
  switch (kind) {
    case StatementKind::kWrite:
      return Role::kWrite;
    case StatementKind::kDdl:
    case StatementKind::kCreateSequence:
    case StatementKind::kDropSequence:
      return Role::kDefinition;
    case StatementKind::kCommit:
      return Role::kCommit;
    case StatementKind::kRollback:
      return Role::kRollback;
    // Only here does locks_rows count: a SELECT ... FOR UPDATE becomes a writing statement, so
    // that its locks belong to a transaction that lasts; a plain SELECT stays kOther and begins
    // none.
    default:
      return locks_rows ? Role::kWrite : Role::kOther;
  }
}

bool Statement::Step(Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  // A run reports its failure once: further steps give false with a cleared error until Reset, and
  // do not run the statement again.
  if (finished_) return false;
  if (!started_) {
    started_ = true;
    *error = database_.Run(*this);
    if (!error->ok()) {
      finished_ = true;
      return false;
    }
  }
  if (NextRow(error)) return true;
  finished_ = true;
  return false;
}

// With both flags cleared, the next Step goes through Database::Run again, so it is logged anew
// and may meet a fault that the last run did not.
void Statement::Reset() {
  Rewind();
  started_ = false;
  finished_ = false;
}

Error Statement::StepSingleRow(std::vector<Cell>* row) {
  Error error;
  if (!Step(&error)) return error.ok() ? OracleError(code::kNoDataFound) : error;
  // The cells are copied out before the second Step, which moves the statement off this row; they
  // reach the caller only once that step has found no further row and no error.
  std::vector<Cell> first;
  first.reserve(static_cast<size_t>(ColumnCount()));
  for (int i = 0; i < ColumnCount(); ++i) first.push_back(Column(i));
  if (Step(&error)) return OracleError(code::kTooManyRows);
  if (!error.ok()) return error;
  *row = std::move(first);
  return {};
}

std::unique_ptr<Statement> Database::Prepare(std::string_view oracle_sql, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  if (auto fault = TestHooks::Instance().faults.Take(oracle_sql, true)) {
    *error = *fault;
    return nullptr;
  }
  return PrepareStatement(oracle_sql, error);
}

Error Database::Run(Statement& statement) {
  TestHooks& hooks = TestHooks::Instance();
  hooks.log.Append(statement.OracleText());
  if (auto fault = hooks.faults.Take(statement.OracleText(), false)) return *fault;
  // BeginRun and FinishRun are a pair: a run that fails before or in BeginRun does not reach
  // FinishRun, while one that passes it does, failed or not.
  Error error = BeginRun(statement);
  if (!error.ok()) return error;
  return FinishRun(RunReadied(statement));
}

Error Database::RunReadied(Statement& statement) {
  using Role = Statement::Role;
  if (statement.role_ == Role::kRollback) return EndTransaction(false);
  Error error = ReadyToRun();
  if (!error.ok()) return error;
  if (statement.role_ == Role::kCommit) return EndTransaction(true);
  if (statement.role_ == Role::kDefinition && InTransaction()) {
    error = EndTransaction(true);  // DDL commits the pending work first
    if (!error.ok()) return error;
  }
  // Of two INSERTs after a commit, the first passes true and begins the transaction, the second
  // finds InTransaction() and passes false. A definition passes false too, so it starts outside
  // the transaction committed above.
  return statement.Start(statement.role_ == Role::kWrite && !InTransaction());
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
      // The failed statement's error is the script's; a rollback that fails
      // as well adds nothing the caller could act on.
      (void)Rollback();
      // The error number stays the failed statement's own; only the text grows. A failure at index
      // 1 is named as statement 2 of the script. Work that stood before a CREATE in the script was
      // committed by it, so the rollback does not undo that work.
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

#include "sqldb/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sqldb/create_table.h"
#include "sqldb/errors.h"
#include "sqldb/functions.h"
#include "sqldb/script.h"
#include "sqldb/sqlite/session.h"
#include "sqldb/test_hooks.h"

namespace sqldb {
namespace {

// How long a session waits for another session's write lock before it
// reports the resource as busy.
constexpr int kBusyTimeoutMs = 3000;

// The savepoint that opens every transaction, so that a rollback can keep
// the numbers drawn from sequences (see Sequences::Restore).
constexpr const char* kWorkSavepoint = "sqldb_work";

Error Exec(sqlite3* db, const std::string& sql) {
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Error{} : ErrorFromSqlite(db, rc);
}

// The connection settings every session runs with; they change nothing in
// the file.
Error ConfigureSession(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // LIKE is case-sensitive in Oracle.
  for (const char* pragma : {"PRAGMA synchronous = NORMAL", "PRAGMA case_sensitive_like = ON"}) {
    Error e = Exec(db, pragma);
    if (!e.ok()) return e;
  }
  return {};
}

// The failure to open `path`: ORA-01034 with SQLite's reason.
Error NotAvailable(sqlite3* db, int rc, const std::string& path) {
  return OracleError(code::kNotAvailable, path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// Whether the opened file can be read as a database: SQLite reads a file
// only when a statement first needs it.
Error CheckReadable(sqlite3* db, const std::string& path) {
  int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Error{} : NotAvailable(db, rc, path);
}

// Creates a missing database file, empty, readable and writable by its
// owner alone, before SQLite opens it: SQLite would make it with the
// process's default permissions, and it makes the files it writes beside
// the database with the database file's own. Nothing to do for an
// in-memory or temporary database or a file that is there.
Error CreatePrivateFile(const std::string& path) {
  if (path.empty() || path == ":memory:") return {};
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (errno == EEXIST) return {};
    return OracleError(code::kNotAvailable, path + ": " + std::strerror(errno));
  }
  if (close(fd) != 0) return OracleError(code::kNotAvailable, path + ": " + std::strerror(errno));
  return {};
}

// Creates the one-row table dual and the table of sequences when missing.
Error EnsureSystemTables(sqlite3* db, Sequences* sequences) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                              "AND name IN ('dual', 'sqldb_sequences')",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return ErrorFromSqlite(db, rc);
  rc = sqlite3_step(stmt);
  int present = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return ErrorFromSqlite(db, rc);
  if (present == 2) return {};
  Error e = Exec(db,
                 "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS dual (dummy TEXT); "
                 "INSERT INTO dual SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM dual);");
  if (e.ok()) e = sequences->EnsureTable();
  if (e.ok()) return Exec(db, "COMMIT");
  Exec(db, "ROLLBACK");
  return e;
}

}  // namespace

// ---- Cell ----

Cell Cell::Text(std::string s) {
  if (s.empty()) return Null();
  return {std::move(s)};
}

// ---- Statement ----

Statement::Statement(Database* db, sqlite3_stmt* stmt, std::string oracle_text, RewrittenStatement rewritten)
    : db_(db),
      stmt_(stmt),
      oracle_text_(std::move(oracle_text)),
      sqlite_text_(std::move(rewritten.sqlite_text)),
      parameter_names_(std::move(rewritten.parameter_names)),
      into_targets_(std::move(rewritten.into_targets)),
      hidden_(std::move(rewritten.hidden)),
      control_tokens_(std::move(rewritten.tokens)),
      kind_(rewritten.kind),
      writes_(rewritten.kind == StatementKind::kWrite || rewritten.locks_rows) {}

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::ParameterCount() const { return static_cast<int>(parameter_names_.size()); }

int Statement::ParameterIndex(std::string_view name) const {
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  std::string wanted = AsciiLower(name);
  for (size_t i = 0; i < parameter_names_.size(); ++i) {
    if (!wanted.empty() && parameter_names_[i] == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool Statement::Bind(int index, const Cell& value) {
  if (index < 1 || index > ParameterCount() || !stmt_) return false;
  int rc = SQLITE_OK;
  switch (value.v.index()) {
    case 1:
      rc = sqlite3_bind_int64(stmt_, index, value.AsInt());
      break;
    case 2:
      rc = sqlite3_bind_double(stmt_, index, value.AsReal());
      break;
    case 3:
      rc = value.AsText().empty()
               ? sqlite3_bind_null(stmt_, index)
               : sqlite3_bind_text64(stmt_, index, value.AsText().data(), value.AsText().size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
      break;
    case 4:
      rc = value.AsBlob().empty()
               ? sqlite3_bind_null(stmt_, index)
               : sqlite3_bind_blob64(stmt_, index, value.AsBlob().data(), value.AsBlob().size(), SQLITE_TRANSIENT);
      break;
    default:
      rc = sqlite3_bind_null(stmt_, index);
      break;
  }
  return rc == SQLITE_OK;
}

void Statement::ClearBindings() {
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

bool Statement::Step(Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  if (finished_) return false;
  if (!started_) {
    started_ = true;
    *error = db_->BeforeStep(*this);
    if (error->ok() && !stmt_) *error = db_->RunControl(*this);
    if (!error->ok() || !stmt_) {
      finished_ = true;
      return false;
    }
  }
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  finished_ = true;
  if (rc == SQLITE_DONE) {
    changes_ = kind_ == StatementKind::kWrite ? sqlite3_changes64(db_->db_) : 0;
    return false;
  }
  *error = ErrorFromSqlite(db_->db_, rc);
  sqlite3_reset(stmt_);
  return false;
}

std::vector<Cell> Statement::Row() const {
  std::vector<Cell> row;
  int n = ColumnCount();
  row.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row.push_back(Column(i));
  return row;
}

Error Statement::StepSingleRow(std::vector<Cell>* row) {
  Error error;
  if (!Step(&error)) return error.ok() ? OracleError(code::kNoDataFound) : error;
  std::vector<Cell> first = Row();
  if (Step(&error)) return OracleError(code::kTooManyRows);
  if (!error.ok()) return error;
  *row = std::move(first);
  return {};
}

void Statement::Reset() {
  if (stmt_) sqlite3_reset(stmt_);
  started_ = false;
  finished_ = false;
  changes_ = 0;
}

int Statement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string Statement::ColumnName(int index) const {
  const char* name = stmt_ ? sqlite3_column_name(stmt_, index) : nullptr;
  return name ? AsciiLower(name) : std::string();
}

std::string Statement::ColumnDeclType(int index) const {
  const char* type = stmt_ ? sqlite3_column_decltype(stmt_, index) : nullptr;
  return type ? UnmarkDeclType(type) : std::string();
}

Cell Statement::Column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return Cell::Int(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT:
      return Cell::Real(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      int bytes = sqlite3_column_bytes(stmt_, index);
      return bytes == 0 ? Cell::Null() : Cell{std::string(text, static_cast<size_t>(bytes))};
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, index));
      int bytes = sqlite3_column_bytes(stmt_, index);
      if (bytes == 0) return Cell::Null();
      return Cell::Blob(std::vector<unsigned char>(data, data + bytes));
    }
    default:
      return Cell::Null();
  }
}

int64_t Statement::Changes() const { return changes_; }

// ---- Database ----

Database::Database(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), session_(std::make_unique<sqlite::Session>(db)) {}

Database::~Database() {
  if (InTransaction()) EndTransaction(false);
  sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::Connect(const std::string& path, int flags, Error* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = NotAvailable(db, rc, path);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<Database> database(new Database(db, path));
  *error = ConfigureSession(db);
  if (error->ok()) *error = RegisterFunctions(db, database->session_.get());
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<Database> Database::Open(const std::string& path, bool create, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = create ? CreatePrivateFile(path) : Error{};
  if (!error->ok()) return nullptr;
  std::unique_ptr<Database> database =
      Connect(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), error);
  if (database == nullptr) return nullptr;
  // WAL lets a session read the last committed state while another one
  // writes.
  *error = Exec(database->db_, "PRAGMA journal_mode = WAL");
  if (error->ok()) *error = EnsureSystemTables(database->db_, &database->session_->sequences);
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<Database> Database::OpenExisting(const std::string& path, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  std::unique_ptr<Database> database = Connect(path, SQLITE_OPEN_READWRITE, error);
  if (database == nullptr) return nullptr;
  *error = CheckReadable(database->db_, path);
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<Statement> Database::Prepare(std::string_view oracle_sql, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  if (auto fault = TestHooks::Instance().faults.Take(oracle_sql, true)) {
    *error = *fault;
    return nullptr;
  }
  RewrittenStatement rewritten = Rewrite(oracle_sql);
  sqlite3_stmt* stmt = nullptr;
  switch (rewritten.kind) {
    case StatementKind::kEmpty:
      *error = OracleError(code::kSqlError, "empty statement");
      return nullptr;
    case StatementKind::kCommit:
    case StatementKind::kRollback:
    case StatementKind::kCreateSequence:
    case StatementKind::kDropSequence:
      break;
    default: {
      const char* tail = nullptr;
      int rc = sqlite3_prepare_v3(db_, rewritten.sqlite_text.c_str(), static_cast<int>(rewritten.sqlite_text.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
      if (rc != SQLITE_OK) {
        *error = ErrorFromSqlite(db_, rc);
        return nullptr;
      }
      if (tail && std::string_view(tail).find_first_not_of(" \t\r\n") != std::string_view::npos) {
        sqlite3_finalize(stmt);
        *error = OracleError(code::kSqlError, "one statement at a time");
        return nullptr;
      }
    }
  }
  return std::unique_ptr<Statement>(new Statement(this, stmt, std::string(oracle_sql), std::move(rewritten)));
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

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::SetServerTime(std::optional<double> julian) { TestHooks::Instance().clock.Set(julian); }

double Database::ServerTime() { return TestHooks::Instance().clock.Now(); }

void Database::AddFault(Fault fault) { TestHooks::Instance().faults.Add(std::move(fault)); }

void Database::ClearFaults() { TestHooks::Instance().faults.Clear(); }

void Database::EnableLog(bool on) { TestHooks::Instance().log.Enable(on); }

std::vector<std::string> Database::Log() { return TestHooks::Instance().log.Entries(); }

void Database::ClearLog() { TestHooks::Instance().log.Clear(); }

Error Database::BeforeStep(Statement& statement) {
  TestHooks& hooks = TestHooks::Instance();
  hooks.log.Append(statement.oracle_text_);
  if (auto fault = hooks.faults.Take(statement.oracle_text_, false)) return *fault;
  session_->statement_time = hooks.clock.Now();
  Sequences& sequences = session_->sequences;
  if (!InTransaction() && sequences.DrawnInTransaction()) {
    // SQLite ended the transaction itself after a failure: keep the draws.
    Error e = sequences.Restore();
    if (!e.ok()) return e;
  }
  bool ddl = statement.kind_ == StatementKind::kDdl || statement.kind_ == StatementKind::kCreateSequence ||
             statement.kind_ == StatementKind::kDropSequence;
  if (ddl && InTransaction()) {
    Error e = EndTransaction(true);  // DDL commits the pending work first
    if (!e.ok()) return e;
  }
  if (statement.writes_ && !InTransaction()) {
    Error e = BeginTransaction();
    if (!e.ok()) return e;
  }
  return BindHidden(statement);
}

Error Database::BindHidden(Statement& statement) {
  int index = statement.ParameterCount();
  for (const HiddenParameter& h : statement.hidden_) {
    ++index;
    if (h.kind == HiddenParameter::Kind::kServerTime) {
      sqlite3_bind_double(statement.stmt_, index, session_->statement_time);
      continue;
    }
    int64_t value = 0;
    Error e = h.next ? session_->sequences.Next(h.sequence, InTransaction(), &value)
                     : session_->sequences.Current(h.sequence, &value);
    if (!e.ok()) return e;
    sqlite3_bind_int64(statement.stmt_, index, value);
  }
  return {};
}

Error Database::RunControl(Statement& statement) {
  switch (statement.kind_) {
    case StatementKind::kCommit:
      return EndTransaction(true);
    case StatementKind::kRollback:
      return EndTransaction(false);
    case StatementKind::kCreateSequence:
      return session_->sequences.Create(statement.control_tokens_);
    case StatementKind::kDropSequence:
      return session_->sequences.Drop(statement.control_tokens_);
    default:
      return OracleError(code::kSqlError, "statement without a plan");
  }
}

Error Database::BeginTransaction() {
  Error e = Exec(db_, "BEGIN IMMEDIATE");
  if (!e.ok()) return e;
  e = Exec(db_, std::string("SAVEPOINT ") + kWorkSavepoint);
  if (!e.ok()) Exec(db_, "ROLLBACK");
  return e;
}

Error Database::EndTransaction(bool commit) {
  Sequences& sequences = session_->sequences;
  if (!InTransaction()) {
    Error e = sequences.DrawnInTransaction() ? sequences.Restore() : Error{};
    sequences.ForgetTransaction();
    return e;
  }
  if (commit) {
    Error e = Exec(db_, "COMMIT");
    if (e.ok()) sequences.ForgetTransaction();
    return e;
  }
  Error e;
  if (!sequences.DrawnInTransaction()) {
    e = Exec(db_, "ROLLBACK");
  } else if (Exec(db_, std::string("ROLLBACK TO ") + kWorkSavepoint).ok()) {
    e = sequences.Restore();
    Error c = Exec(db_, "COMMIT");
    if (e.ok()) e = c;
  } else {
    e = Exec(db_, "ROLLBACK");
    if (e.ok()) e = sequences.Restore();
  }
  sequences.ForgetTransaction();
  return e;
}

}  // namespace sqldb

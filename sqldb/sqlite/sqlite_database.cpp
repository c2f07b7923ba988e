// The SQLite backend's sessions: opening the file, the implicit transaction,
// the statements the database runs itself (COMMIT, ROLLBACK, sequences).

#include "sqldb/sqlite/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sqldb/errors.h"
#include "sqldb/sqlite/functions.h"
#include "sqldb/sqlite/session.h"
#include "sqldb/sqlite/sqlite_errors.h"
#include "sqldb/sqlite/width_guard.h"
#include "sqldb/test_hooks.h"

namespace sqldb::sqlite {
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
  // LIKE is case-sensitive in Oracle. The session's own schema (its width
  // triggers, width_guard.h) takes part in every write transaction: kept in
  // memory, it costs no temporary file's writes at each save.
  for (const char* pragma :
       {"PRAGMA synchronous = NORMAL", "PRAGMA case_sensitive_like = ON", "PRAGMA temp_store = MEMORY"}) {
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
  (void)Exec(db, "ROLLBACK");  // the failure above is what the caller hears
  return e;
}

}  // namespace

SqliteDatabase::SqliteDatabase(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), session_(std::make_unique<sqlite::Session>(db)) {}

SqliteDatabase::~SqliteDatabase() {
  // Nobody is left to hear a failed rollback; closing the file rolls back
  // what is left open in any case.
  if (InTransaction()) (void)EndTransaction(false);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Connect(const std::string& path, int flags, Error* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = NotAvailable(db, rc, path);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db, path));
  *error = ConfigureSession(db);
  if (error->ok()) *error = RegisterFunctions(db, database->session_.get());
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, bool create, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = create ? CreatePrivateFile(path) : Error{};
  if (!error->ok()) return nullptr;
  std::unique_ptr<SqliteDatabase> database =
      Connect(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), error);
  if (database == nullptr) return nullptr;
  // WAL lets a session read the last committed state while another one
  // writes.
  *error = Exec(database->db_, "PRAGMA journal_mode = WAL");
  if (error->ok()) *error = EnsureSystemTables(database->db_, &database->session_->sequences);
  if (error->ok()) *error = DropFunctionChecks(database->db_);
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenExisting(const std::string& path, Error* error) {
  Error ignored;
  if (!error) error = &ignored;
  *error = {};
  std::unique_ptr<SqliteDatabase> database = Connect(path, SQLITE_OPEN_READWRITE, error);
  if (database == nullptr) return nullptr;
  *error = CheckReadable(database->db_, path);
  if (!error->ok()) return nullptr;
  return database;
}

std::unique_ptr<Statement> SqliteDatabase::PrepareStatement(std::string_view oracle_sql, Error* error) {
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
  return std::unique_ptr<Statement>(new SqliteStatement(this, stmt, std::string(oracle_sql), std::move(rewritten)));
}

bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

Error SqliteDatabase::HasTable(std::string_view name, bool* present) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                              "AND name = ?1 COLLATE NOCASE",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return ErrorFromSqlite(db_, rc);
  rc = sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const bool found = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return ErrorFromSqlite(db_, rc);
  *present = found;
  return {};
}

Error SqliteDatabase::BeginRun(const Statement&) {
  session_->statement_time = TestHooks::Instance().clock.Now();
  Sequences& sequences = session_->sequences;
  if (!InTransaction() && sequences.DrawnInTransaction()) {
    // SQLite ended the transaction itself after a failure: keep the draws.
    return sequences.Restore();
  }
  return {};
}

Error SqliteDatabase::RunStatement(SqliteStatement& statement, bool begin) {
  if (begin) {
    Error e = BeginTransaction();
    if (!e.ok()) return e;
  }
  Error e = BindHidden(statement);
  if (e.ok() && !statement.stmt_) e = RunControl(statement);
  return e;
}

Error SqliteDatabase::BindHidden(SqliteStatement& statement) {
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

Error SqliteDatabase::RunControl(SqliteStatement& statement) {
  switch (statement.kind_) {
    case StatementKind::kCreateSequence:
      return session_->sequences.Create(statement.control_tokens_);
    case StatementKind::kDropSequence:
      return session_->sequences.Drop(statement.control_tokens_);
    default:
      return OracleError(code::kSqlError, "statement without a plan");
  }
}

Error SqliteDatabase::BeginTransaction() {
  Error e = Exec(db_, "BEGIN IMMEDIATE");
  if (!e.ok()) return e;
  // Before the savepoint, so that only the whole transaction's rollback
  // takes the triggers back.
  e = session_->widths.Ensure(db_);
  if (e.ok()) e = Exec(db_, std::string("SAVEPOINT ") + kWorkSavepoint);
  if (!e.ok()) (void)Exec(db_, "ROLLBACK");  // the failure above is what the caller hears
  return e;
}

Error SqliteDatabase::EndTransaction(bool commit) {
  Sequences& sequences = session_->sequences;
  if (!InTransaction()) {
    Error e = sequences.DrawnInTransaction() ? sequences.Restore() : Error{};
    sequences.ForgetTransaction();
    return e;
  }
  if (commit) {
    Error e = Exec(db_, "COMMIT");
    if (e.ok()) {
      sequences.ForgetTransaction();
      session_->widths.Committed();
    }
    return e;
  }
  Error e;
  if (!sequences.DrawnInTransaction()) {
    e = Exec(db_, "ROLLBACK");
  } else if (Exec(db_, std::string("ROLLBACK TO ") + kWorkSavepoint).ok()) {
    e = sequences.Restore();
    Error c = Exec(db_, "COMMIT");
    if (c.ok()) session_->widths.Committed();
    if (e.ok()) e = c;
  } else {
    e = Exec(db_, "ROLLBACK");
    if (e.ok()) e = sequences.Restore();
  }
  sequences.ForgetTransaction();
  return e;
}

sqlite3* HandleOf(Database& database) {
  auto* sqlite = dynamic_cast<SqliteDatabase*>(&database);
  return sqlite ? sqlite->Handle() : nullptr;
}

}  // namespace sqldb::sqlite

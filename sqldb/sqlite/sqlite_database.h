// The embedded backend: one SQLite file holds the hospital's tables.
//
// The dialect's statements are rewritten for SQLite (rewriter.h) and the
// dialect's functions are registered on each connection (functions.h).
// What is SQLite's own:
//  - Dates and date-times are stored as Julian day numbers (a real with the
//    fraction of the day), so that date arithmetic and comparisons work as
//    in Oracle; what a value means is decided by the column or host
//    variable that receives it.
//  - Cells are SQLite's storage classes.
//  - A session waits up to three seconds for another session's write lock,
//    then fails with ORA-00054. A transaction is SQLite's "BEGIN IMMEDIATE"
//    with a savepoint inside, so that a rollback can keep the numbers drawn
//    from sequences (kept in the table sqldb_sequences).
//  - A file that Open prepares is switched to WAL journaling, so that a
//    session reads the last committed state while another one writes.
//  - A file Open creates is readable and writable by its owner alone, and
//    so are the journal, WAL and shared-memory files beside it, which SQLite
//    makes with the main file's permissions. ":memory:" opens a private
//    in-memory database.
//  - OpenExisting keeps the file's journal mode.
//  - The file holds plain tables that SQLite's own tools read, check and
//    copy: the width of a text column is kept by the session's triggers
//    (width_guard.h). Open takes out of a file made before the CHECK
//    constraints that called the program's function for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/sqlite/rewriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sqldb::sqlite {

struct Session;
class SqliteDatabase;

// A statement prepared on a SQLite connection (sqlite_statement.cpp).
class SqliteStatement final : public Statement {
 public:
  ~SqliteStatement() override;

  const std::string& OracleText() const override { return oracle_text_; }
  const std::string& BackendText() const override { return sqlite_text_; }
  const std::vector<std::string>& IntoTargets() const override { return into_targets_; }

  int ParameterCount() const override;
  int ParameterIndex(std::string_view name) const override;
  bool Bind(int index, const Cell& value) override;
  void ClearBindings() override;

  int ColumnCount() const override;
  std::string ColumnName(int index) const override;
  std::string ColumnDeclType(int index) const override;
  Cell Column(int index) const override;
  int64_t Changes() const override;

 private:
  friend class SqliteDatabase;
  SqliteStatement(SqliteDatabase* db, sqlite3_stmt* stmt, std::string oracle_text, RewrittenStatement rewritten);
  // The run protocol's hooks (database.h).
  Error Start(bool begins_transaction) override;
  bool NextRow(Error* error) override;
  void Rewind() override;
  SqliteDatabase* db_;
  sqlite3_stmt* stmt_;  // nullptr for COMMIT, ROLLBACK and the sequence statements, which the database runs
  std::string oracle_text_;
  std::string sqlite_text_;
  std::vector<std::string> parameter_names_;  // index i-1 -> lower-case name, "" for "?"
  std::vector<std::string> into_targets_;
  std::vector<HiddenParameter> hidden_;  // parameters parameter_names_.size()+1 ...
  std::vector<Token> control_tokens_;    // of a statement without stmt_
  StatementKind kind_;
  int64_t changes_ = 0;
};

// A session on a SQLite database file (sqlite_database.cpp).
class SqliteDatabase final : public Database {
 public:
  // Database::Open and Database::OpenExisting for a SQLite file.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path, bool create, Error* error);
  static std::unique_ptr<SqliteDatabase> OpenExisting(const std::string& path, Error* error);
  ~SqliteDatabase() override;

  const std::string& Path() const override { return path_; }
  bool InTransaction() const override;
  Error HasTable(std::string_view name, bool* present) override;

  // The SQLite connection, for programs that measure the layer against
  // SQLite itself.
  sqlite3* Handle() { return db_; }

 private:
  SqliteDatabase(sqlite3* db, std::string path);
  // Opens the SQLite connection with `flags` and gives it the dialect's
  // session settings and functions; nullptr and `error` on failure.
  static std::unique_ptr<SqliteDatabase> Connect(const std::string& path, int flags, Error* error);
  friend class SqliteStatement;
  // The run protocol's hooks (database.h).
  std::unique_ptr<Statement> PrepareStatement(std::string_view oracle_sql, Error* error) override;
  // Takes the statement's sysdate, and gives back the numbers drawn in a
  // transaction that SQLite ended itself after a failure.
  Error BeginRun(const Statement& statement) override;
  // A transaction's end; a rollback keeps the numbers drawn in it.
  Error EndTransaction(bool commit) override;
  // The backend's part of a statement's run: begins the transaction when
  // `begin`, binds the values the database fills in and runs a sequence
  // statement; SqliteStatement steps the others.
  Error RunStatement(SqliteStatement& statement, bool begin);
  // Runs the sequence statements, which SQLite does not see as written.
  Error RunControl(SqliteStatement& statement);
  Error BeginTransaction();
  // Binds sysdate and the sequence values of a statement about to run.
  Error BindHidden(SqliteStatement& statement);
  sqlite3* db_;
  std::string path_;
  std::unique_ptr<Session> session_;
};

// The SQLite connection of `database`; nullptr when it is no SQLite
// session.
sqlite3* HandleOf(Database& database);

}  // namespace sqldb::sqlite

// The embedded hospital database.
//
// One SQLite file holds the hospital's tables. Statements arrive in the
// Oracle dialect that the module and the log-on library are written in; this
// layer rewrites them (sysdate, sequences, MINUS, exact division ...),
// provides Oracle's functions (NVL, DECODE, TO_CHAR, TO_DATE ...), keeps
// Oracle's meaning of the empty text (it is NULL, bound or fetched) and
// reports errors with Oracle's codes and texts.
//
// Dates and date-times are stored as Julian day numbers (a real with the
// fraction of the day), so that date arithmetic and comparisons work as in
// Oracle; what a value means is decided by the column or host variable that
// receives it.
//
// Transactions follow Oracle: the first writing statement on a connection
// (INSERT, UPDATE, DELETE, SELECT ... FOR UPDATE) begins a transaction,
// which lasts until Commit or Rollback; reads outside a transaction see the
// last committed state; a failed statement undoes only itself; CREATE, DROP
// and ALTER commit the pending work first. Two Database objects on one file
// are two sessions (the host's sqlca and sqlca2); a session waits up to three
// seconds for another session's write lock, then fails with ORA-00054.
//
// Nothing here knows the runtime's values: cells are SQLite's storage
// classes. Not thread-safe: one Database is used by one thread at a time.
// A Statement must not outlive the Database that prepared it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sqldb/rewriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sqldb {
namespace sqlite {
struct Session;  // sqlite/session.h
}  // namespace sqlite

// Oracle error numbers that callers test for (errors.h lists the others
// that the database raises).
namespace code {
inline constexpr int kOk = 0;
inline constexpr int kUniqueViolated = 1;      // ORA-00001
inline constexpr int kNoDataFound = 1403;      // ORA-01403
inline constexpr int kTooManyRows = 1422;      // ORA-01422
inline constexpr int kCannotInsertNull = 1400; // ORA-01400
inline constexpr int kNoSuchTable = 942;       // ORA-00942
inline constexpr int kInvalidIdentifier = 904; // ORA-00904
inline constexpr int kDivisorIsZero = 1476;    // ORA-01476
inline constexpr int kInvalidNumber = 1722;    // ORA-01722
inline constexpr int kLogonDenied = 1017;      // ORA-01017
inline constexpr int kNotConnected = 3114;     // ORA-03114
inline constexpr int kSqlError = 900;          // ORA-00900 and other parse faults
}  // namespace code

// A failure: an Oracle error number and its text ("ORA-01403: no data found").
struct Error {
  int code = code::kOk;
  std::string text;
  bool ok() const { return code == code::kOk; }
};

// One value as SQLite stores it. The empty text never appears: it is Null.
struct Cell {
  std::variant<std::monostate, int64_t, double, std::string, std::vector<unsigned char>> v;

  static Cell Null() { return {}; }
  static Cell Int(int64_t n) { return {n}; }
  static Cell Real(double r) { return {r}; }
  // Text("") gives Null, as in Oracle.
  static Cell Text(std::string s);
  static Cell Blob(std::vector<unsigned char> b) { return {std::move(b)}; }

  bool IsNull() const { return v.index() == 0; }
  bool IsInt() const { return v.index() == 1; }
  bool IsReal() const { return v.index() == 2; }
  bool IsText() const { return v.index() == 3; }
  bool IsBlob() const { return v.index() == 4; }
  int64_t AsInt() const { return std::get<1>(v); }
  double AsReal() const { return std::get<2>(v); }
  const std::string& AsText() const { return std::get<3>(v); }
  const std::vector<unsigned char>& AsBlob() const { return std::get<4>(v); }
};

class Database;

// A prepared statement. Parameters are Oracle host variables (":name") or
// positional ("?"); both are numbered from 1 in order of appearance, and a
// name that appears twice is one parameter.
class Statement {
 public:
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The statement text as the caller wrote it, and as it runs on SQLite.
  const std::string& OracleText() const { return oracle_text_; }
  const std::string& SqliteText() const { return sqlite_text_; }

  // Lower-case names of the host variables of a "SELECT ... INTO :a, :b"
  // clause, which is taken out of the statement (the caller fills them from
  // the row). Empty for other statements.
  const std::vector<std::string>& IntoTargets() const { return into_targets_; }

  int ParameterCount() const;
  // Index of ":name" (case-insensitive, without the colon), 0 when absent.
  int ParameterIndex(std::string_view name) const;
  // Binds a value; a text cell of "" binds as NULL. false when no
  // parameter has that index.
  bool Bind(int index, const Cell& value);
  void ClearBindings();

  // Runs one step. true: a row is ready (read it with Column); false: the
  // statement is done or failed, and `error` says which (ok() when done).
  bool Step(Error* error);
  // Runs a single-row SELECT (SELECT ... INTO): fills `row` only when
  // exactly one row comes; no row gives kNoDataFound, more than one
  // kTooManyRows, and `row` is then left as it was.
  Error StepSingleRow(std::vector<Cell>* row);
  // Rewinds the statement so that it can run again with new bindings (they
  // are kept until ClearBindings).
  void Reset();

  int ColumnCount() const;
  // Column name as the SELECT labels it, lower case.
  std::string ColumnName(int index) const;  // 0-based
  // Declared type of the column's source ("VARCHAR2(20)", "DATE",
  // "NUMBER(10,2)") or "" for an expression.
  std::string ColumnDeclType(int index) const;  // 0-based
  Cell Column(int index) const;                 // 0-based; "" reads as Null
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int64_t Changes() const;

 private:
  friend class Database;
  Statement(Database* db, sqlite3_stmt* stmt, std::string oracle_text, RewrittenStatement rewritten);
  // The current row as cells.
  std::vector<Cell> Row() const;
  Database* db_;
  sqlite3_stmt* stmt_;  // nullptr for COMMIT and ROLLBACK, which the database runs
  std::string oracle_text_;
  std::string sqlite_text_;
  std::vector<std::string> parameter_names_;  // index i-1 -> lower-case name, "" for "?"
  std::vector<std::string> into_targets_;
  std::vector<HiddenParameter> hidden_;  // parameters parameter_names_.size()+1 ...
  std::vector<Token> control_tokens_;    // of a statement without stmt_
  StatementKind kind_;
  bool writes_;        // begins the implicit transaction when it runs
  bool started_ = false;   // the current run has begun
  bool finished_ = false;  // the current run is done or failed
  int64_t changes_ = 0;
};

// Makes chosen statements fail, for the tests of failure roads.
struct Fault {
  // The fault applies to a statement whose Oracle text contains this text
  // (case-insensitive, blanks folded).
  std::string match;
  int code = code::kSqlError;
  std::string text = "ORA-00900: injected fault";
  // How many matching statements fail before the fault is used up; -1: all.
  int count = 1;
  // Skip this many matching statements before failing.
  int skip = 0;
  // false: the statement fails when it runs (its first step, also for one
  // prepared earlier); true: it fails at Prepare.
  bool at_prepare = false;
};

class Database {
 public:
  // Opens (and with `create` creates) the database file. ":memory:" opens a
  // private in-memory database. A database without them gets the one-row
  // table dual and the table of sequences, and the file is switched to WAL
  // journaling. A file it creates is readable and writable by its owner
  // alone, and so are the journal, WAL and shared-memory files beside it,
  // which SQLite makes with the main file's permissions. On failure returns
  // nullptr and fills error (ORA-01034 for a file that cannot be opened).
  static std::unique_ptr<Database> Open(const std::string& path, bool create, Error* error);
  // Opens an existing database file as it stands, for a client that works
  // only with the tables it finds there: no file is created (a missing one
  // is ORA-01034, as is a file that is no database), no table is added and
  // the file keeps its journal mode. Statements that need dual or a
  // sequence fail on a file without them.
  static std::unique_ptr<Database> OpenExisting(const std::string& path, Error* error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& Path() const { return path_; }

  // Prepares one statement in the dialect (a trailing ";" is allowed).
  // nullptr and error on failure (parse error, unknown table or column,
  // injected fault at prepare). "COMMIT [WORK]", "ROLLBACK [WORK]",
  // "CREATE SEQUENCE" and "DROP SEQUENCE" prepare too and do their work
  // when stepped.
  std::unique_ptr<Statement> Prepare(std::string_view oracle_sql, Error* error);

  // Runs a statement that returns no rows (or whose rows are not wanted).
  Error Execute(std::string_view oracle_sql);
  // Runs a script of statements separated by ";" (schema and demo files).
  // Literal text may contain ";". Commits at the end; stops at the first
  // failure, rolls back what the script left uncommitted and names the
  // failed statement in the error text.
  Error ExecuteScript(std::string_view oracle_script);

  // Oracle transaction control. Outside a transaction both succeed and do
  // nothing. Each counts as a statement "COMMIT" or "ROLLBACK" for the log
  // and for faults. Numbers drawn from sequences survive a rollback.
  Error Commit();
  Error Rollback();
  bool InTransaction() const;

  // The server clock: sysdate is the machine's local time unless a test sets
  // a fixed moment (Julian day with fraction). All Database objects on the
  // same file in this process share the setting.
  static void SetServerTime(std::optional<double> julian);
  static double ServerTime();  // Julian day, whole seconds

  // Fault injection for tests; faults apply to every Database in the process.
  static void AddFault(Fault fault);
  static void ClearFaults();

  // The statement log: every statement run by every Database of the process,
  // in the Oracle text the caller gave, in order; a statement is logged at
  // each run (its first step), also when it then fails. Off until enabled.
  static void EnableLog(bool on);
  static std::vector<std::string> Log();
  static void ClearLog();

  sqlite3* Handle() { return db_; }

 private:
  Database(sqlite3* db, std::string path);
  // Opens the SQLite connection with `flags` and gives it the dialect's
  // session settings and functions; nullptr and `error` on failure.
  static std::unique_ptr<Database> Connect(const std::string& path, int flags, Error* error);
  friend class Statement;
  // Called before a statement runs: begins the implicit transaction for a
  // writing statement, applies faults, writes the log.
  Error BeforeStep(Statement& statement);
  // Runs COMMIT, ROLLBACK and the sequence statements, which SQLite does not
  // see as written.
  Error RunControl(Statement& statement);
  Error BeginTransaction();
  Error EndTransaction(bool commit);
  // Binds sysdate and the sequence values of a statement about to run.
  Error BindHidden(Statement& statement);
  sqlite3* db_;
  std::string path_;
  std::unique_ptr<sqlite::Session> session_;
};

}  // namespace sqldb

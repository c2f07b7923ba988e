// The hospital database, as the runtime and the log-on library see it.
//
// A Database is one session on the hospital's database; a Statement is one
// statement prepared on it. Both are interfaces: a backend implements them
// (sqlite/: the embedded SQLite file, the default; postgres/: a database on
// a PostgreSQL server), and nothing above this layer knows which backend it
// talks to. Database::Open chooses the backend by the text it is given
// (location.h).
//
// What every backend promises:
//  - Statements arrive in the Oracle dialect that the module and the log-on
//    library are written in (sysdate, sequences, MINUS, exact division,
//    outer joins with "(+)" ...), with Oracle's functions (NVL, DECODE,
//    TO_CHAR, TO_DATE ...); the one-row table dual is there to select from.
//  - The empty text is NULL, bound or fetched, as in Oracle.
//  - Errors carry Oracle's numbers and texts ("ORA-01403: no data found").
//  - Transactions follow Oracle: the first writing statement of a session
//    (INSERT, UPDATE, DELETE, SELECT ... FOR UPDATE) begins a transaction,
//    which lasts until Commit or Rollback; reads outside a transaction see
//    the last committed state; a failed statement undoes only itself; CREATE,
//    DROP and ALTER commit the pending work first. Two Database objects on
//    one database are two sessions (the host's sqlca and sqlca2).
//  - Sequences: CREATE SEQUENCE, NEXTVAL and CURRVAL; a number drawn is
//    never handed out twice, and draws survive a rollback.
//  - The server clock, the injected faults and the statement log below are
//    process-wide test hooks, shared by every session of every backend.
//
// The run protocol. Every backend prepares and runs a statement in the same
// steps, and they are written once, here: Prepare, Step, Reset, Commit and
// Rollback are the interface's own calls, and a backend gives only the
// protected hooks that they call (named in brackets).
//  - Prepare: an injected fault at prepare fails the statement before
//    anything else; then the backend prepares it (PrepareStatement).
//  - A run is the first Step after Prepare or Reset; the later steps of the
//    run fetch its rows (Statement::NextRow). A run takes these steps, in
//    this order; a step that fails ends the run with its error:
//     1. The statement is logged (its Oracle text as the caller wrote it).
//     2. An injected fault of the run fails it.
//     3. The backend readies the run (BeginRun).
//     4. ROLLBACK ends the transaction (EndTransaction), whatever the state
//        of the session: that is how a lost transaction ends.
//     5. The session must be able to run a statement (ReadyToRun): a server
//        replaces a lost connection outside a transaction, and refuses with
//        ORA-03114 while a lost transaction is not ended.
//     6. COMMIT ends the transaction (EndTransaction).
//     7. CREATE, DROP and ALTER (of sequences too) commit the pending work
//        first (EndTransaction).
//     8. The backend runs the statement (Statement::Start); a writing
//        statement (INSERT, UPDATE, DELETE, MERGE, SELECT ... FOR UPDATE)
//        outside a transaction begins one there, before the statement (the
//        file) or in its round trip (a server).
//     9. Whichever of steps 4 to 8 ended the run, the backend sees how, and
//        gives the error the run ends with (FinishRun): a server cuts its
//        connection here for a fault that cuts it once the statement ran.
//    Commit and Rollback run the statements "COMMIT" and "ROLLBACK" as any
//    caller would, so they are prepared, logged and faulted as statements.
//
// Nothing here knows the runtime's values: a Cell is a NULL, an integer, a
// real, a text, a blob or (bound only) a date. Not thread-safe: one Database is used by one
// thread at a time. A Statement must not outlive the Database that
// prepared it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sqldb {

class Database;
// The dialect's classification of a statement (dialect/statement_kind.h),
// which decides what the run protocol does around a statement's run.
enum class StatementKind;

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
// Every function that returns one is [[nodiscard]] through the type: a
// caller checks it, or says in a comment why it may drop it, with (void).
struct [[nodiscard]] Error {
  int code = code::kOk;
  std::string text;
  [[nodiscard]] bool ok() const { return code == code::kOk; }
};

// A moment bound as a date: its Julian day with the time of day as the
// fraction (julian.h).
struct JulianDay {
  double day = 0;
  friend bool operator==(const JulianDay&, const JulianDay&) = default;
  friend auto operator<=>(const JulianDay&, const JulianDay&) = default;
};

// One value of a column or a parameter. The empty text never appears: it
// is Null. A Date cell is bound, never fetched: a backend that stores dates
// as Julian days binds it as that real, a server with its own date type as
// a date; a fetched date column gives its Julian day as a Real.
struct Cell {
  std::variant<std::monostate, int64_t, double, std::string, std::vector<unsigned char>, JulianDay> v;

  static Cell Null() { return {}; }
  static Cell Int(int64_t n) { return {n}; }
  static Cell Real(double r) { return {r}; }
  // Text("") gives Null, as in Oracle.
  static Cell Text(std::string s);
  static Cell Blob(std::vector<unsigned char> b) { return {std::move(b)}; }
  static Cell Date(double julian) { return {JulianDay{julian}}; }

  bool IsNull() const { return v.index() == 0; }
  bool IsInt() const { return v.index() == 1; }
  bool IsReal() const { return v.index() == 2; }
  bool IsText() const { return v.index() == 3; }
  bool IsBlob() const { return v.index() == 4; }
  bool IsDate() const { return v.index() == 5; }
  int64_t AsInt() const { return std::get<1>(v); }
  double AsReal() const { return std::get<2>(v); }
  const std::string& AsText() const { return std::get<3>(v); }
  const std::vector<unsigned char>& AsBlob() const { return std::get<4>(v); }
  double AsDate() const { return std::get<5>(v).day; }
};

// A prepared statement. Parameters are Oracle host variables (":name") or
// positional ("?"); both are numbered from 1 in order of appearance, and a
// name that appears twice is one parameter.
class Statement {
 public:
  virtual ~Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The statement text as the caller wrote it.
  virtual const std::string& OracleText() const = 0;
  // The text as it runs on the backend, after the dialect's rewriting.
  virtual const std::string& BackendText() const = 0;
  // BackendText under the name the embedded database's callers know.
  const std::string& SqliteText() const { return BackendText(); }

  // Lower-case names of the host variables of a "SELECT ... INTO :a, :b"
  // clause, which is taken out of the statement (the caller fills them from
  // the row). Empty for other statements.
  virtual const std::vector<std::string>& IntoTargets() const = 0;

  virtual int ParameterCount() const = 0;
  // Index of ":name" (case-insensitive, without the colon), 0 when absent.
  virtual int ParameterIndex(std::string_view name) const = 0;
  // Binds a value; a text cell of "" binds as NULL. false when no
  // parameter has that index.
  virtual bool Bind(int index, const Cell& value) = 0;
  virtual void ClearBindings() = 0;

  // Runs one step. true: a row is ready (read it with Column); false: the
  // statement is done or failed, and `error` says which (ok() when done).
  // The first step of a run runs the statement (the run protocol above).
  bool Step(Error* error);
  // Runs a single-row SELECT (SELECT ... INTO): fills `row` only when
  // exactly one row comes; no row gives kNoDataFound, more than one
  // kTooManyRows, and `row` is then left as it was. Every backend can do
  // this with Step and Column, as the interface does.
  virtual Error StepSingleRow(std::vector<Cell>* row);
  // Rewinds the statement so that it can run again with new bindings (they
  // are kept until ClearBindings).
  void Reset();

  virtual int ColumnCount() const = 0;
  // Column name as the SELECT labels it, lower case.
  virtual std::string ColumnName(int index) const = 0;  // 0-based
  // Declared type of the column's source ("VARCHAR2(20)", "DATE",
  // "NUMBER(10,2)") or "" for an expression.
  virtual std::string ColumnDeclType(int index) const = 0;  // 0-based
  virtual Cell Column(int index) const = 0;                 // 0-based; "" reads as Null
  // Rows changed by the last INSERT, UPDATE or DELETE.
  virtual int64_t Changes() const = 0;

 protected:
  // A statement prepared on `database`, which the dialect classified as
  // `kind` (`locks_rows`: a SELECT ... FOR UPDATE).
  Statement(Database& database, StatementKind kind, bool locks_rows);

  // The backend's part of a run (step 8 of the run protocol), after the
  // interface's steps before it succeeded. `begins_transaction`: the
  // statement begins the implicit transaction, which the backend opens
  // before the statement or with it. A failure ends the run.
  virtual Error Start(bool begins_transaction) = 0;
  // The next row of a run that Start began: true when one is ready; false
  // at the end of the rows, with `error` (cleared by the caller) set when
  // fetching failed. Not called again in the run once it gave false.
  virtual bool NextRow(Error* error) = 0;
  // Forgets the last run, for Reset.
  virtual void Rewind() = 0;

 private:
  friend class Database;
  // What the run protocol does around the statement's own run.
  enum class Role {
    kOther,       // runs as it is
    kWrite,       // begins the implicit transaction
    kDefinition,  // commits the pending work first
    kCommit,
    kRollback,
  };
  static Role RoleOf(StatementKind kind, bool locks_rows);

  Database& database_;
  const Role role_;
  bool started_ = false;   // the current run has begun
  bool finished_ = false;  // the current run is done or failed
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
  // In place of failing, the statement's run cuts its server connection, as
  // a server restart or a fail-over would: before it is sent, or once the
  // server has run it and before its answer arrives (a COMMIT that went out
  // unanswered). A file, which has no connection, ignores such a fault.
  enum class Cut { kNone, kBeforeSending, kAfterRunning };
  Cut cut = Cut::kNone;
};

// The account a client logs on with.
struct Account {
  std::string user;
  std::string password;
};

class Database {
 public:
  // Opens (and with `create` creates) the database at `path`: a server
  // database's connection URI (postgres/postgres_database.h), else the
  // embedded database file (sqlite/sqlite_database.h says what that means
  // for the file; a server's database is made by its administrator, and
  // `create` does not apply). A database without them gets the one-row
  // table dual and the sequences. On failure returns nullptr and fills error
  // (ORA-01034 for a database that cannot be opened).
  static std::unique_ptr<Database> Open(const std::string& path, bool create, Error* error);
  // Opens an existing database as it stands, for a client that works only
  // with the tables it finds there: nothing is created (a missing database
  // is ORA-01034, as is a file that is no database) and no table is added.
  // Statements that need dual or a sequence fail on a database without them.
  static std::unique_ptr<Database> OpenExisting(const std::string& path, Error* error);
  // OpenExisting logged on as `account`. A server checks the account's
  // log-on itself (a refused one is ORA-01017): its user and password take
  // the place of any the URI gives, and the password reaches the server's
  // client library as a connection parameter alone, in no text that is
  // shown, logged or kept. A file has no log-on of its own: it opens as
  // OpenExisting does, and the caller checks the account where the file
  // keeps its accounts.
  static std::unique_ptr<Database> OpenExisting(const std::string& path, const Account& account, Error* error);
  virtual ~Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The text the database was opened with.
  virtual const std::string& Path() const = 0;

  // Prepares one statement in the dialect (a trailing ";" is allowed).
  // nullptr and error on failure (parse error, unknown table or column,
  // injected fault at prepare). "COMMIT [WORK]", "ROLLBACK [WORK]",
  // "CREATE SEQUENCE" and "DROP SEQUENCE" prepare too and do their work
  // when stepped.
  std::unique_ptr<Statement> Prepare(std::string_view oracle_sql, Error* error);

  // Runs a statement that returns no rows (or whose rows are not wanted).
  // The interface prepares it and steps it to its end.
  Error Execute(std::string_view oracle_sql);
  // Runs a script of statements separated by ";" (schema and demo files).
  // Literal text may contain ";". Commits at the end; stops at the first
  // failure, rolls back what the script left uncommitted and names the
  // failed statement in the error text.
  Error ExecuteScript(std::string_view oracle_script);

  // Whether the database holds a table or view named `name` (as written
  // unquoted in a statement: any case), asked of the database's catalogue:
  // no table is read or locked, nothing is logged and no fault applies.
  // `present` is set only when the answer is ok().
  virtual Error HasTable(std::string_view name, bool* present) = 0;

  // Oracle transaction control. Outside a transaction both succeed and do
  // nothing. Each counts as a statement "COMMIT" or "ROLLBACK" for the log
  // and for faults (the interface runs them as those statements). Numbers
  // drawn from sequences survive a rollback.
  Error Commit();
  Error Rollback();
  virtual bool InTransaction() const = 0;

  // A lost connection. A server's connection may be lost at any statement
  // (a restart, a terminated session, a fail-over to a standby); a file's
  // never is. Lost outside a transaction, nothing of the caller's is lost:
  // the statement that met the loss opens a new connection and runs once
  // more there. Lost inside a transaction, the server has undone the
  // transaction (or, at COMMIT, may have committed it: only the data can
  // tell); every statement then fails with ORA-03114 until the caller ends
  // the transaction with Rollback, which succeeds, or calls Reconnect, so
  // that no later statement runs as if the lost work were still there.
  //
  // Whether the connection is lost: a statement failed with ORA-03114 and
  // no new connection has been opened since.
  virtual bool ConnectionLost() const { return false; }
  // Opens a new connection in place of a lost one, to the same location
  // with the same account and session settings, and ends a lost
  // transaction. Nothing when the connection is not lost. The error of the
  // log-on when the server cannot be reached (the connection stays lost).
  virtual Error Reconnect() { return {}; }

  // The server clock: sysdate is the machine's local time unless a test sets
  // a fixed moment (Julian day with fraction). Every Database in this
  // process shares the setting.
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

 protected:
  Database() = default;

  // The backend's hooks of the run protocol (at the top of this file).

  // Prepares a statement that no injected fault stopped; `error` is
  // cleared. nullptr and `error` on failure.
  virtual std::unique_ptr<Statement> PrepareStatement(std::string_view oracle_sql, Error* error) = 0;
  // Readies the run of `statement` once it is logged and no injected fault
  // failed it (step 3); a failure ends the run.
  virtual Error BeginRun(const Statement& statement) = 0;
  // Whether the session can run a statement now (step 5): ORA-03114 when
  // not. A session without a connection to lose always can.
  virtual Error ReadyToRun() { return {}; }
  // Ends the session's transaction, if one is open, with a commit or a
  // rollback (steps 4, 6 and 7).
  virtual Error EndTransaction(bool commit) = 0;
  // Sees the outcome of a run that BeginRun readied (step 9): `error` as
  // steps 4 to 8 left it. Gives the error the run ends with.
  virtual Error FinishRun(Error error) { return error; }

 private:
  friend class Statement;
  // Runs `statement` (the first step of a run) by the run protocol.
  Error Run(Statement& statement);
  // Steps 4 to 8 of the run protocol, once BeginRun readied the run.
  Error RunReadied(Statement& statement);
};

}  // namespace sqldb

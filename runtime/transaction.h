// Transaction objects: the host's sqlca and sqlca2.
//
// A Transaction holds one session on the embedded database and runs the
// embedded SQL of the scripts on it: single-row SELECT INTO, INSERT, UPDATE,
// DELETE, cursors, COMMIT and ROLLBACK. After every statement it keeps the
// outcome where the scripts read it:
//
//   sqlcode      0 success; 100 no row (a SELECT INTO that found none, an
//                INSERT, UPDATE or DELETE that met none, a FETCH past the
//                last row); -1 an error
//   sqldbcode    the database's own error number (1403, 1, 942, ...)
//   sqlerrtext   the database's error text, "" on success
//   sqlnrows     rows fetched or changed by the statement
//
// A statement that fails or finds no row leaves its INTO targets as they
// were. Two Transaction objects are two sessions: each commits and rolls
// back only its own work, so sqlca2 can commit a use count while sqlca holds
// an unsaved form.
//
// Host variables. Input host variables are ":name" in the text. They are
// given in order of appearance, one value per occurrence (a name written
// three times takes three values, as the precompiler binds them), or by
// name. An INTO clause may stand in the text ("SELECT count(*) INTO :li_num
// FROM ..."); it is taken out before the statement runs and its targets are
// the ones given to the call.
//
// Calls that the runtime refuses (a count of values or targets that does not
// match the statement) are run-time errors; what the database refuses is
// reported through sqlcode and never thrown.
//
// A Transaction may also borrow the session of another (ShareSessionOf): it
// keeps its own communication area and its own prepared statements, but
// opens no connection of its own, so that the host's look-ups cost the
// server no further session.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value.h"
#include "sqldb/database.h"

namespace rt {

// The input host variables of one embedded statement.
class SqlInputs {
 public:
  // No input host variables.
  SqlInputs() = default;
  // One value per ":name" occurrence, in order of appearance.
  SqlInputs(std::initializer_list<Value> in_order) : in_order_(in_order) {}  // NOLINT
  explicit SqlInputs(std::vector<Value> in_order) : in_order_(std::move(in_order)) {}
  // One value per distinct name (without the colon, any letter case).
  static SqlInputs ByName(std::vector<std::pair<std::string, Value>> named);

  bool by_name() const { return by_name_; }
  const std::vector<Value>& in_order() const { return in_order_; }
  const std::vector<std::pair<std::string, Value>>& named() const { return named_; }

 private:
  bool by_name_ = false;
  std::vector<Value> in_order_;
  std::vector<std::pair<std::string, Value>> named_;
};

// The INTO targets of a SELECT or FETCH, in column order. Each target's
// type() is the declared type of the variable: a fetched cell is converted
// to it (see FromCell). An untyped target takes the cell's own kind.
using SqlTargets = std::vector<std::reference_wrapper<Value>>;

class Cursor;

class Transaction {
 public:
  Transaction() = default;
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Runs this object's statements on the session of `lender` from now on,
  // instead of a connection of its own: Connect only checks that the lender
  // is connected, Disconnect forgets the session and leaves the lender's
  // work alone, and Commit and Rollback end the lender's transaction (a
  // borrower meant for reads never needs them). The lender releases the
  // borrower's statements whenever it releases its own, before its session
  // ends. Called before Connect, while this object has no session.
  void ShareSessionOf(Transaction& lender);

  // The database file that Connect opens.
  void SetDatabase(std::string path) { path_ = std::move(path); }
  const std::string& DatabasePath() const { return path_; }

  // Opens the session on the database file (which must exist). Sets and
  // returns sqlcode: 0, or -1 when the file cannot be opened or the object
  // is connected already.
  long Connect();
  // Ends the session. Work not committed is rolled back, open cursors are
  // closed. Sets and returns sqlcode: 0, or -1 when not connected.
  long Disconnect();
  bool IsConnected() const { return SessionInUse() != nullptr; }
  // Whether the session's connection to the database server was lost
  // (sqldb::Database::ConnectionLost): its statements fail with ORA-03114
  // until a new connection is made. A borrower asks the lender's session.
  bool ConnectionLost() const { return SessionInUse() != nullptr && SessionInUse()->ConnectionLost(); }
  // Makes a new connection in place of a lost one, to the same database as
  // the same account; a lost transaction ends with it. Sets and returns
  // sqlcode: 0 (also when the connection was not lost), or -1 with the
  // log-on's error when the server cannot be reached or the object is not
  // connected. A borrower reconnects the lender's session.
  long Reconnect();
  // The session, for the DataWindow engine; nullptr when not connected.
  // Statements prepared on it must be released before Disconnect.
  sqldb::Database* Session() { return SessionInUse(); }

  long sqlcode() const { return sqlcode_; }
  long sqldbcode() const { return sqldbcode_; }
  const std::string& sqlerrtext() const { return sqlerrtext_; }
  long sqlnrows() const { return sqlnrows_; }

  // A single-row SELECT ... INTO. One row: the targets take its columns (a
  // null column makes its target null), sqlcode 0. No row: 100, targets
  // unchanged. A database error: -1, targets unchanged. More than one row:
  // -1 with the too-many-rows error, and the targets take the first row's
  // columns, so that a look-up that joins a header with its items still
  // yields the header's number. Returns sqlcode.
  long SelectInto(std::string_view sql, const SqlInputs& inputs, const SqlTargets& into);
  // INSERT, UPDATE, DELETE or any statement without rows. sqlcode 0; 100
  // when an INSERT, UPDATE or DELETE changed no row; -1 on an error.
  // sqlnrows is the number of rows changed. Returns sqlcode.
  long Execute(std::string_view sql, const SqlInputs& inputs = {});
  // COMMIT and ROLLBACK of this session's transaction. Return sqlcode.
  long Commit();
  long Rollback();

  // DECLARE name CURSOR FOR sql: nothing runs until the cursor is opened.
  // The cursor must not outlive this object.
  Cursor DeclareCursor(std::string sql);

 private:
  friend class Cursor;

  // A statement prepared once and run again and again.
  struct Prepared {
    std::unique_ptr<sqldb::Statement> statement;
    std::vector<std::string> inputs;  // its input host variables, per occurrence
  };

  // Records an outcome in the communication area; returns sqlcode.
  long SetOutcome(long sqlcode, const sqldb::Error& error, long rows);
  // Records the error of a call made without a session; returns -1.
  long NotConnected();
  // The prepared statement of `sql` from the cache, prepared on first use
  // and rewound with no bindings; nullptr and `error` when the database
  // refuses it.
  Prepared* CachedStatement(std::string_view sql, sqldb::Error* error);
  // Closes the open cursors and frees every statement of the session, the
  // borrowers' as well.
  void ReleaseStatements();
  // The session the statements run on: the own one, or the lender's.
  sqldb::Database* SessionInUse() const;

  std::string path_;
  std::unique_ptr<sqldb::Database> database_;
  Transaction* lender_ = nullptr;      // whose session this one borrows
  std::set<Transaction*> borrowers_;  // who borrows this one's session
  std::map<std::string, Prepared, std::less<>> statements_;
  std::set<Cursor*> cursors_;
  long sqlcode_ = 0;
  long sqldbcode_ = 0;
  std::string sqlerrtext_;
  long sqlnrows_ = 0;
};

// A cursor of embedded SQL: OPEN binds the inputs and runs the SELECT,
// FETCH takes one row at a time, CLOSE ends it. Every call sets the owning
// transaction's sqlcode: FETCH gives 0 per row, 100 after the last, -1 on an
// error; a FETCH after a failed or missing OPEN gives -1, so that a loop
// "until sqlcode is not 0" ends at once.
class Cursor {
 public:
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Opens the cursor (closing it first when open). Returns sqlcode.
  long Open(const SqlInputs& inputs = {});
  // Fetches the next row into the targets, one per column. Returns sqlcode.
  long Fetch(const SqlTargets& into);
  // Closes the cursor. Returns sqlcode (-1 when it was not open).
  long Close();
  bool IsOpen() const { return statement_ != nullptr; }

 private:
  friend class Transaction;
  Cursor(Transaction* transaction, std::string sql);
  // Drops the statement without touching the communication area.
  void Release();
  // The owning transaction; a run-time error once it is gone.
  Transaction& Owner() const;

  Transaction* transaction_;  // nullptr once the transaction object is gone
  std::string sql_;
  std::vector<std::string> inputs_;  // input host variables, per occurrence
  std::unique_ptr<sqldb::Statement> statement_;
  sqldb::Error error_;  // why the last OPEN or FETCH failed, for the next FETCH
  bool at_end_ = false;  // the last FETCH passed the last row
};

}  // namespace rt

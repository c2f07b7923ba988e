/*
 * Runs embedded SQL on a database session and records outcomes in four fields that scripts read.
 * SelectInto and Execute take a prepared statement from the object's cache, bind the inputs, step
 * it and end in SetOutcome; a Cursor prepares a statement of its own and keeps it from Open
 * through Fetch to Close. Statements have to be freed before their session ends, so a Transaction
 * tracks its cursors and borrowers and releases their statements with its own. Database errors
 * become sqlcode, while mismatched values or targets throw through Refuse.
 */
#include "runtime/transaction.h"

#include <cctype>
#include <string>

#include "runtime/cell_conversion.h"
#include "runtime/host_variables.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// Statements kept prepared per session. The module's statements are a
// fixed set; texts built at run time (pick lists) would grow the cache
// without end, so it starts afresh when full.
constexpr size_t kCacheLimit = 128;

constexpr int kInvalidCursor = 1001;  // ORA-01001

sqldb::Error NoDataFound() { return {sqldb::code::kNoDataFound, "ORA-01403: no data found"}; }

sqldb::Error TooManyRows() {
  return {sqldb::code::kTooManyRows,
          "ORA-01422: exact fetch returns more than requested number of rows"};
}

sqldb::Error NotConnectedError() {
  return {sqldb::code::kNotConnected, "ORA-03114: not connected to the database"};
}

sqldb::Error InvalidCursor() { return {kInvalidCursor, "ORA-01001: invalid cursor"}; }

// Throws before the call records an outcome, so sqlcode and its companions still show the previous
// statement.
[[noreturn]] void Refuse(std::string_view sql, const std::string& why) {
  throw RuntimeError(ErrorKind::SqlRefused, why + " in \"" + std::string(sql) + "\"");
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char outside ASCII may hold; hence the
  // cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Rewinds a statement when a call is done with it, on every road out, so
// that a cached statement holds no read of the database between calls.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqldb::Statement& statement) : statement_(statement) {}
  ~ResetOnExit() { statement_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqldb::Statement& statement_;
};

// Binds values given in order, one per occurrence of a host variable. The
// occurrences of one name are one parameter, so they must carry one value.
void BindInOrder(sqldb::Statement& statement, std::string_view sql,
                 const std::vector<std::string>& occurrences, const std::vector<Value>& values) {
  if (values.size() != occurrences.size()) {
    Refuse(sql, std::to_string(occurrences.size()) + " input host variables, " +
                    std::to_string(values.size()) + " values given,");
  }
  // The first value seen for each name. Its size is also the number of distinct names met so far,
  // which the numbering of "?" needs.
  std::map<std::string, const Value*> named;
  int positional = 0;
  for (size_t i = 0; i < occurrences.size(); ++i) {
    const std::string& name = occurrences[i];
    int index = 0;
    if (name.empty()) {
      // A "?" is numbered by its place among all parameters.
      ++positional;
      // For ":a ? :a ?" the first "?" gets 1 + 1 = 2; the second :a adds no parameter, so the next
      // "?" gets 1 + 2 = 3.
      index = static_cast<int>(named.size()) + positional;
    } else {
      auto [it, first] = named.emplace(name, &values[i]);
      if (!first) {
        // A repeated name was bound at its first occurrence, so an equal value is skipped and a
        // different one refused.
        if (!(*it->second == values[i])) Refuse(sql, "two values for :" + name);
        continue;
      }
      index = statement.ParameterIndex(name);
      if (index == 0) Refuse(sql, "no parameter for :" + name);
    }
    statement.Bind(index, ToCell(values[i]));
  }
}

// Binds values given by name; every host variable of the text needs one.
void BindByName(sqldb::Statement& statement, std::string_view sql,
                const std::vector<std::string>& occurrences,
                const std::vector<std::pair<std::string, Value>>& values) {
  std::map<std::string, const Value*> given;
  for (const auto& [name, value] : values) {
    // ":Id" and "id" both become "id" and so clash as duplicates. The occurrences are compared as
    // they stand, so this relies on their names being in lower case.
    std::string key = Lower(name.starts_with(':') ? name.substr(1) : name);
    if (!given.emplace(key, &value).second) Refuse(sql, "two values for :" + key);
  }
  for (const std::string& name : occurrences) {
    if (name.empty()) Refuse(sql, "a \"?\" parameter bound by name");
    if (given.find(name) == given.end()) Refuse(sql, "no value for :" + name);
  }
  for (const auto& [name, value] : given) {
    const int index = statement.ParameterIndex(name);
    // A value whose name the text does not use is refused too, not ignored.
    if (index == 0) Refuse(sql, "no host variable :" + name);
    statement.Bind(index, ToCell(*value));
  }
}

void BindInputs(sqldb::Statement& statement, std::string_view sql,
                const std::vector<std::string>& occurrences, const SqlInputs& inputs) {
  if (inputs.by_name()) {
    BindByName(statement, sql, occurrences, inputs.named());
  } else {
    BindInOrder(statement, sql, occurrences, inputs.in_order());
  }
}

void CheckTargets(const sqldb::Statement& statement, std::string_view sql, const SqlTargets& into) {
  const size_t columns = static_cast<size_t>(statement.ColumnCount());
  // Checked before the first Step or the read of a row, so that ReadRow can use a target's
  // position as its column number.
  if (columns != into.size()) {
    Refuse(sql, std::to_string(columns) + " columns into " + std::to_string(into.size()) +
                    " targets");
  }
}

// The current row converted to the targets' types, before any target is
// touched: a column that cannot be converted leaves every target as it was.
std::vector<Value> ReadRow(const sqldb::Statement& statement, const SqlTargets& into) {
  std::vector<Value> row;
  row.reserve(into.size());
  for (size_t i = 0; i < into.size(); ++i) {
    row.push_back(FromCell(statement.Column(static_cast<int>(i)), into[i].get().type()));
  }
  return row;
}

void Assign(std::vector<Value>& row, const SqlTargets& into) {
  // The values are moved out, so the row is spent afterwards. Nothing is converted here; that was
  // done in ReadRow.
  for (size_t i = 0; i < into.size(); ++i) into[i].get() = std::move(row[i]);
}

// Whether the statement changes rows, so that changing none is "no row".
bool ChangesRows(std::string_view sql) {
  // Skips blanks, opening parentheses and comments, then judges by the first word: "-- note", a
  // line break and "Delete from t" give "delete", hence true.
  size_t at = 0;
  for (;;) {
    while (at < sql.size() && (std::isspace(static_cast<unsigned char>(sql[at])) || sql[at] == '(')) ++at;
    if (sql.substr(at, 2) == "--") {
      at = sql.find('\n', at);
      // The comment runs to the end of the text, so no statement word follows.
      if (at == std::string_view::npos) return false;
    } else if (sql.substr(at, 2) == "/*") {
      at = sql.find("*/", at);
      if (at == std::string_view::npos) return false;
      at += 2;
    } else {
      break;
    }
  }
  size_t end = at;
  while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
  const std::string word = Lower(sql.substr(at, end - at));
  return word == "insert" || word == "update" || word == "delete" || word == "merge";
}

}  // namespace

SqlInputs SqlInputs::ByName(std::vector<std::pair<std::string, Value>> named) {
  SqlInputs inputs;
  inputs.by_name_ = true;
  inputs.named_ = std::move(named);
  return inputs;
}

// ---- Transaction ----------------------------------------------------------------

Transaction::~Transaction() {
  // Statements go first, the borrowers' included, while the session still lives: database_ is
  // destroyed only after this body has run.
  ReleaseStatements();
  // Cursors and borrowers left behind must not keep a pointer to this object. A cursor then throws
  // from Owner; a borrower has no session and may open its own.
  for (Cursor* cursor : cursors_) cursor->transaction_ = nullptr;
  for (Transaction* borrower : borrowers_) borrower->lender_ = nullptr;
  // Otherwise the lender's next ReleaseStatements would call into a destroyed object.
  if (lender_ != nullptr) lender_->borrowers_.erase(this);
}

void Transaction::ShareSessionOf(Transaction& lender) {
  // Keeps lending one level deep: a borrower has no borrowers and a lender has no lender.
  // SessionInUse relies on this, as it looks no further than the direct lender.
  if (database_ != nullptr || lender_ != nullptr || !borrowers_.empty() || &lender == this ||
      lender.lender_ != nullptr) {
    throw RuntimeError(ErrorKind::SqlRefused,
                       "a transaction object borrows a session only when it has none, lends none, and the "
                       "lender borrows none");
  }
  lender_ = &lender;
  lender.borrowers_.insert(this);
}

// A borrower's own database_ stays null, so whether it is connected follows the lender's state at
// the moment of asking.
sqldb::Database* Transaction::SessionInUse() const {
  return lender_ != nullptr ? lender_->database_.get() : database_.get();
}

long Transaction::Connect() {
  if (lender_ != nullptr) {
    // The lender's session serves: nothing to open.
    return lender_->IsConnected() ? SetOutcome(0, {}, 0) : NotConnected();
  }
  if (IsConnected()) {
    return SetOutcome(-1, {sqldb::code::kSqlError, "the transaction object is connected already"}, 0);
  }
  sqldb::Error error;
  database_ = sqldb::Database::Open(path_, /*create=*/false, &error);
  if (!database_) return SetOutcome(-1, error, 0);
  return SetOutcome(0, {}, 0);
}

long Transaction::Disconnect() {
  if (!IsConnected()) return NotConnected();
  // Before the rollback and the end of the session, since cursors and cached statements of this
  // object and its borrowers were prepared on it.
  ReleaseStatements();
  // The lender's work is the lender's to end.
  if (lender_ != nullptr) return SetOutcome(0, {}, 0);
  // Work that nobody committed does not reach the database.
  const sqldb::Error error = database_->Rollback();
  // The session ends even when the rollback failed: sqlcode is then -1, yet the object is no
  // longer connected.
  database_.reset();
  return SetOutcome(error.ok() ? 0 : -1, error, 0);
}

long Transaction::Reconnect() {
  if (!IsConnected()) return NotConnected();
  const sqldb::Error error = SessionInUse()->Reconnect();
  return SetOutcome(error.ok() ? 0 : -1, error, 0);
}

long Transaction::SelectInto(std::string_view sql, const SqlInputs& inputs, const SqlTargets& into) {
  if (!IsConnected()) return NotConnected();
  sqldb::Error error;
  Prepared* prepared = CachedStatement(sql, &error);
  if (prepared == nullptr) return SetOutcome(-1, error, 0);
  sqldb::Statement& statement = *prepared->statement;
  ResetOnExit reset(statement);
  CheckTargets(statement, sql, into);
  BindInputs(statement, sql, prepared->inputs, inputs);
  // Step returns false both at the end of the rows and on a failure; only the error tells them
  // apart.
  if (!statement.Step(&error)) {
    if (!error.ok()) return SetOutcome(-1, error, 0);
    return SetOutcome(100, NoDataFound(), 0);
  }
  // Converted before the second Step, which moves the statement off this row.
  std::vector<Value> row = ReadRow(statement, into);
  // Only probes for a second row; any further ones are not read.
  if (statement.Step(&error)) {
    // More than one row is an error, but the targets take the first row:
    // a look-up that joins a header with its items reads the header's
    // number from any of them.
    Assign(row, into);
    return SetOutcome(-1, TooManyRows(), 1);
  }
  // The probe itself may fail. The first row is then dropped and the targets keep their values.
  if (!error.ok()) return SetOutcome(-1, error, 0);
  Assign(row, into);
  return SetOutcome(0, {}, 1);
}

long Transaction::Execute(std::string_view sql, const SqlInputs& inputs) {
  if (!IsConnected()) return NotConnected();
  sqldb::Error error;
  Prepared* prepared = CachedStatement(sql, &error);
  if (prepared == nullptr) return SetOutcome(-1, error, 0);
  sqldb::Statement& statement = *prepared->statement;
  ResetOnExit reset(statement);
  BindInputs(statement, sql, prepared->inputs, inputs);
  // Stepping to the end completes the statement; rows it returns are counted but their columns are
  // not read.
  long rows = 0;
  while (statement.Step(&error)) ++rows;
  if (!error.ok()) return SetOutcome(-1, error, 0);
  if (ChangesRows(sql)) {
    // For a row-changing statement the database's count replaces the count of steps. An UPDATE
    // that meets 3 rows gives sqlnrows 3; one that meets none gives sqlcode 100.
    rows = static_cast<long>(statement.Changes());
    if (rows == 0) return SetOutcome(100, NoDataFound(), 0);
  }
  return SetOutcome(0, {}, rows);
}

long Transaction::Commit() {
  if (!IsConnected()) return NotConnected();
  const sqldb::Error error = SessionInUse()->Commit();
  return SetOutcome(error.ok() ? 0 : -1, error, 0);
}

long Transaction::Rollback() {
  if (!IsConnected()) return NotConnected();
  const sqldb::Error error = SessionInUse()->Rollback();
  return SetOutcome(error.ok() ? 0 : -1, error, 0);
}

// The cursor is built directly in the caller's object. That matters because it cannot be copied
// and its constructor registers its own address.
Cursor Transaction::DeclareCursor(std::string sql) { return Cursor(this, std::move(sql)); }

long Transaction::SetOutcome(long sqlcode, const sqldb::Error& error, long rows) {
  // All four fields are written each time, so no error text or row count of an earlier statement
  // lingers.
  sqlcode_ = sqlcode;
  sqldbcode_ = error.code;
  sqlerrtext_ = error.text;
  sqlnrows_ = rows;
  return sqlcode;
}

long Transaction::NotConnected() { return SetOutcome(-1, NotConnectedError(), 0); }

Transaction::Prepared* Transaction::CachedStatement(std::string_view sql, sqldb::Error* error) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) {
    // The last call's values are dropped as well, so they cannot slip into this run.
    found->second.statement->Reset();
    found->second.statement->ClearBindings();
    return &found->second;
  }
  std::unique_ptr<sqldb::Statement> statement = SessionInUse()->Prepare(sql, error);
  if (!statement) return nullptr;
  // Comes after Prepare, so a refused text does not empty the cache. With 128 texts held, the
  // 129th drops them all and becomes the only entry. Pointers returned earlier then dangle, so
  // callers use theirs within one call only.
  if (statements_.size() >= kCacheLimit) statements_.clear();
  Prepared prepared{std::move(statement), InputHostVariables(sql)};
  return &statements_.emplace(std::string(sql), std::move(prepared)).first->second;
}

void Transaction::ReleaseStatements() {
  for (Transaction* borrower : borrowers_) borrower->ReleaseStatements();
  // The cursors stay registered and can be opened again; until then a Fetch reports an invalid
  // cursor.
  for (Cursor* cursor : cursors_) cursor->Release();
  statements_.clear();
}

// ---- Cursor ---------------------------------------------------------------------

Cursor::Cursor(Transaction* transaction, std::string sql)
    : transaction_(transaction), sql_(std::move(sql)), inputs_(InputHostVariables(sql_)) {
  // Lets the transaction free this cursor's statement before its session ends, and clear
  // transaction_ when it is destroyed first.
  transaction_->cursors_.insert(this);
}

Cursor::~Cursor() {
  Release();
  if (transaction_ != nullptr) transaction_->cursors_.erase(this);
}

long Cursor::Open(const SqlInputs& inputs) {
  Transaction& owner = Owner();
  Release();
  at_end_ = false;
  if (!owner.IsConnected()) {
    // Kept so that a Fetch after this failed Open reports the real reason instead of an invalid
    // cursor.
    error_ = NotConnectedError();
    return owner.NotConnected();
  }
  sqldb::Error error;
  // Not taken from the cache: two cursors on the same text each need their own position, and a
  // cache that starts afresh must not end an open cursor.
  std::unique_ptr<sqldb::Statement> statement = owner.SessionInUse()->Prepare(sql_, &error);
  if (!statement) {
    error_ = error;
    return owner.SetOutcome(-1, error, 0);
  }
  // May throw on mismatched inputs. The statement is still local then, so the cursor stays closed.
  BindInputs(*statement, sql_, inputs_, inputs);
  statement_ = std::move(statement);
  error_ = {};
  // No row has been read yet; an error that arises in stepping shows at the first Fetch.
  return owner.SetOutcome(0, {}, 0);
}

long Cursor::Fetch(const SqlTargets& into) {
  Transaction& owner = Owner();
  if (!statement_) return owner.SetOutcome(-1, error_.ok() ? InvalidCursor() : error_, 0);
  // A failed Fetch is final: its error is repeated until the cursor is closed or opened again.
  if (!error_.ok()) return owner.SetOutcome(-1, error_, 0);
  // The end is remembered, so further calls give 100 without stepping the finished statement.
  if (at_end_) return owner.SetOutcome(100, NoDataFound(), 0);
  CheckTargets(*statement_, sql_, into);
  sqldb::Error error;
  if (!statement_->Step(&error)) {
    if (!error.ok()) {
      error_ = error;
      return owner.SetOutcome(-1, error, 0);
    }
    at_end_ = true;
    return owner.SetOutcome(100, NoDataFound(), 0);
  }
  // If a conversion throws, the targets are untouched but the cursor has moved on: the next Fetch
  // reads the following row.
  std::vector<Value> row = ReadRow(*statement_, into);
  Assign(row, into);
  return owner.SetOutcome(0, {}, 1);
}

long Cursor::Close() {
  Transaction& owner = Owner();
  // Also the answer after a failed Open, whose error_ is left in place.
  if (!statement_) return owner.SetOutcome(-1, InvalidCursor(), 0);
  Release();
  return owner.SetOutcome(0, {}, 0);
}

// Does not use transaction_, so the destructor can call it when the transaction is already gone.
void Cursor::Release() {
  statement_.reset();
  error_ = {};
  at_end_ = false;
}

Transaction& Cursor::Owner() const {
  if (transaction_ == nullptr) {
    throw RuntimeError(ErrorKind::NullObjectReference,
                       "cursor of a transaction object that no longer exists");
  }
  return *transaction_;
}

}  // namespace rt

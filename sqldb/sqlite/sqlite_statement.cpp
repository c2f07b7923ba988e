// The SQLite backend's statements: a prepared sqlite3_stmt with what the
// rewriting of its Oracle text told about it.

#include <sqlite3.h>

#include "sqldb/dialect/dialect_passes.h"
#include "sqldb/errors.h"
#include "sqldb/sqlite/create_table.h"
#include "sqldb/sqlite/sqlite_database.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {

// Carries one prepared statement through its runs: the caller's values are bound, Start lets the
// database open a transaction if needed and fill in the hidden parameters, NextRow steps SQLite,
// and the column methods read the current row. Rewind makes the statement ready to run again. A
// statement without a sqlite3_stmt has no rows or columns, and its work is done by the database.
// The SqliteDatabase is held by plain pointer and must outlive the statement's runs.
SqliteStatement::SqliteStatement(SqliteDatabase* db, sqlite3_stmt* stmt, std::string oracle_text,
                                 RewrittenStatement rewritten)
    : Statement(*db, rewritten.kind, rewritten.locks_rows),
      db_(db),
      stmt_(stmt),
      oracle_text_(std::move(oracle_text)),
      sqlite_text_(std::move(rewritten.sqlite_text)),
      parameter_names_(std::move(rewritten.parameter_names)),
      into_targets_(std::move(rewritten.into_targets)),
      hidden_(std::move(rewritten.hidden)),
      control_tokens_(std::move(rewritten.tokens)),
      kind_(rewritten.kind) {}

// Finalizing a null statement does nothing, so the control statements need no test.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Counts the caller's parameters only; BindHidden numbers the hidden ones from the next index on.
int SqliteStatement::ParameterCount() const { return static_cast<int>(parameter_names_.size()); }

int SqliteStatement::ParameterIndex(std::string_view name) const {
  return IndexOfParameter(parameter_names_, name);
}

bool SqliteStatement::Bind(int index, const Cell& value) {
  // Indexes start at 1, and the upper bound keeps callers from overwriting the hidden parameters
  // that follow their own.
  if (index < 1 || index > ParameterCount() || !stmt_) return false;
  int rc = SQLITE_OK;
  switch (value.v.index()) {
    case 1:
      rc = sqlite3_bind_int64(stmt_, index, value.AsInt());
      break;
    case 2:
      rc = sqlite3_bind_double(stmt_, index, value.AsReal());
      break;
    case 5:  // the file keeps dates as their Julian days
      rc = sqlite3_bind_double(stmt_, index, value.AsDate());
      break;
    case 3:
      // Oracle holds the empty text to be NULL, so it is stored as NULL; Column reads it back the
      // same way.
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

void SqliteStatement::ClearBindings() {
  // This clears the hidden parameters too, which does no harm because BindHidden sets them at each
  // run.
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

Error SqliteStatement::Start(bool begins_transaction) { return db_->RunStatement(*this, begins_transaction); }

bool SqliteStatement::NextRow(Error* error) {
  if (!stmt_) return false;  // COMMIT, ROLLBACK and sequences: done by the run
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    // SQLite's count stays at the last INSERT, UPDATE or DELETE of the connection, so after a
    // query it would report an older statement's rows; other kinds give 0.
    changes_ = kind_ == StatementKind::kWrite ? sqlite3_changes64(db_->db_) : 0;
    return false;
  }
  *error = ErrorFromSqlite(db_->db_, rc);
  // Ends the failed run so that the statement can be stepped afresh; its bindings stay.
  sqlite3_reset(stmt_);
  return false;
}

void SqliteStatement::Rewind() {
  // A reset keeps the bound values, so a rerun needs to bind only what changes.
  if (stmt_) sqlite3_reset(stmt_);
  changes_ = 0;
}

int SqliteStatement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string SqliteStatement::ColumnName(int index) const {
  const char* name = stmt_ ? sqlite3_column_name(stmt_, index) : nullptr;
  return name ? AsciiLower(name) : std::string();
}

std::string SqliteStatement::ColumnDeclType(int index) const {
  // SQLite gives no declared type for an expression, only for a column taken straight from a
  // table; the result is then empty.
  const char* type = stmt_ ? sqlite3_column_decltype(stmt_, index) : nullptr;
  return type ? UnmarkDeclType(type) : std::string();
}

Cell SqliteStatement::Column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return Cell::Int(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT:
      // Dates arrive here as well, as plain reals holding Julian days; the storage class cannot
      // tell them from numbers.
      return Cell::Real(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      int bytes = sqlite3_column_bytes(stmt_, index);
      // The cell takes its own copy, since SQLite's pointer is valid only until the next step or
      // reset.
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

int64_t SqliteStatement::Changes() const { return changes_; }

}  // namespace sqldb::sqlite

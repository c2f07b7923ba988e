/*
 * Carries one statement through its life in a server session: it holds the bound cells and the
 * result, while PostgresDatabase chooses the plan and makes the round trips. Bind fills the cells,
 * Start hands the statement to the database, and NextRow then moves a cursor over rows already
 * fetched, which Column reads. Rewind drops those rows and puts the cursor back before the first.
 * Asking for the columns before a run may itself prepare the statement on the server.
 */
#include "sqldb/postgres/postgres_statement.h"

#include <cstdlib>

#include "sqldb/dialect/dialect_passes.h"
#include "sqldb/dialect/lexer.h"
#include "sqldb/postgres/postgres_database.h"
#include "sqldb/postgres/server_table.h"
#include "sqldb/postgres/server_values.h"

namespace sqldb::postgres {

// The base reads `server` before it is moved from; the cells are counted from the member server_,
// so server_ must stay declared before bindings_.
PostgresStatement::PostgresStatement(PostgresDatabase* db, std::string oracle_text, ServerStatement server,
                                     std::shared_ptr<const PreparedPlan> plan)
    : Statement(*db, server.kind, server.locks_rows),
      db_(db),
      oracle_text_(std::move(oracle_text)),
      server_(std::move(server)),
      inferred_(std::move(plan)),
      bindings_(server_.parameter_names.size()) {}

int PostgresStatement::ParameterIndex(std::string_view name) const {
  return IndexOfParameter(server_.parameter_names, name);
}

bool PostgresStatement::Bind(int index, const Cell& value) {
  if (index < 1 || index > ParameterCount()) return false;
  // Oracle treats an empty string as null, so an empty text or blob is bound as null.
  bool empty = (value.IsText() && value.AsText().empty()) || (value.IsBlob() && value.AsBlob().empty());
  bindings_[static_cast<size_t>(index) - 1] = empty ? Cell::Null() : value;
  return true;
}

void PostgresStatement::ClearBindings() {
  for (Cell& c : bindings_) c = Cell::Null();
}

Error PostgresStatement::Start(bool begins_transaction) { return db_->RunStatement(*this, begins_transaction); }

bool PostgresStatement::NextRow(Error*) {
  // A run fetched all its rows at once; a statement without rows has none.
  if (!rows_ || PQresultStatus(rows_.get()) != PGRES_TUPLES_OK) return false;
  // row_ starts at -1, so the first call lands on row 0.
  return ++row_ < PQntuples(rows_.get());
}

void PostgresStatement::Rewind() {
  rows_.reset();
  row_ = -1;
  changes_ = 0;
}

const PGresult* PostgresStatement::Columns() const {
  if (rows_ && PQresultStatus(rows_.get()) == PGRES_TUPLES_OK) return rows_.get();
  // Only queries and writes are prepared merely to be described; a plan obtained here stays in
  // ran_, so later calls need not choose again.
  if (!ran_ && !inferred_ && (server_.kind == StatementKind::kQuery || server_.kind == StatementKind::kWrite)) {
    Error ignored;  // the run reports it
    ran_ = db_->ChoosePlan(const_cast<PostgresStatement&>(*this), &ignored);
  }
  const PreparedPlan* plan = ran_ ? ran_.get() : inferred_.get();
  return plan ? plan->description.get() : nullptr;
}

int PostgresStatement::ColumnCount() const {
  const PGresult* columns = Columns();
  return columns ? PQnfields(columns) : 0;
}

std::string PostgresStatement::ColumnName(int index) const {
  const PGresult* columns = Columns();
  const char* name = columns ? PQfname(columns, index) : nullptr;
  return name ? AsciiLower(name) : std::string();
}

std::string PostgresStatement::ColumnDeclType(int index) const {
  const PGresult* columns = Columns();
  // A computed column, such as a sum, belongs to no table and so has no declared type.
  if (!columns || index < 0 || index >= PQnfields(columns) || PQftable(columns, index) == InvalidOid) return "";
  return OracleTypeName(PQftype(columns, index), PQfmod(columns, index));
}

Cell PostgresStatement::Column(int index) const {
  if (!rows_ || row_ < 0 || row_ >= PQntuples(rows_.get()) || index < 0 || index >= PQnfields(rows_.get()) ||
      PQgetisnull(rows_.get(), row_, index)) {
    return Cell::Null();
  }
  std::string_view text(PQgetvalue(rows_.get(), row_, index),
                        static_cast<size_t>(PQgetlength(rows_.get(), row_, index)));
  return CellFromText(PQftype(rows_.get(), index), text);
}

}  // namespace sqldb::postgres

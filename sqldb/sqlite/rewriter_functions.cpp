// The functions that the rewriter's output calls.

#include <string>

#include "sqldb/errors.h"
#include "sqldb/sqlite/create_table.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/session.h"
#include "sqldb/sqlite/sql_values.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {
namespace {

// sqldb_concat(a, b, ...): Oracle's ||, where NULL is the empty text.
void Concat(sqlite3_context* context, int argc, sqlite3_value** argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    if (!IsNullValue(argv[i])) out += TextArgument(argv[i]);
  }
  ResultText(context, out);
}

// sqldb_divisor(x): x as a real so that "/" divides exactly; zero raises
// ORA-01476 and a text that is no number ORA-01722.
void Divisor(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::optional<Number> n = NumberArgument(context, argv[0]);
  if (!n) return;
  if (n->AsDouble() == 0) return RaiseError(context, code::kDivisorIsZero);
  sqlite3_result_double(context, n->AsDouble());
}

// sqldb_sysdate(): the server time of the running statement.
void Sysdate(sqlite3_context* context, int, sqlite3_value**) {
  auto* session = static_cast<Session*>(sqlite3_user_data(context));
  sqlite3_result_double(context, session->statement_time);
}

// sqldb_fits(value, width, 'TABLE.COLUMN'): the CHECK of a text column of a
// declared width, raising ORA-12899 for a longer value.
void Fits(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_int(context, 1);
  int64_t width = sqlite3_value_int64(argv[1]);
  int64_t actual = GbkLength(TextArgument(argv[0]));
  if (actual <= width) return sqlite3_result_int(context, 1);
  std::string column = TextArgument(argv[2]);
  std::string quoted = "\"";
  for (char c : column) quoted += c == '.' ? std::string("\".\"") : std::string(1, c);
  quoted += "\" (actual: " + std::to_string(actual) + ", maximum: " + std::to_string(width) + ")";
  RaiseError(context, code::kValueTooLarge, quoted);
}

// sqldb_single_value(x), an aggregate: the one value of a scalar subquery;
// a second row raises ORA-01427.
struct SingleValue {
  int64_t rows;
  sqlite3_value* value;
};

void SingleValueStep(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* state = static_cast<SingleValue*>(sqlite3_aggregate_context(context, sizeof(SingleValue)));
  if (!state) return sqlite3_result_error_nomem(context);
  if (++state->rows > 1) return RaiseError(context, code::kSingleRowSubquery);
  state->value = sqlite3_value_dup(argv[0]);
}

void SingleValueFinal(sqlite3_context* context) {
  auto* state = static_cast<SingleValue*>(sqlite3_aggregate_context(context, 0));
  if (!state || !state->value) return sqlite3_result_null(context);
  sqlite3_result_value(context, state->value);
  sqlite3_value_free(state->value);
}

}  // namespace

Error RegisterRewriterFunctions(sqlite3* db, Session* session) {
  Error e = RegisterScalars(db, session,
                            {{"sqldb_concat", -1, Concat},
                             {"sqldb_divisor", 1, Divisor},
                             {"sqldb_fits", 3, Fits},
                             {"sqldb_sysdate", 0, Sysdate, false}});
  if (!e.ok()) return e;
  int rc = sqlite3_create_function_v2(db, "sqldb_single_value", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr,
                                      SingleValueStep, SingleValueFinal, nullptr);
  return rc == SQLITE_OK ? Error{} : ErrorFromSqlite(db, rc);
}

}  // namespace sqldb::sqlite

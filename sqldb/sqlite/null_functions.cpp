// NVL, NVL2, DECODE, GREATEST and LEAST with Oracle's meaning.

#include <cstring>
#include <optional>

#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/sql_values.h"

namespace sqldb::sqlite {
namespace {

bool IsNumeric(sqlite3_value* v) {
  int type = sqlite3_value_type(v);
  return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Oracle's comparison of two values that are not NULL: numerically when
// `numeric` (a text that is no number then raises ORA-01722), else as texts.
// Gives nullopt after raising.
std::optional<int> Compare(sqlite3_context* context, sqlite3_value* a, sqlite3_value* b, bool numeric) {
  if (numeric) {
    std::optional<Number> x = NumberArgument(context, a);
    if (!x) return std::nullopt;
    std::optional<Number> y = NumberArgument(context, b);
    if (!y) return std::nullopt;
    if (x->is_integer && y->is_integer) return (x->integer > y->integer) - (x->integer < y->integer);
    double dx = x->AsDouble(), dy = y->AsDouble();
    return (dx > dy) - (dx < dy);
  }
  std::string tx = TextArgument(a), ty = TextArgument(b);
  int c = tx.compare(ty);
  return (c > 0) - (c < 0);
}

// NVL(a, b): a unless it is NULL.
void Nvl(sqlite3_context* context, int, sqlite3_value** argv) {
  ResultValue(context, IsNullValue(argv[0]) ? argv[1] : argv[0]);
}

// NVL2(a, b, c): b when a is not NULL, else c.
void Nvl2(sqlite3_context* context, int, sqlite3_value** argv) {
  ResultValue(context, IsNullValue(argv[0]) ? argv[2] : argv[1]);
}

// DECODE(x, search1, result1, ..., [default]): the result of the first
// search equal to x (NULL matches NULL), else the default or NULL.
void Decode(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc < 3) return sqlite3_result_error(context, "ORA-00938: not enough arguments for function", -1);
  bool x_null = IsNullValue(argv[0]);
  int i = 1;
  for (; i + 1 < argc; i += 2) {
    bool s_null = IsNullValue(argv[i]);
    bool match = x_null || s_null ? x_null && s_null : false;
    if (!x_null && !s_null) {
      std::optional<int> c = Compare(context, argv[0], argv[i], IsNumeric(argv[0]) || IsNumeric(argv[i]));
      if (!c) return;
      match = *c == 0;
    }
    if (match) return ResultValue(context, argv[i + 1]);
  }
  if (i < argc) return ResultValue(context, argv[i]);
  sqlite3_result_null(context);
}

// GREATEST / LEAST: NULL when any argument is NULL; compared and typed as
// the first argument.
void Extreme(sqlite3_context* context, int argc, sqlite3_value** argv, int wanted_sign) {
  if (argc < 1) return sqlite3_result_error(context, "ORA-00938: not enough arguments for function", -1);
  int best = 0;
  for (int i = 0; i < argc; ++i) {
    if (IsNullValue(argv[i])) return sqlite3_result_null(context);
  }
  for (int i = 1; i < argc; ++i) {
    std::optional<int> c = Compare(context, argv[i], argv[best], IsNumeric(argv[0]));
    if (!c) return;
    if (*c == wanted_sign) best = i;
  }
  // The result takes the type of the first argument, as in Oracle.
  if (IsNumeric(argv[0])) {
    std::optional<Number> n = NumberArgument(context, argv[best]);
    if (n) ResultNumber(context, *n);
    return;
  }
  ResultText(context, TextArgument(argv[best]));
}

void Greatest(sqlite3_context* context, int argc, sqlite3_value** argv) { Extreme(context, argc, argv, 1); }
void Least(sqlite3_context* context, int argc, sqlite3_value** argv) { Extreme(context, argc, argv, -1); }

}  // namespace

Error RegisterNullFunctions(sqlite3* db) {
  return RegisterScalars(db, nullptr,
                         {{"nvl", 2, Nvl},
                          {"nvl2", 3, Nvl2},
                          {"decode", -1, Decode},
                          {"greatest", -1, Greatest},
                          {"least", -1, Least}});
}

}  // namespace sqldb::sqlite

// Oracle's number functions. Reals are rounded as the decimals they were
// written from (1.005 rounds to 1.01 at two places), since Oracle numbers
// are decimal. TRUNC and ROUND also take dates (see LooksLikeDate).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "sqldb/errors.h"
#include "sqldb/sqlite/date_units.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/sql_values.h"

namespace sqldb::sqlite {
namespace {

// The value nearest to `x` that has 15 significant digits: the decimal a
// real was most likely written from.
double Decimal15(double x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", x);
  return std::strtod(buffer, nullptr);
}

// x cut (or rounded half away from zero) to `places` decimal places.
Number ToPlaces(const Number& x, int64_t places, bool round) {
  if (x.is_integer && places >= 0) return x;
  if (places > 15) places = 15;
  if (places < -18) places = -18;
  double scale = std::pow(10.0, static_cast<double>(places));
  double scaled = Decimal15(x.AsDouble() * scale);
  double whole = round ? std::round(scaled) : std::trunc(scaled);
  double result = places >= 0 ? whole / scale : whole * std::pow(10.0, static_cast<double>(-places));
  if (places > 0) return {false, 0, Decimal15(result)};
  return Number::Real(result);
}

std::optional<int64_t> Places(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc < 2) return 0;
  std::optional<Number> n = NumberArgument(context, argv[1]);
  if (!n) return std::nullopt;
  return n->is_integer ? n->integer : static_cast<int64_t>(std::trunc(n->real));
}

// TRUNC / ROUND of a number (to places) or of a date (to a unit).
void TruncOrRound(sqlite3_context* context, int argc, sqlite3_value** argv, bool round) {
  if (IsNullValue(argv[0]) || (argc == 2 && IsNullValue(argv[1]))) return sqlite3_result_null(context);
  std::optional<Number> x = NumberArgument(context, argv[0]);
  if (!x) return;
  bool unit_given = argc == 2 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !ParseNumber(TextArgument(argv[1]));
  if (unit_given || (argc == 1 && LooksLikeDate(x->is_integer, x->real))) {
    std::string unit = unit_given ? TextArgument(argv[1]) : "DD";
    std::optional<double> date = round ? RoundDate(x->AsDouble(), unit) : TruncateDate(x->AsDouble(), unit);
    if (!date) return RaiseError(context, code::kDateFormat);
    return sqlite3_result_double(context, *date);
  }
  std::optional<int64_t> places = Places(context, argc, argv);
  if (!places) return;
  ResultNumber(context, ToPlaces(*x, *places, round));
}

void Trunc(sqlite3_context* c, int argc, sqlite3_value** argv) { TruncOrRound(c, argc, argv, false); }
void Round(sqlite3_context* c, int argc, sqlite3_value** argv) { TruncOrRound(c, argc, argv, true); }

// Applies `f` to a number argument that is not NULL; integers stay integers.
void Unary(sqlite3_context* context, sqlite3_value* value, double (*f)(double)) {
  if (IsNullValue(value)) return sqlite3_result_null(context);
  std::optional<Number> x = NumberArgument(context, value);
  if (!x) return;
  if (x->is_integer) return ResultNumber(context, *x);
  ResultNumber(context, Number::Real(f(Decimal15(x->real))));
}

void Floor(sqlite3_context* c, int, sqlite3_value** argv) { Unary(c, argv[0], [](double d) { return std::floor(d); }); }
void Ceil(sqlite3_context* c, int, sqlite3_value** argv) { Unary(c, argv[0], [](double d) { return std::ceil(d); }); }

void Abs(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::optional<Number> x = NumberArgument(context, argv[0]);
  if (!x) return;
  if (x->is_integer) return ResultNumber(context, Number::Integer(x->integer < 0 ? -x->integer : x->integer));
  sqlite3_result_double(context, std::fabs(x->real));
}

void Sign(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::optional<Number> x = NumberArgument(context, argv[0]);
  if (!x) return;
  double d = x->AsDouble();
  sqlite3_result_int(context, (d > 0) - (d < 0));
}

// MOD(a, b): a - b * TRUNC(a / b); MOD(a, 0) is a.
void Mod(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || IsNullValue(argv[1])) return sqlite3_result_null(context);
  std::optional<Number> a = NumberArgument(context, argv[0]);
  if (!a) return;
  std::optional<Number> b = NumberArgument(context, argv[1]);
  if (!b) return;
  if (b->AsDouble() == 0) return ResultNumber(context, *a);
  if (a->is_integer && b->is_integer) return ResultNumber(context, Number::Integer(a->integer % b->integer));
  double r = std::fmod(a->AsDouble(), b->AsDouble());
  ResultNumber(context, Number::Real(Decimal15(r)));
}

// TO_NUMBER(x [, mask]): a text as a number; ORA-01722 when it is none. A
// mask's group separators and currency signs are skipped in the text.
void ToNumber(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(context, argv[0]);
  std::string text = TextArgument(argv[0]);
  if (argc == 2) {
    std::string kept;
    for (char c : text) {
      if (c != ',' && c != '$') kept += c;
    }
    text = kept;
  }
  std::optional<Number> n = ParseNumber(text);
  if (!n) return RaiseError(context, code::kInvalidNumber);
  ResultNumber(context, *n);
}

}  // namespace

Error RegisterNumberFunctions(sqlite3* db) {
  return RegisterScalars(db, nullptr,
                         {{"trunc", 1, Trunc},
                          {"trunc", 2, Trunc},
                          {"round", 1, Round},
                          {"round", 2, Round},
                          {"floor", 1, Floor},
                          {"ceil", 1, Ceil},
                          {"abs", 1, Abs},
                          {"sign", 1, Sign},
                          {"mod", 2, Mod},
                          {"to_number", 1, ToNumber},
                          {"to_number", 2, ToNumber}});
}

}  // namespace sqldb::sqlite

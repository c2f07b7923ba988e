// Oracle's date functions and TO_CHAR. Dates are Julian day numbers.

#include <cmath>
#include <optional>
#include <string>

#include "sqldb/dialect/number_format.h"
#include "sqldb/errors.h"
#include "sqldb/julian.h"
#include "sqldb/sqlite/date_format.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/session.h"
#include "sqldb/sqlite/sql_values.h"

namespace sqldb::sqlite {
namespace {

// What TO_DATE reads when no mask is given, and how a text given where a
// date is wanted is read.
constexpr const char* kDefaultDateMask = "YYYY-MM-DD HH24:MI:SS";

CivilTime Now(sqlite3_context* context) {
  auto* session = static_cast<Session*>(sqlite3_user_data(context));
  return FromJulian(session->statement_time).value_or(CivilTime{});
}

void RaiseFrom(sqlite3_context* context, const Error& error) {
  sqlite3_result_error(context, error.text.c_str(), static_cast<int>(error.text.size()));
}

Error OutOfCalendar() { return {1841, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"}; }

// The moment of a date argument that is not NULL: a Julian day, or a text in
// the default mask. Raises and gives nullopt when it is neither.
std::optional<CivilTime> DateArgument(sqlite3_context* context, sqlite3_value* value) {
  int type = sqlite3_value_type(value);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    std::optional<CivilTime> t = FromJulian(sqlite3_value_double(value));
    if (!t) RaiseFrom(context, OutOfCalendar());
    return t;
  }
  std::string text = TextArgument(value);
  if (std::optional<Number> n = ParseNumber(text)) {
    std::optional<CivilTime> t = FromJulian(n->AsDouble());
    if (!t) RaiseFrom(context, OutOfCalendar());
    return t;
  }
  CivilTime t;
  Error e = ParseDate(text, kDefaultDateMask, Now(context), &t);
  if (!e.ok()) {
    RaiseFrom(context, e);
    return std::nullopt;
  }
  return t;
}

// TO_DATE(text [, mask]).
void ToDate(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || (argc == 2 && IsNullValue(argv[1]))) return sqlite3_result_null(context);
  int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    return sqlite3_result_double(context, sqlite3_value_double(argv[0]));  // already a date
  }
  std::string mask = argc == 2 ? TextArgument(argv[1]) : kDefaultDateMask;
  CivilTime t;
  Error e = ParseDate(TextArgument(argv[0]), mask, Now(context), &t);
  if (!e.ok()) return RaiseFrom(context, e);
  sqlite3_result_double(context, ToJulian(t));
}

// TO_CHAR(x [, mask]): a number mask formats a number, any other mask a
// date; without a mask a number prints as Oracle prints it.
void ToChar(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || (argc == 2 && IsNullValue(argv[1]))) return sqlite3_result_null(context);
  if (argc == 1) {
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return ResultText(context, TextArgument(argv[0]));
    return ResultValue(context, argv[0]);
  }
  std::string mask = TextArgument(argv[1]);
  std::string out;
  if (IsNumberMask(mask)) {
    std::optional<Number> n = NumberArgument(context, argv[0]);
    if (!n) return;
    Error e = FormatNumber(n->AsDouble(), mask, &out);
    if (!e.ok()) return RaiseFrom(context, e);
    return ResultText(context, out);
  }
  std::optional<CivilTime> t = DateArgument(context, argv[0]);
  if (!t) return;
  Error e = FormatDate(*t, mask, &out);
  if (!e.ok()) return RaiseFrom(context, e);
  ResultText(context, out);
}

// The date with its calendar day replaced, keeping the time of day.
double WithDay(const CivilTime& t, int year, int month, int day) {
  return ToJulian({year, month, day, t.hour, t.minute, t.second});
}

// ADD_MONTHS(date, n): the same day n months later; the last day of a month
// stays the last day, and a day the target month lacks becomes its last.
void AddMonths(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || IsNullValue(argv[1])) return sqlite3_result_null(context);
  std::optional<CivilTime> t = DateArgument(context, argv[0]);
  if (!t) return;
  std::optional<Number> n = NumberArgument(context, argv[1]);
  if (!n) return;
  int64_t months = n->is_integer ? n->integer : static_cast<int64_t>(std::trunc(n->real));
  int64_t index = static_cast<int64_t>(t->year) * 12 + (t->month - 1) + months;
  int year = static_cast<int>(std::floor(static_cast<double>(index) / 12));
  int month = static_cast<int>(index - static_cast<int64_t>(year) * 12) + 1;
  if (year < 1 || year > 9999) return RaiseFrom(context, OutOfCalendar());
  int last = DaysInMonth(year, month);
  bool was_last = t->day == DaysInMonth(t->year, t->month);
  sqlite3_result_double(context, WithDay(*t, year, month, was_last || t->day > last ? last : t->day));
}

// LAST_DAY(date): the last day of its month, at the same time of day.
void LastDay(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::optional<CivilTime> t = DateArgument(context, argv[0]);
  if (!t) return;
  sqlite3_result_double(context, WithDay(*t, t->year, t->month, DaysInMonth(t->year, t->month)));
}

// MONTHS_BETWEEN(a, b): whole months when both fall on the same day or on
// the last days of their months, else with the rest in 31sts of a month.
void MonthsBetween(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || IsNullValue(argv[1])) return sqlite3_result_null(context);
  std::optional<CivilTime> a = DateArgument(context, argv[0]);
  if (!a) return;
  std::optional<CivilTime> b = DateArgument(context, argv[1]);
  if (!b) return;
  double months = (a->year - b->year) * 12.0 + (a->month - b->month);
  bool a_last = a->day == DaysInMonth(a->year, a->month);
  bool b_last = b->day == DaysInMonth(b->year, b->month);
  if (a->day == b->day || (a_last && b_last)) return ResultNumber(context, Number::Real(months));
  double seconds_a = a->day * 86400.0 + a->hour * 3600 + a->minute * 60 + a->second;
  double seconds_b = b->day * 86400.0 + b->hour * 3600 + b->minute * 60 + b->second;
  ResultNumber(context, Number::Real(months + (seconds_a - seconds_b) / (31 * 86400.0)));
}

}  // namespace

Error RegisterDateFunctions(sqlite3* db, Session* session) {
  return RegisterScalars(db, session,
                         {{"to_date", 1, ToDate, false},
                          {"to_date", 2, ToDate, false},
                          {"to_char", 1, ToChar, false},
                          {"to_char", 2, ToChar, false},
                          {"add_months", 2, AddMonths, false},
                          {"last_day", 1, LastDay, false},
                          {"months_between", 2, MonthsBetween, false}});
}

}  // namespace sqldb::sqlite

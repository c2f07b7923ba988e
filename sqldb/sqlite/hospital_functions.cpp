// The hospital database's own functions that the lists call.
//
// uf_get_hlryjbxx(item, staff number, date): an attribute of a staff member
// as it stood on the date. The attributes change over time in hl_hlrybdjl
// (from bdrq on, the member had the row's department, level, post and
// title); the row with the latest bdrq not after the date answers, and
// hl_hlryjbxx answers when there is none. Items: 'ksdm', 'hsjb', 'xzzw',
// 'jszc' (texts), 'ksmc' (the name in ksdmb of that department) and 'nj'
// (hl_hlryjbxx.nj, a number). An unknown member or item gives NULL.
//
// uf_get_hlzljcmbmx(item, template number, group letter): a column of the
// template's item row of the group, where the letters a to j stand for the
// item numbers pxxh 1 to 10. Items: 'PJXM' (the evaluation item), 'PJYS'
// (its elements), 'BZF' (its points).

#include <optional>
#include <string>

#include "sqldb/dialect/lexer.h"
#include "sqldb/errors.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/sql_values.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {
namespace {

// An argument of a query: a value of the calling statement, or a number.
struct Argument {
  Argument(sqlite3_value* v) : value(v) {}  // NOLINT: a value is an argument
  Argument(int64_t n) : number(n) {}        // NOLINT: a number is an argument
  sqlite3_value* value = nullptr;
  int64_t number = 0;
};

// Runs a one-value query with the given arguments on the function's own
// connection. Sets `found` when a row came; raises and gives false when the
// query fails.
bool QueryValue(sqlite3_context* context, const char* sql, std::initializer_list<Argument> arguments,
                sqlite3_value** value, bool* found) {
  sqlite3* db = sqlite3_context_db_handle(context);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    int index = 0;
    for (const Argument& a : arguments) {
      ++index;
      if (a.value) {
        sqlite3_bind_value(stmt, index, a.value);
      } else {
        sqlite3_bind_int64(stmt, index, a.number);
      }
    }
    rc = sqlite3_step(stmt);
  }
  *found = rc == SQLITE_ROW;
  if (*found) *value = sqlite3_value_dup(sqlite3_column_value(stmt, 0));
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (!ok) {
    Error e = ErrorFromSqlite(db, rc);
    sqlite3_result_error(context, e.text.c_str(), static_cast<int>(e.text.size()));
  }
  sqlite3_finalize(stmt);
  return ok;
}

struct StaffQueries {
  const char* item;
  const char* from_changes;
  const char* from_staff;
};

constexpr StaffQueries kStaffItems[] = {
    {"KSDM", "SELECT ksdm FROM hl_hlrybdjl WHERE id = ?1 AND bdrq <= ?2 ORDER BY bdrq DESC LIMIT 1",
     "SELECT ksdm FROM hl_hlryjbxx WHERE id = ?1"},
    {"HSJB", "SELECT hsjb FROM hl_hlrybdjl WHERE id = ?1 AND bdrq <= ?2 ORDER BY bdrq DESC LIMIT 1",
     "SELECT hsjb FROM hl_hlryjbxx WHERE id = ?1"},
    {"XZZW", "SELECT xzzw FROM hl_hlrybdjl WHERE id = ?1 AND bdrq <= ?2 ORDER BY bdrq DESC LIMIT 1",
     "SELECT xzzw FROM hl_hlryjbxx WHERE id = ?1"},
    {"JSZC", "SELECT jszc FROM hl_hlrybdjl WHERE id = ?1 AND bdrq <= ?2 ORDER BY bdrq DESC LIMIT 1",
     "SELECT jszc FROM hl_hlryjbxx WHERE id = ?1"},
};

// The attribute of the member on the date; false after raising an error.
bool StaffAttribute(sqlite3_context* context, const StaffQueries& q, sqlite3_value* id, sqlite3_value* date,
                    sqlite3_value** value) {
  bool found = false;
  if (!QueryValue(context, q.from_changes, {id, date}, value, &found)) return false;
  if (found) return true;
  return QueryValue(context, q.from_staff, {id}, value, &found);
}

void ResultOwned(sqlite3_context* context, sqlite3_value* value) {
  if (value) {
    ResultValue(context, value);
    sqlite3_value_free(value);
  } else {
    sqlite3_result_null(context);
  }
}

void StaffInformation(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || IsNullValue(argv[1])) return sqlite3_result_null(context);
  std::string item = AsciiUpper(TextArgument(argv[0]));
  sqlite3_value* value = nullptr;
  bool found = false;
  if (item == "NJ") {
    if (!QueryValue(context, "SELECT nj FROM hl_hlryjbxx WHERE id = ?1", {argv[1]}, &value, &found)) return;
    return ResultOwned(context, value);
  }
  const StaffQueries* department = &kStaffItems[0];
  for (const StaffQueries& q : kStaffItems) {
    if (item == q.item) {
      if (!StaffAttribute(context, q, argv[1], argv[2], &value)) return;
      return ResultOwned(context, value);
    }
  }
  if (item != "KSMC") return sqlite3_result_null(context);
  sqlite3_value* code = nullptr;
  if (!StaffAttribute(context, *department, argv[1], argv[2], &code)) return;
  if (!code || IsNullValue(code)) {
    sqlite3_value_free(code);
    return sqlite3_result_null(context);
  }
  bool ok = QueryValue(context, "SELECT ksmc FROM ksdmb WHERE ksdm = ?1", {code}, &value, &found);
  sqlite3_value_free(code);
  if (ok) ResultOwned(context, value);
}

void TemplateItem(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0]) || IsNullValue(argv[1]) || IsNullValue(argv[2])) return sqlite3_result_null(context);
  std::string item = AsciiUpper(TextArgument(argv[0]));
  std::string letter = AsciiLower(TextArgument(argv[2]));
  const char* sql = nullptr;
  if (item == "PJXM") sql = "SELECT pjxm FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = ?1 AND pxxh = ?2 ORDER BY rowid LIMIT 1";
  if (item == "PJYS") sql = "SELECT pjys FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = ?1 AND pxxh = ?2 ORDER BY rowid LIMIT 1";
  if (item == "BZF") sql = "SELECT bzf FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = ?1 AND pxxh = ?2 ORDER BY rowid LIMIT 1";
  if (!sql || letter.size() != 1 || letter[0] < 'a' || letter[0] > 'j') return sqlite3_result_null(context);
  int64_t group = letter[0] - 'a' + 1;
  sqlite3_value* value = nullptr;
  bool found = false;
  if (QueryValue(context, sql, {argv[1], group}, &value, &found)) ResultOwned(context, value);
}

}  // namespace

Error RegisterHospitalFunctions(sqlite3* db) {
  return RegisterScalars(db, nullptr,
                         {{"uf_get_hlryjbxx", 3, StaffInformation, false},
                          {"uf_get_hlzljcmbmx", 3, TemplateItem, false}});
}

}  // namespace sqldb::sqlite

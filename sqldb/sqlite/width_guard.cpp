#include "sqldb/sqlite/width_guard.h"

#include <sqlite3.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqldb/dialect/lexer.h"
#include "sqldb/errors.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {
namespace {

// The names of the session's triggers begin so; no other trigger does.
constexpr char kTriggerPrefix[] = "sqldb_width_";

// The text types whose declared width is a number of bytes, the longest
// name first where one begins another.
constexpr std::string_view kWidthTypes[] = {"NVARCHAR2", "VARCHAR2", "VARCHAR", "NCHAR", "CHAR"};

struct WidthColumn {
  std::string name;
  int64_t width;
};

// The width that a column's declared type gives ("VARCHAR2(20)",
// "CHAR (2 BYTE)"), nullopt for a type without one.
std::optional<int64_t> DeclaredWidth(std::string_view type) {
  const std::string upper = AsciiUpper(type);
  for (std::string_view name : kWidthTypes) {
    if (!std::string_view(upper).starts_with(name)) continue;
    size_t at = name.size();
    while (at < upper.size() && upper[at] == ' ') ++at;
    if (at >= upper.size() || upper[at] != '(') return std::nullopt;  // "CHARACTER", "CHAR" alone
    ++at;
    while (at < upper.size() && upper[at] == ' ') ++at;
    int64_t width = 0;
    size_t digits = 0;
    for (; at < upper.size() && std::isdigit(static_cast<unsigned char>(upper[at])) && digits < 9; ++at, ++digits) {
      width = width * 10 + (upper[at] - '0');
    }
    if (digits == 0) return std::nullopt;
    return width;
  }
  return std::nullopt;
}

// A name as SQLite reads it quoted.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A text as an SQL literal.
std::string Literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Runs `sql` on `db`, calling `row` with each row it gives.
template <typename Row>
Error Query(sqlite3* db, const char* sql, Row row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return ErrorFromSqlite(db, rc);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? Error{} : ErrorFromSqlite(db, rc);
}

std::string ColumnText(sqlite3_stmt* stmt, int index) {
  const unsigned char* text = sqlite3_column_text(stmt, index);
  return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

Error Exec(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Error{} : ErrorFromSqlite(db, rc);
}

// The statements that make the two triggers of `table`: before a row is
// inserted, and before one of the width columns of a row is updated.
std::vector<std::string> TriggersOf(const std::string& table, const std::vector<WidthColumn>& columns) {
  std::string checks;
  std::string updated;
  for (const WidthColumn& column : columns) {
    if (!checks.empty()) {
      checks += ", ";
      updated += ", ";
    }
    checks += "sqldb_fits(NEW." + Quoted(column.name) + ", " + std::to_string(column.width) + ", " +
              Literal(AsciiUpper(table) + "." + AsciiUpper(column.name)) + ")";
    updated += Quoted(column.name);
  }
  const std::string body = " BEGIN SELECT " + checks + "; END";
  return {"CREATE TEMP TRIGGER " + Quoted(kTriggerPrefix + table + "_insert") + " BEFORE INSERT ON main." +
              Quoted(table) + body,
          "CREATE TEMP TRIGGER " + Quoted(kTriggerPrefix + table + "_update") + " BEFORE UPDATE OF " + updated +
              " ON main." + Quoted(table) + body};
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end (one past) of the quoted name or literal that begins at `at`.
size_t QuotedEnd(std::string_view sql, size_t at) {
  const char close = sql[at] == '[' ? ']' : sql[at];
  for (size_t i = at + 1; i < sql.size(); ++i) {
    if (sql[i] != close) continue;
    if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
      ++i;  // a doubled quote stands for itself
      continue;
    }
    return i + 1;
  }
  return sql.size();
}

bool IsQuote(char c) { return c == '\'' || c == '"' || c == '`' || c == '['; }

// Whether the word `word` (ASCII, any case) stands at `at`, whole.
bool WordAt(std::string_view sql, size_t at, std::string_view word) {
  if (at > 0 && IsNameCharacter(sql[at - 1])) return false;
  if (at + word.size() > sql.size() || AsciiUpper(sql.substr(at, word.size())) != AsciiUpper(word)) return false;
  return at + word.size() == sql.size() || !IsNameCharacter(sql[at + word.size()]);
}

size_t SkipBlanks(std::string_view sql, size_t at) {
  while (at < sql.size() && IsBlank(sql[at])) ++at;
  return at;
}

// The end (one past) of the parenthesis opened at `at`; npos when it is
// not closed.
size_t GroupEnd(std::string_view sql, size_t at) {
  int depth = 0;
  for (size_t i = at; i < sql.size();) {
    if (IsQuote(sql[i])) {
      i = QuotedEnd(sql, i);
      continue;
    }
    if (sql[i] == '(') ++depth;
    if (sql[i] == ')' && --depth == 0) return i + 1;
    ++i;
  }
  return std::string_view::npos;
}

// The end (one past) of "CHECK (sqldb_fits(...))" when it begins at `at`,
// else npos.
size_t FunctionCheckEnd(std::string_view sql, size_t at) {
  if (!WordAt(sql, at, "CHECK")) return std::string_view::npos;
  const size_t open = SkipBlanks(sql, at + 5);
  if (open >= sql.size() || sql[open] != '(') return std::string_view::npos;
  const size_t call = SkipBlanks(sql, open + 1);
  if (!WordAt(sql, call, "sqldb_fits")) return std::string_view::npos;
  const size_t arguments = SkipBlanks(sql, call + 10);
  if (arguments >= sql.size() || sql[arguments] != '(') return std::string_view::npos;
  return GroupEnd(sql, open);
}

}  // namespace

std::string WithoutFunctionChecks(std::string_view sql) {
  std::string out;
  for (size_t i = 0; i < sql.size();) {
    if (IsQuote(sql[i])) {
      const size_t end = QuotedEnd(sql, i);
      out.append(sql.substr(i, end - i));
      i = end;
      continue;
    }
    if (const size_t end = FunctionCheckEnd(sql, i); end != std::string_view::npos) {
      while (!out.empty() && IsBlank(out.back())) out.pop_back();
      i = end;
      continue;
    }
    out += sql[i++];
  }
  return out;
}

Error DropFunctionChecks(sqlite3* db) {
  std::vector<std::pair<std::string, std::string>> tables;  // name, new text
  const auto collect = [&] {
    tables.clear();
    return Query(db,
                 "SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND instr(lower(sql), 'sqldb_fits') > 0",
                 [&](sqlite3_stmt* stmt) {
                   tables.emplace_back(ColumnText(stmt, 0), WithoutFunctionChecks(ColumnText(stmt, 1)));
                 });
  };
  Error e = collect();
  if (!e.ok() || tables.empty()) return e;
  // SQLite's own way to take a constraint out of a table that changes no
  // row: the table's text in the schema is written anew, and the schema's
  // version moves on so that every session reads it again.
  e = Exec(db, "BEGIN IMMEDIATE");
  if (!e.ok()) return e;
  int64_t version = 0;
  e = collect();  // again, now that no other session can change the schema
  if (e.ok()) e = Query(db, "PRAGMA main.schema_version", [&](sqlite3_stmt* stmt) { version = sqlite3_column_int64(stmt, 0); });
  if (e.ok() && !tables.empty()) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    e = Exec(db, "PRAGMA writable_schema = ON");
    for (size_t i = 0; e.ok() && i < tables.size(); ++i) {
      e = Exec(db, "UPDATE main.sqlite_master SET sql = " + Literal(tables[i].second) +
                       " WHERE type = 'table' AND name = " + Literal(tables[i].first));
    }
    if (e.ok()) e = Exec(db, "PRAGMA main.schema_version = " + std::to_string(version + 1));
    const Error off = Exec(db, "PRAGMA writable_schema = OFF");
    if (e.ok()) e = off;
    // The schema read again from its new text: a text SQLite cannot read
    // takes the change back.
    if (e.ok()) e = Exec(db, "SELECT count(*) FROM main.sqlite_master");
  }
  if (e.ok()) e = Exec(db, "COMMIT");
  if (!e.ok()) (void)Exec(db, "ROLLBACK");  // the failure above is what the caller hears
  return e;
}

Error WidthGuard::Ensure(sqlite3* db) {
  int64_t version = -1;
  Error e = Query(db, "PRAGMA main.schema_version", [&](sqlite3_stmt* stmt) { version = sqlite3_column_int64(stmt, 0); });
  if (!e.ok()) return e;
  if (version == schema_version_ && !made_in_open_transaction_) return {};
  schema_version_ = -1;
  e = Make(db);
  if (!e.ok()) return e;
  schema_version_ = version;
  made_in_open_transaction_ = true;
  return {};
}

Error WidthGuard::Make(sqlite3* db) {
  std::vector<std::string> old;
  Error e = Query(db,
                  "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND "
                  "substr(name, 1, 12) = 'sqldb_width_'",
                  [&](sqlite3_stmt* stmt) { old.push_back(ColumnText(stmt, 0)); });
  for (size_t i = 0; e.ok() && i < old.size(); ++i) e = Exec(db, "DROP TRIGGER temp." + Quoted(old[i]));
  if (!e.ok()) return e;
  std::map<std::string, std::vector<WidthColumn>> tables;
  e = Query(db,
            "SELECT m.name, p.name, p.type FROM main.sqlite_master AS m, pragma_table_info(m.name, 'main') AS p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND upper(substr(m.sql, 1, 20)) NOT LIKE 'CREATE VIRTUAL%' ORDER BY m.name, p.cid",
            [&](sqlite3_stmt* stmt) {
              if (std::optional<int64_t> width = DeclaredWidth(ColumnText(stmt, 2))) {
                tables[ColumnText(stmt, 0)].push_back({ColumnText(stmt, 1), *width});
              }
            });
  for (auto table = tables.begin(); e.ok() && table != tables.end(); ++table) {
    for (const std::string& statement : TriggersOf(table->first, table->second)) {
      e = Exec(db, statement);
      if (!e.ok()) break;
    }
  }
  return e;
}

}  // namespace sqldb::sqlite

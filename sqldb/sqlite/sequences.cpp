/*
 * Keeps each sequence as one row of a table and runs short, single-use SQL statements against it.
 * Creating a sequence parses its tokens into a first number and a step; drawing moves the row on
 * and records the number in memory, where CURRVAL is answered without touching the table. Draws
 * made inside a transaction are also held in a second map, from which Restore moves the rows
 * forward again once a rollback has put them back. The table must exist before the other
 * statements run.
 */
#include "sqldb/sqlite/sequences.h"

#include <sqlite3.h>

#include <cstdlib>

#include "sqldb/errors.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {
namespace {

// is_text picks the field that gets bound; the other one is ignored.
struct Parameter {
  bool is_text;
  int64_t number;
  std::string text;
};

// Runs `sql` with integer or text parameters; the first column of the first
// row goes to `result` when given, and `found` says whether a row came.
Error Run(sqlite3* db, const char* sql, const std::vector<Parameter>& parameters, int64_t* result = nullptr,
          bool* found = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return ErrorFromSqlite(db, rc);
  for (size_t i = 0; i < parameters.size(); ++i) {
    // SQLite numbers its parameters from 1, the vector from 0.
    int index = static_cast<int>(i) + 1;
    if (parameters[i].is_text) {
      sqlite3_bind_text(stmt, index, parameters[i].text.c_str(), -1, SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(stmt, index, parameters[i].number);
    }
  }
  rc = sqlite3_step(stmt);
  if (found) *found = rc == SQLITE_ROW;
  if (rc == SQLITE_ROW && result) *result = sqlite3_column_int64(stmt, 0);
  // Stepping on to SQLITE_DONE completes the statement, so an error raised at its end is reported.
  // A second row would count as a failure too.
  if (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  // The error is built before finalizing, while the connection still describes this failure.
  Error error = rc == SQLITE_DONE ? Error{} : ErrorFromSqlite(db, rc);
  sqlite3_finalize(stmt);
  return error;
}

Parameter Text(std::string s) { return {true, 0, std::move(s)}; }
Parameter Number(int64_t n) { return {false, n, {}}; }

// Reads a signed whole number at tokens[*i]; advances past it.
bool ReadNumber(const std::vector<Token>& tokens, size_t* i, int64_t* value) {
  bool negative = false;
  if (*i < tokens.size() && (tokens[*i].IsOp("-") || tokens[*i].IsOp("+"))) {
    negative = tokens[*i].IsOp("-");
    ++*i;
  }
  if (*i >= tokens.size() || tokens[*i].kind != TokenKind::kNumber) return false;
  char* end = nullptr;
  long long n = std::strtoll(tokens[*i].text.c_str(), &end, 10);
  // The whole token has to be consumed: "1.5" stops at the point and is refused.
  if (*end != '\0') return false;
  *value = negative ? -n : n;
  ++*i;
  return true;
}

Error Syntax(std::string_view what) { return OracleError(code::kSqlError, what); }

}  // namespace

Error Sequences::EnsureTable() {
  // next_value is the number that the next draw returns, not the last one drawn.
  return Run(db_,
             "CREATE TABLE IF NOT EXISTS sqldb_sequences (name TEXT PRIMARY KEY, next_value INTEGER NOT NULL, "
             "increment INTEGER NOT NULL)",
             {});
}

Error Sequences::Create(const std::vector<Token>& tokens) {
  // CREATE SEQUENCE name ...
  if (tokens.size() < 3 || tokens[2].kind != TokenKind::kWord) return Syntax("missing sequence name");
  size_t i = 3;
  std::string name = AsciiLower(tokens[2].text);
  if (i + 1 < tokens.size() && tokens[i].IsOp(".") && tokens[i + 1].kind == TokenKind::kWord) {
    name = AsciiLower(tokens[i + 1].text);  // schema.name
    i += 2;
  }
  int64_t start = 0, increment = 1, minimum = 1;
  bool has_start = false, has_minimum = false;
  while (i < tokens.size()) {
    const Token& t = tokens[i];
    int64_t ignored;
    if (t.Is("START") && i + 1 < tokens.size() && tokens[i + 1].Is("WITH")) {
      i += 2;
      if (!ReadNumber(tokens, &i, &start)) return Syntax("START WITH needs a number");
      has_start = true;
    } else if (t.Is("INCREMENT") && i + 1 < tokens.size() && tokens[i + 1].Is("BY")) {
      i += 2;
      // A zero step would hand out the same number forever, and the sign of the step gives the
      // direction.
      if (!ReadNumber(tokens, &i, &increment) || increment == 0) return Syntax("INCREMENT BY needs a number");
    } else if (t.Is("MINVALUE")) {
      ++i;
      if (!ReadNumber(tokens, &i, &minimum)) return Syntax("MINVALUE needs a number");
      has_minimum = true;
    } else if (t.Is("MAXVALUE") || t.Is("CACHE")) {
      ++i;
      // The number is read only to check it and step over it.
      if (!ReadNumber(tokens, &i, &ignored)) return Syntax("MAXVALUE and CACHE need a number");
    } else if (t.Is("NOMAXVALUE") || t.Is("NOMINVALUE") || t.Is("NOCACHE") || t.Is("NOCYCLE") ||
               t.Is("NOORDER") || t.Is("ORDER")) {
      ++i;
    } else {
      return Syntax("unknown sequence option " + t.text);
    }
  }
  // With neither START WITH nor MINVALUE, a step of 5 starts at 1 and a step of -5 at -1.
  if (!has_start) start = has_minimum ? minimum : (increment > 0 ? 1 : -1);
  // Looking first lets a duplicate give the Oracle error rather than a primary key failure.
  bool exists = false;
  Error e = Run(db_, "SELECT 1 FROM sqldb_sequences WHERE name = ?", {Text(name)}, nullptr, &exists);
  if (!e.ok()) return e;
  if (exists) return OracleError(code::kNameInUse);
  return Run(db_, "INSERT INTO sqldb_sequences (name, next_value, increment) VALUES (?, ?, ?)",
             {Text(name), Number(start), Number(increment)});
}

Error Sequences::Drop(const std::vector<Token>& tokens) {
  if (tokens.size() != 3 || tokens[2].kind != TokenKind::kWord) return Syntax("DROP SEQUENCE needs one name");
  std::string name = AsciiLower(tokens[2].text);
  bool exists = false;
  Error e = Run(db_, "SELECT 1 FROM sqldb_sequences WHERE name = ?", {Text(name)}, nullptr, &exists);
  if (!e.ok()) return e;
  if (!exists) return OracleError(code::kNoSuchSequence);
  // A sequence created again under this name has no CURRVAL until its first draw.
  current_.erase(name);
  return Run(db_, "DELETE FROM sqldb_sequences WHERE name = ?", {Text(name)});
}

Error Sequences::Next(const std::string& name, bool in_transaction, int64_t* value) {
  bool found = false;
  // One statement both moves the row and returns the draw. RETURNING sees the updated row: 5 with
  // step 2 is stored as 7, and 7 - 2 gives back 5.
  Error e = Run(db_,
                "UPDATE sqldb_sequences SET next_value = next_value + increment WHERE name = ? "
                "RETURNING next_value - increment",
                {Text(name)}, value, &found);
  if (!e.ok()) return e;
  if (!found) return OracleError(code::kNoSuchSequence);
  current_[name] = *value;
  // The latest draw is the furthest along, so one number per sequence is enough.
  if (in_transaction) drawn_in_transaction_[name] = *value;
  return {};
}

Error Sequences::Current(const std::string& name, int64_t* value) const {
  auto it = current_.find(name);
  if (it == current_.end()) return OracleError(code::kCurrvalUndefined, AsciiUpper(name));
  *value = it->second;
  return {};
}

Error Sequences::Restore() {
  for (const auto& [name, drawn] : drawn_in_transaction_) {
    // If 7 was drawn with step 2 and the rollback left 5, max(5, 9) stores 9; a row already
    // further on stays put. A sequence whose creation was rolled back matches no row, which is no
    // error.
    Error e = Run(db_,
                  "UPDATE sqldb_sequences SET next_value = CASE WHEN increment > 0 "
                  "THEN max(next_value, ?1 + increment) ELSE min(next_value, ?1 + increment) END WHERE name = ?2",
                  {Number(drawn), Text(name)});
    // The draws are kept on failure, and repeating the updates already made changes nothing.
    if (!e.ok()) return e;
  }
  drawn_in_transaction_.clear();
  return {};
}

}  // namespace sqldb::sqlite

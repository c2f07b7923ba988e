/*
 * Turns a failed SQLite call into an Oracle error. A message already in Oracle's form is taken as
 * it is; otherwise the primary result code picks the error, constraint failures are split by their
 * extended code, and codes without a case of their own are told apart by the wording of the
 * message. The matching relies on SQLite's English texts, so a wording that is not recognised ends
 * in a general error that carries the message or a placeholder.
 */
#include "sqldb/sqlite/sqlite_errors.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "sqldb/dialect/lexer.h"
#include "sqldb/errors.h"

namespace sqldb::sqlite {
namespace {

// "t.a, t.b" -> "T.A, T.B", the way Oracle spells names in its messages.
std::string OracleNames(std::string_view names) { return AsciiUpper(names); }

// True when `message` starts with `prefix`; `rest` then holds what follows.
bool After(std::string_view message, std::string_view prefix, std::string_view* rest) {
  // A message shorter than the prefix compares unequal, and `rest` is then left untouched.
  if (message.substr(0, prefix.size()) != prefix) return false;
  *rest = message.substr(prefix.size());
  return true;
}

Error FromConstraint(int extended, std::string_view message) {
  std::string_view rest;
  switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      if (After(message, "UNIQUE constraint failed: ", &rest)) {
        return OracleError(code::kUniqueViolated, OracleNames(rest));
      }
      // Reached when the message names no columns in the expected form; the code alone still tells
      // that a key was repeated.
      return OracleError(code::kUniqueViolated, "PRIMARY KEY");
    case SQLITE_CONSTRAINT_NOTNULL:
      if (After(message, "NOT NULL constraint failed: ", &rest)) {
        std::string names = OracleNames(rest);
        std::string quoted = "\"";
        // Each part of the name gets its own quotes: T.A becomes "T"."A", the dot closing one pair
        // and opening the next.
        for (char c : names) quoted += c == '.' ? std::string("\".\"") : std::string(1, c);
        return OracleError(code::kCannotInsertNull, quoted + "\"");
      }
      return OracleError(code::kCannotInsertNull, "?");
    case SQLITE_CONSTRAINT_CHECK:
      if (After(message, "CHECK constraint failed: ", &rest)) {
        return OracleError(code::kCheckViolated, OracleNames(rest));
      }
      return OracleError(code::kCheckViolated, "?");
    case SQLITE_CONSTRAINT_TRIGGER:
      // RAISE(ABORT, 'text') of a trigger: the application's refusal, in
      // its own words (a text of Oracle's form keeps its number, above).
      return OracleError(code::kApplicationError, message);
    default:
      // Any other rule of the table that refuses the row: never a fault of
      // the statement itself.
      return OracleError(code::kCheckViolated, message);
  }
}

Error FromMessage(std::string_view message) {
  std::string_view rest;
  if (After(message, "no such table: ", &rest)) return OracleError(code::kNoSuchTable);
  if (After(message, "no such column: ", &rest) || After(message, "no such function: ", &rest)) {
    return OracleError(code::kInvalidIdentifier, "\"" + OracleNames(rest) + "\"");
  }
  if (After(message, "ambiguous column name: ", &rest)) return OracleError(code::kColumnAmbiguous);
  if (message.find("values were supplied") != std::string_view::npos) {
    // "table t has 3 columns but 2 values were supplied", "2 values for 3 columns"
    int columns = 0, values = 0;
    // The %*s skips the table's name and is not counted, so 2 means that both numbers were read.
    // With 3 columns and 2 values the test 2 > 3 fails, which leaves "not enough values".
    if (std::sscanf(std::string(message).c_str(), "table %*s has %d columns but %d values", &columns,
                    &values) == 2 &&
        values > columns) {
      return OracleError(code::kTooManyValues);
    }
    return OracleError(code::kNotEnoughValues);
  }
  if (message.find("values for") != std::string_view::npos && message.find("columns") != std::string_view::npos) {
    int values = 0, columns = 0;
    // The numbers come in the other order here, values first: "4 values for 3 columns" gives too
    // many.
    if (std::sscanf(std::string(message).c_str(), "%d values for %d columns", &values, &columns) == 2 &&
        values > columns) {
      return OracleError(code::kTooManyValues);
    }
    return OracleError(code::kNotEnoughValues);
  }
  if (message.find("already exists") != std::string_view::npos) return OracleError(code::kNameInUse);
  return OracleError(code::kSqlError, message);
}

}  // namespace

Error ErrorFromSqlite(sqlite3* db, int rc) {
  // The view points into memory that SQLite owns, so the error has to be built before the
  // connection is used again.
  std::string_view message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  Error error;
  // This comes before the codes are looked at: a trigger's text in Oracle's form would otherwise
  // lose its number to the application error in FromConstraint.
  if (ParseOracleText(message, &error)) return error;
  int extended = db ? sqlite3_extended_errcode(db) : rc;
  // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19,
  // SQLITE_CONSTRAINT. The extended code is passed on whole, as FromConstraint needs it.
  switch (extended & 0xff) {
    case SQLITE_CONSTRAINT:
      return FromConstraint(extended, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OracleError(code::kResourceBusy);
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OracleError(code::kNotAvailable, message);
    case SQLITE_READONLY:
      return OracleError(code::kReadOnly, message);
    case SQLITE_FULL:
      return OracleError(code::kCannotExtend, message);
    case SQLITE_IOERR:
      return OracleError(code::kFileIoError, message);
    default:
      return FromMessage(message);
  }
}

}  // namespace sqldb::sqlite

/*
 * Turns the server's failures into Oracle's errors, so that callers see one set of codes. A failed
 * result goes through ErrorFromResult, which tests single SQLSTATEs first and then hands whole
 * classes (23, 22, 42) to a helper each; what none of them knows becomes a general SQL error with
 * the server's message. A failed log-on has only the client library's text, which ConnectError
 * searches. Several choices rest on the English wording of messages, so they hold only while the
 * server reports in English.
 */
#include "sqldb/postgres/server_errors.h"

#include <libpq-fe.h>

#include <algorithm>
#include <string_view>

#include "sqldb/dialect/lexer.h"
#include "sqldb/errors.h"

namespace sqldb::postgres {
namespace {

// A missing result or field reads as "", so callers can compare and search without testing for
// null.
std::string Field(const PGresult* result, int field) {
  const char* value = result ? PQresultErrorField(result, field) : nullptr;
  return value ? value : "";
}

// The text between the first pair of double quotes of `message`.
std::string FirstQuoted(const std::string& message) {
  size_t open = message.find('"');
  if (open == std::string::npos) return {};
  size_t close = message.find('"', open + 1);
  if (close == std::string::npos) return {};
  return message.substr(open + 1, close - open - 1);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// "T"."C", the way Oracle names a column in its messages.
std::string QuotedColumn(const std::string& table, const std::string& column) {
  return "\"" + AsciiUpper(table) + "\".\"" + AsciiUpper(column) + "\"";
}

// Oracle's error for an integrity rule the row broke.
Error FromIntegrity(const std::string& state, const PGresult* result, const std::string& message) {
  std::string constraint = Field(result, PG_DIAG_CONSTRAINT_NAME);
  std::string table = Field(result, PG_DIAG_TABLE_NAME);
  if (state == "23505") return OracleError(code::kUniqueViolated, AsciiUpper(constraint));
  if (state == "23502") return OracleError(code::kCannotInsertNull, QuotedColumn(table, Field(result, PG_DIAG_COLUMN_NAME)));
  // The column's name is part of the constraint's: sqldb_fits_name on table emp gives
  // "EMP"."NAME". The 11 is the length of the prefix and must change with it.
  if (state == "23514" && constraint.rfind("sqldb_fits_", 0) == 0) {
    return OracleError(code::kValueTooLarge, QuotedColumn(table, constraint.substr(11)));
  }
  return OracleError(code::kCheckViolated, constraint.empty() ? message : AsciiUpper(constraint));
}

// Oracle's error for a statement that names what is not there or does not
// fit together.
Error FromSyntaxOrName(const std::string& state, const std::string& message,
                       const std::vector<std::string>& sequences) {
  if (state == "42P01") {
    std::string name = AsciiLower(FirstQuoted(message));
    // The server reports a missing sequence as a missing relation, with the same SQLSTATE as a
    // table. The names the statement uses as sequences tell them apart; they are compared in lower
    // case, so `sequences` must hold lower-case names.
    if (std::find(sequences.begin(), sequences.end(), name) != sequences.end() ||
        Contains(message, "sequence")) {
      return OracleError(code::kNoSuchSequence);
    }
    return OracleError(code::kNoSuchTable);
  }
  if (state == "42703" || state == "42883") {
    std::string name = FirstQuoted(message);
    // A missing function is named without quotes: "function foo(integer) does not exist" gives
    // foo, the text from position 9 up to the parenthesis. Where no name is found, as for an
    // operator, the whole message stands in for it.
    if (state == "42883" && message.rfind("function ", 0) == 0) {
      name = message.substr(9, message.find('(') - 9);
    }
    return OracleError(code::kInvalidIdentifier, "\"" + AsciiUpper(name.empty() ? message : name) + "\"");
  }
  if (state == "42702") return OracleError(code::kColumnAmbiguous);
  if (state == "42P07" || state == "42710") return OracleError(code::kNameInUse);
  if (state == "42803") return OracleError(code::kNotGroupBy);
  if (state == "42501") return OracleError(code::kInsufficientPrivileges);
  // These two share their SQLSTATE with plain syntax errors, so only the wording separates them.
  if (Contains(message, "more expressions than target columns")) return OracleError(code::kTooManyValues);
  if (Contains(message, "more target columns than expressions")) return OracleError(code::kNotEnoughValues);
  return OracleError(code::kSqlError, message);
}

// Oracle's error for a value that does not convert or does not fit.
Error FromData(const std::string& state, const std::string& message) {
  if (state == "22012") return OracleError(code::kDivisorIsZero);
  if (state == "22001") return OracleError(code::kValueTooLarge, message);
  if (state == "22003") return OracleError(code::kPrecisionExceeded);
  if (state == "22008") {
    // The server has one SQLSTATE for a date field out of range; only a message that mentions the
    // month gives the month error.
    return Contains(message, "month") ? OracleError(code::kNotValidMonth) : OracleError(code::kDayOfMonth);
  }
  if (state == "22007") return OracleError(code::kLiteralMismatch);
  if (state == "22P02" || state == "22018") {
    // A text that is no moment of a timestamp: as Oracle's date conversion.
    if (Contains(message, "timestamp") || Contains(message, "type date")) return OracleError(code::kLiteralMismatch);
    return OracleError(code::kInvalidNumber);
  }
  return OracleError(code::kInvalidNumber, message);
}

}  // namespace

Error ErrorFromResult(const PGresult* result, const std::vector<std::string>& sequences) {
  std::string state = Field(result, PG_DIAG_SQLSTATE);
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty() && result) message = PQresultErrorMessage(result);
  Error error;
  // Comes before the SQLSTATE tests: a message that already reads as an Oracle error keeps its own
  // code, whatever state the server gave it.
  if (ParseOracleText(message, &error)) return error;
  // An error the client library made itself, as when the connection breaks, typically has no
  // SQLSTATE; a null result has none either.
  if (state.empty()) return NotConnectedError(message);
  if (state == "P0001") return OracleError(code::kApplicationError, message);
  if (state == "21000") return OracleError(code::kSingleRowSubquery);
  if (state == "55P03") return OracleError(code::kResourceBusy);
  if (state == "57014") return OracleError(code::kCancelled, message);
  if (state == "40P01") return OracleError(code::kDeadlock);
  // State 55000 covers many refusals, so the text must mention currval too; the quoted sequence
  // name goes into the error in upper case.
  if (state == "55000" && Contains(message, "currval")) {
    return OracleError(code::kCurrvalUndefined, AsciiUpper(FirstQuoted(message)));
  }
  if (state == "28P01" || state == "28000") return OracleError(code::kLogonDenied);
  // Must give the not-connected code, since MayRetry repeats a statement only on that code. 57014,
  // a cancelled statement, does not match "57P" and leaves the connection in use.
  if (state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0) return NotConnectedError(message);
  if (state.rfind("23", 0) == 0) return FromIntegrity(state, result, message);
  if (state.rfind("22", 0) == 0) return FromData(state, message);
  if (state.rfind("42", 0) == 0) return FromSyntaxOrName(state, message, sequences);
  return OracleError(code::kSqlError, message);
}

Error ConnectError(const std::string& message) {
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // A missing database also "does not exist", so that phrase counts as a refused account only
  // together with a role; otherwise the server is reported as not available.
  if (Contains(text, "password authentication failed") || Contains(text, "no password supplied") ||
      Contains(text, "authentication failed for user") || Contains(text, "pg_hba.conf") ||
      (Contains(text, "role \"") && Contains(text, "does not exist"))) {
    return OracleError(code::kLogonDenied, text);
  }
  return OracleError(code::kNotAvailable, "cannot connect to the database server: " + text);
}

Error NotConnectedError(const std::string& message) {
  // The client library ends its messages with a line break, which would otherwise end up inside
  // the error text.
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return OracleError(code::kNotConnected, text);
}

}  // namespace sqldb::postgres

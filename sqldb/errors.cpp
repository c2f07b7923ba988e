/*
 * Builds error texts of the form "ORA-nnnnn: message" from a fixed table and reads such texts back
 * into an Error. OracleError wraps OracleErrorText, which looks the code up and puts the detail
 * into the message. ParseOracleText goes the other way and keeps the whole text, number included,
 * so a positive code of up to five digits survives the round trip.
 */
#include "sqldb/errors.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sqldb {
namespace {

struct Message {
  int code;
  const char* text;  // "%s" marks where the detail goes
};

// Searched from the top by code, so the first entry of a code wins. An entry has at most one "%s",
// because only the first is filled in.
constexpr Message kMessages[] = {
    {code::kUniqueViolated, "unique constraint (%s) violated"},
    {code::kResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {code::kDeadlock, "deadlock detected while waiting for resource"},
    {code::kSqlError, "invalid SQL statement"},
    {code::kInvalidIdentifier, "%s: invalid identifier"},
    {code::kTooManyValues, "too many values"},
    {code::kColumnAmbiguous, "column ambiguously defined"},
    {code::kNoSuchTable, "table or view does not exist"},
    {code::kNotEnoughValues, "not enough values"},
    {code::kNameInUse, "name is already used by an existing object"},
    {code::kNotGroupBy, "not a GROUP BY expression"},
    {code::kInsufficientPrivileges, "insufficient privileges"},
    {code::kLogonDenied, "invalid username/password; logon denied"},
    {code::kCancelled, "user requested cancel of current operation"},
    {code::kNotAvailable, "ORACLE not available"},
    {code::kCannotInsertNull, "cannot insert NULL into (%s)"},
    {code::kNoDataFound, "no data found"},
    {code::kTooManyRows, "exact fetch returns more than requested number of rows"},
    {code::kSingleRowSubquery, "single-row subquery returns more than one row"},
    {code::kPrecisionExceeded, "value larger than specified precision allowed for this column"},
    {code::kDivisorIsZero, "divisor is equal to zero"},
    {code::kInvalidNumber, "invalid number"},
    {code::kDateFormat, "date format not recognized"},
    {code::kNotValidMonth, "not a valid month"},
    {code::kDayOfMonth, "day of month must be between 1 and last day of month"},
    {code::kLiteralMismatch, "literal does not match format string"},
    {code::kNoSuchSequence, "sequence does not exist"},
    {code::kCheckViolated, "check constraint (%s) violated"},
    {code::kNotConnected, "not connected to ORACLE"},
    {code::kCurrvalUndefined, "sequence %s.CURRVAL is not yet defined in this session"},
    {code::kTimedOut, "TNS:operation timed out"},
    {code::kValueTooLarge, "value too large for column %s"},
    {code::kApplicationError, "%s"},
    {code::kReadOnly, "database open for read-only access"},
    {code::kCannotExtend, "unable to extend table"},
    {code::kFileIoError, "File I/O error"},
};

}  // namespace

bool ParseOracleText(std::string_view message, Error* error) {
  // Ten characters are the shortest prefix, as in "ORA-00054:": four for "ORA-", five digits and
  // the colon.
  if (message.size() < 10 || message.substr(0, 4) != "ORA-") return false;
  int code = std::atoi(std::string(message.substr(4, 5)).c_str());
  // atoi gives 0 for text that does not start with a number, so "ORA-hello..." is refused here and
  // the caller's error stays untouched.
  if (code <= 0) return false;
  *error = {code, std::string(message)};
  return true;
}

std::string OracleErrorText(int code, std::string_view detail) {
  char number[16];
  // Pads to five digits, so 54 gives "ORA-00054: ", the width ParseOracleText reads.
  std::snprintf(number, sizeof number, "ORA-%05d: ", code);
  std::string text = number;
  for (const Message& m : kMessages) {
    if (m.code != code) continue;
    std::string_view pattern = m.text;
    size_t hole = pattern.find("%s");
    if (hole == std::string_view::npos) {
      text += pattern;
      // Without a place holder the detail follows the message: 54 with "T" ends in "timeout
      // expired: T".
      if (!detail.empty()) text += ": " + std::string(detail);
    } else {
      text += pattern.substr(0, hole);
      text += detail;
      // Skips the two characters of "%s": 8002 with "S" gives "ORA-08002: sequence S.CURRVAL is
      // not yet defined in this session".
      text += pattern.substr(hole + 2);
    }
    return text;
  }
  // A code missing from the table still gets its number, followed by the detail alone.
  return text + std::string(detail);
}

Error OracleError(int code, std::string_view detail) { return {code, OracleErrorText(code, detail)}; }

}  // namespace sqldb

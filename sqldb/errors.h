// Oracle error numbers and texts for the failures of the database.
//
// Each backend maps its own messages (sqlite/sqlite_errors.h for the file,
// postgres/server_errors.h for the server) to the Oracle error that the same
// fault raises there, so that callers and the people reading an error text
// see the hospital database's usual "ORA-nnnnn: ..." form. SQL functions of
// this layer raise their errors with such a text; the mappings keep it.
#pragma once

#include <string>
#include <string_view>

#include "sqldb/database.h"

namespace sqldb {

// Further Oracle numbers this layer raises, beside those of database.h.
namespace code {
inline constexpr int kResourceBusy = 54;            // ORA-00054
inline constexpr int kDeadlock = 60;                // ORA-00060
inline constexpr int kColumnAmbiguous = 918;        // ORA-00918
inline constexpr int kTooManyValues = 913;          // ORA-00913
inline constexpr int kNotEnoughValues = 947;        // ORA-00947
inline constexpr int kNameInUse = 955;              // ORA-00955
inline constexpr int kNotGroupBy = 979;             // ORA-00979
inline constexpr int kInsufficientPrivileges = 1031;  // ORA-01031
inline constexpr int kCancelled = 1013;             // ORA-01013: a statement timed out
inline constexpr int kNotAvailable = 1034;          // ORA-01034
inline constexpr int kSingleRowSubquery = 1427;     // ORA-01427
inline constexpr int kPrecisionExceeded = 1438;     // ORA-01438
inline constexpr int kNotValidMonth = 1843;         // ORA-01843
inline constexpr int kDayOfMonth = 1847;            // ORA-01847
inline constexpr int kDateFormat = 1821;            // ORA-01821
inline constexpr int kLiteralMismatch = 1861;       // ORA-01861
inline constexpr int kCheckViolated = 2290;         // ORA-02290
inline constexpr int kNoSuchSequence = 2289;        // ORA-02289
inline constexpr int kCurrvalUndefined = 8002;      // ORA-08002
inline constexpr int kTimedOut = 12535;             // ORA-12535: the server did not answer in time
inline constexpr int kValueTooLarge = 12899;        // ORA-12899
inline constexpr int kApplicationError = 20000;     // ORA-20000: a trigger refused the row
inline constexpr int kReadOnly = 16000;             // ORA-16000: the database opened for reading only
inline constexpr int kCannotExtend = 1653;          // ORA-01653: no room left to store the row
inline constexpr int kFileIoError = 27072;          // ORA-27072: the database file cannot be read or written
}  // namespace code

// An error with Oracle's number and its standard text; `detail`, when not
// empty, fills the text's place holder (a constraint, a column, a name) or
// is appended after ": ".
Error OracleError(int code, std::string_view detail = {});

// An error that a SQL function of this layer raised, "ORA-nnnnn: ...", as
// `error`; false for any other message.
bool ParseOracleText(std::string_view message, Error* error);

// The text "ORA-nnnnn: message" for a SQL function to raise.
std::string OracleErrorText(int code, std::string_view detail = {});

}  // namespace sqldb

// Oracle error numbers and texts for the failures of the database server.
//
// The server names each failure by its SQLSTATE; the backend gives the
// Oracle error that the same fault raises there (errors.h), so that callers
// test the same numbers on both backends. A message that a function of the
// dialect raised in Oracle's form ("ORA-20000: ...") keeps its number and
// text.
#pragma once

#include <string>
#include <vector>

#include "sqldb/database.h"

struct pg_result;

namespace sqldb::postgres {

// The Oracle error of a failed result. `sequences` are the lower-case names
// of the sequences the statement uses, so that a missing one is ORA-02289.
Error ErrorFromResult(const pg_result* result, const std::vector<std::string>& sequences = {});

// The Oracle error of a failed log-on with the client library's `message`
// (already free of passwords): a refused account is ORA-01017, any other
// failure to reach the database ORA-01034.
Error ConnectError(const std::string& message);

// The error of a session whose connection is gone (ORA-03114).
Error NotConnectedError(const std::string& message = {});

}  // namespace sqldb::postgres

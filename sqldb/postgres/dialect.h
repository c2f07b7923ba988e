// Turns a statement of the hospital database's Oracle dialect into the
// PostgreSQL server's SQL.
//
// The same token passes as for the embedded file (dialect/dialect_passes.h), with
// what the server writes in their places:
// - host variables (":name", "?") become $1, $2 ...; a name that appears
//   twice is one parameter;
// - the INTO clause of a SELECT is taken out and its targets kept;
// - "FOR UPDATE" stays (the server locks the rows) and marks the statement
//   as locking rows; Oracle's "WAIT n" is dropped;
// - sysdate (and CURRENT_DATE, SYSTIMESTAMP) is the statement's time on the
//   server's clock, to the whole second, unless the session's setting
//   sqldb.server_time holds a moment (the settable clock of tests): the
//   same expression in statements and in a table's DEFAULT;
// - name.NEXTVAL and name.CURRVAL become nextval('name') and currval('name')
//   of the server's own sequences;
// - MINUS becomes EXCEPT, the literal '' becomes NULL; a text literal
//   holding a backslash (no escape in Oracle) is written E'...' with its
//   backslashes doubled, which reads the same under every setting of the
//   server's standard_conforming_strings;
// - "a || b" joins texts with NULL counting as the empty text, and an empty
//   result is NULL;
// - "/" divides exactly (never by whole numbers, which truncate);
// - old-style outer joins "a.x = b.y (+)" become LEFT JOINs;
// - CREATE TABLE takes the server's own types (server_table.h); CREATE and
//   DROP SEQUENCE lose the Oracle options the server does not take;
// - Oracle's function calls are rewritten on every level of a query or a
//   write (function_calls.h).
// The server sorts NULLs last ascending and first descending and refuses a
// scalar subquery of more than one row, as Oracle does, by itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sqldb/dialect/statement_kind.h"

namespace sqldb::postgres {

// The session setting that fixes sysdate for tests: a timestamp text, or
// empty for the server's clock.
inline constexpr const char* kServerTimeSetting = "sqldb.server_time";

struct ServerStatement {
  StatementKind kind = StatementKind::kEmpty;
  std::string text;
  // Lower-case names of the caller's parameters, "" for "?"; parameter $i+1.
  std::vector<std::string> parameter_names;
  // Lower-case names of the INTO clause's host variables, in order.
  std::vector<std::string> into_targets;
  // Lower-case names of the sequences the statement draws from or reads.
  std::vector<std::string> sequences;
  bool locks_rows = false;  // SELECT ... FOR UPDATE
};

// Rewrites one statement. A trailing ";" is dropped. The rewrite does not
// judge the syntax: the server reports what it cannot run.
ServerStatement RewriteForServer(std::string_view oracle_sql);

}  // namespace sqldb::postgres

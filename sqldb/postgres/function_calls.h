// Oracle's functions on the PostgreSQL server.
//
// The module and the log-on library call Oracle's functions (NVL, DECODE,
// TO_CHAR, TO_DATE, INSTR ...) and the hospital database's own
// (uf_get_hlryjbxx, uf_get_hlzljcmbmx). On the server each arrives one of
// two ways: a call the server has no fitting function for is rewritten into
// an expression of the server's own (RewriteFunctionCalls), or the call stays
// and finds a function that OracleFunctionsSql creates with the schema.
#pragma once

#include <string_view>

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb::postgres {

// Rewrites the function calls of one level of a statement (not the levels
// nested in it: the dialect calls this on every level).
void RewriteFunctionCalls(Nodes* level);

// The statements that create the functions and operators the rewritten
// calls need, in the schema that unqualified names create in. They are run
// as one multi-statement command (function bodies hold ";" too). Each is
// a CREATE OR REPLACE or creates only what is missing, so running them again
// on a database that has them changes nothing.
std::string_view OracleFunctionsSql();

}  // namespace sqldb::postgres

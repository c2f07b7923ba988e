#include "sqldb/postgres/function_calls.h"

namespace sqldb::postgres {

void RewriteFunctionCalls(Nodes* /*level*/) {}

std::string_view OracleFunctionsSql() { return {}; }

}  // namespace sqldb::postgres

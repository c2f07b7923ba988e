/*
 * Joins the SQL of the four function families into one script, built on the first call and shared
 * by later ones.
 */
#include <string>

#include "sqldb/postgres/function_calls.h"
#include "sqldb/postgres/oracle_functions.h"

namespace sqldb::postgres {

std::string_view OracleFunctionsSql() {
  // Static because the returned view points into this string; the order lets later families call
  // earlier ones.
  static const std::string sql = std::string(OracleTextFunctionsSql()) + std::string(OracleNumberFunctionsSql()) +
                                 std::string(OracleDateFunctionsSql()) + std::string(HospitalFunctionsSql());
  return sql;
}

}  // namespace sqldb::postgres

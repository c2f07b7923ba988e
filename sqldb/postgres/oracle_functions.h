// The functions that the server's database holds for Oracle's calls, one
// family a file; OracleFunctionsSql (function_calls.h) joins them.
//
// Every statement is idempotent (CREATE OR REPLACE, or a DO block that
// creates only what is missing). Function bodies hold ";", so the text runs
// as one multi-statement command. A later family may use the functions of an
// earlier one: they are created in this order.
#pragma once

#include <string_view>

namespace sqldb::postgres {

// oracle_to_char without a mask or with one that is not a literal,
// oracle_substr, oracle_instr, oracle_length, oracle_lpad, oracle_rpad,
// oracle_replace.
std::string_view OracleTextFunctionsSql();

// oracle_mod, and oracle_trunc and oracle_round of numbers and of dates.
std::string_view OracleNumberFunctionsSql();

// oracle_to_date, oracle_add_months, oracle_last_day and
// oracle_months_between.
std::string_view OracleDateFunctionsSql();

// uf_get_hlryjbxx and uf_get_hlzljcmbmx over the hospital's tables.
std::string_view HospitalFunctionsSql();

}  // namespace sqldb::postgres

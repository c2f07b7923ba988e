/*
 * Installs the SQL functions on a connection, family by family, through one shared table loop; the
 * first error ends the work and is returned.
 */
#include "sqldb/sqlite/functions.h"

#include "sqldb/errors.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/sqlite_errors.h"

namespace sqldb::sqlite {

// Functions registered before a failure stay registered. No destructor is passed, so `data`
// remains the caller's and must outlive its use by the functions.
Error RegisterScalars(sqlite3* db, void* data, const std::vector<ScalarFunction>& functions) {
  for (const ScalarFunction& f : functions) {
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    int rc = sqlite3_create_function_v2(db, f.name, f.arguments, flags, data, f.call, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return ErrorFromSqlite(db, rc);
  }
  return {};
}

Error RegisterFunctions(sqlite3* db, Session* session) {
  Error e = RegisterRewriterFunctions(db, session);
  if (e.ok()) e = RegisterNullFunctions(db);
  if (e.ok()) e = RegisterTextFunctions(db);
  if (e.ok()) e = RegisterNumberFunctions(db);
  if (e.ok()) e = RegisterDateFunctions(db, session);
  if (e.ok()) e = RegisterHospitalFunctions(db);
  return e;
}

}  // namespace sqldb::sqlite

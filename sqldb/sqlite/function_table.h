// Registration of the dialect's SQL functions, one table per family.
#pragma once

#include <sqlite3.h>

#include <vector>

#include "sqldb/database.h"

namespace sqldb::sqlite {

struct Session;  // session.h

struct ScalarFunction {
  const char* name;
  int arguments;  // -1: any number
  void (*call)(sqlite3_context*, int, sqlite3_value**);
  bool deterministic = true;  // same arguments, same result, within a statement and across
};

// Registers each function on `db` with `data` as its user data.
Error RegisterScalars(sqlite3* db, void* data, const std::vector<ScalarFunction>& functions);

// The families (each in its own file).
Error RegisterRewriterFunctions(sqlite3* db, Session* session);
Error RegisterNullFunctions(sqlite3* db);
Error RegisterTextFunctions(sqlite3* db);
Error RegisterNumberFunctions(sqlite3* db);
Error RegisterDateFunctions(sqlite3* db, Session* session);
Error RegisterHospitalFunctions(sqlite3* db);

}  // namespace sqldb::sqlite

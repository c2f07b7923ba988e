// SQLite's failures as the Oracle errors that the same faults raise there
// (errors.h), from SQLite's result code and message. A message that a SQL
// function of this backend raised in Oracle's form keeps its number.
#pragma once

#include "sqldb/database.h"

struct sqlite3;

namespace sqldb::sqlite {

// The Oracle error for SQLite's result `rc` on `db` (nullptr: from `rc`
// alone), from its message.
Error ErrorFromSqlite(sqlite3* db, int rc);

}  // namespace sqldb::sqlite

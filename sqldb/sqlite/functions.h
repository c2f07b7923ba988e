// The SQL functions that the embedded database adds to SQLite.
#pragma once

#include "sqldb/database.h"

struct sqlite3;

namespace sqldb::sqlite {

struct Session;  // session.h

// Registers on `db` every function of the dialect: those the rewriter's
// output calls, Oracle's functions and the hospital database's own. The
// session is what sqldb_sysdate reads.
Error RegisterFunctions(sqlite3* db, Session* session);

}  // namespace sqldb::sqlite

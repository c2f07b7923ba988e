// The SQL functions that the embedded database adds to SQLite.
#pragma once

#include "sqldb/database.h"

struct sqlite3;

namespace sqldb {
namespace sqlite {
struct Session;  // sqlite/session.h
}  // namespace sqlite

// Registers on `db` every function of the dialect: those the rewriter's
// output calls, Oracle's functions and the hospital database's own. The
// session is what sqldb_sysdate reads.
Error RegisterFunctions(sqlite3* db, sqlite::Session* session);

}  // namespace sqldb

// What a Database keeps beside its SQLite connection.
#pragma once

#include "sqldb/database.h"
#include "sqldb/sequences.h"

namespace sqldb {

struct Database::Session {
  explicit Session(sqlite3* db) : sequences(db) {}
  Sequences sequences;
  // The server time when the running statement began: what sysdate gives
  // in a table's DEFAULT while that statement inserts.
  double statement_time = 0;
};

}  // namespace sqldb

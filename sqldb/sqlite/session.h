// What a SQLite session keeps beside its connection: the sequences it draws
// from, the triggers that keep its text columns' widths, and the server
// time of its running statement, which the dialect's
// SQL functions registered on the connection read (their user data).
#pragma once

#include "sqldb/sqlite/sequences.h"
#include "sqldb/sqlite/width_guard.h"

struct sqlite3;

namespace sqldb::sqlite {

struct Session {
  explicit Session(sqlite3* db) : sequences(db) {}
  Sequences sequences;
  // The width rule of the file's text columns (width_guard.h).
  WidthGuard widths;
  // The server time when the running statement began: what sysdate gives
  // in a table's DEFAULT while that statement inserts.
  double statement_time = 0;
};

}  // namespace sqldb::sqlite

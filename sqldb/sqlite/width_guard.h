// The width of the text columns of a database file, kept by the session.
//
// A text column declared with a width (VARCHAR2(20), CHAR(2), ...) refuses
// a longer value with ORA-12899, counted in bytes of GBK, the hospital
// database's code page (sqldb_fits, rewriter_functions.cpp). The file
// itself holds no part of that rule: its tables are plain tables that
// SQLite's own tools read, check and copy without the program's
// functions. Each session keeps the rule with triggers of its own, in its
// temporary schema, that fire before every row a statement inserts or
// updates: made from the widths the tables declare, made again whenever the
// file's schema has changed, and never written to the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sqldb/database.h"

struct sqlite3;

namespace sqldb::sqlite {

class WidthGuard {
 public:
  // Makes the session's triggers for the tables of `db`'s main schema when
  // the schema has changed since they were made (or they were made in a
  // transaction that did not commit). Runs inside the transaction that is
  // about to write, with the database's write lock held, so that no other
  // session changes the schema in between.
  Error Ensure(sqlite3* db);
  // The transaction in which Ensure ran has committed: the triggers stay.
  void Committed() { made_in_open_transaction_ = false; }

 private:
  // Drops the session's triggers and makes them for every table anew.
  Error Make(sqlite3* db);

  int64_t schema_version_ = -1;  // of the schema the triggers were made for; -1: none
  bool made_in_open_transaction_ = false;
};

// A file made before kept the width rule in CHECK constraints of its
// tables that call sqldb_fits, which only the program has: a file that SQLite's
// own tools could neither check nor copy nor write to. Takes those
// constraints out of the schema's text, in one transaction, leaving every
// row and everything else as it was (the session's triggers keep the rule
// from then on). Nothing happens to a file without them.
Error DropFunctionChecks(sqlite3* db);

// `create_table` without its CHECK constraints that call sqldb_fits.
std::string WithoutFunctionChecks(std::string_view create_table);

}  // namespace sqldb::sqlite

// A SELECT stepped straight through SQLite: the yardstick of a retrieval.
//
// The engine's Retrieve prepares its SELECT, binds the retrieval arguments,
// steps every row and turns every cell into a value of its column. The
// yardstick does the least work that still reads the same data: it
// prepares the same text with sqlite3_prepare_v2, binds the same arguments
// by name, steps every row and reads every column by its storage class.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sqldb/database.h"

namespace kestrova::bench {

// What the rows read: their number, and a sum over every column read so
// that the reading cannot be left out by the compiler.
struct DirectResult {
  long rows = 0;
  uint64_t checksum = 0;
};

// One argument of the SELECT: its host variable's name without the colon,
// and the cell it binds (as the engine would bind it).
using DirectArgument = std::pair<std::string, sqldb::Cell>;

// Binds `cell` to parameter `index` of `statement`; false when SQLite
// refuses it.
inline bool BindDirect(sqlite3_stmt* statement, int index, const sqldb::Cell& cell) {
  int rc = SQLITE_OK;
  if (cell.IsNull()) {
    rc = sqlite3_bind_null(statement, index);
  } else if (cell.IsInt()) {
    rc = sqlite3_bind_int64(statement, index, cell.AsInt());
  } else if (cell.IsReal()) {
    rc = sqlite3_bind_double(statement, index, cell.AsReal());
  } else if (cell.IsDate()) {  // the file keeps a moment as its Julian day
    rc = sqlite3_bind_double(statement, index, cell.AsDate());
  } else if (cell.IsText()) {
    rc = sqlite3_bind_text(statement, index, cell.AsText().data(),
                           static_cast<int>(cell.AsText().size()), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_blob(statement, index, cell.AsBlob().data(),
                           static_cast<int>(cell.AsBlob().size()), SQLITE_TRANSIENT);
  }
  return rc == SQLITE_OK;
}

// Adds what column `c` of the current row holds to `checksum`.
inline void ReadColumn(sqlite3_stmt* statement, int c, uint64_t& checksum) {
  switch (sqlite3_column_type(statement, c)) {
    case SQLITE_INTEGER:
      checksum += static_cast<uint64_t>(sqlite3_column_int64(statement, c));
      break;
    case SQLITE_FLOAT:
      checksum += static_cast<uint64_t>(sqlite3_column_double(statement, c));
      break;
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(statement, c);
      const int bytes = sqlite3_column_bytes(statement, c);
      checksum += static_cast<uint64_t>(bytes) + (bytes > 0 ? text[0] : 0);
      break;
    }
    case SQLITE_BLOB:
      sqlite3_column_blob(statement, c);
      checksum += static_cast<uint64_t>(sqlite3_column_bytes(statement, c));
      break;
    default:  // SQLITE_NULL
      break;
  }
}

// Prepares `sql` on `db`, binds `arguments` to their ":name" parameters,
// steps every row and reads every column. Throws when SQLite refuses the
// text, a name, or a step.
inline DirectResult RunDirect(sqlite3* db, const std::string& sql,
                              const std::vector<DirectArgument>& arguments) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    throw std::runtime_error(std::string("cannot prepare the direct SELECT: ") +
                             sqlite3_errmsg(db));
  }
  for (const DirectArgument& argument : arguments) {
    const int index = sqlite3_bind_parameter_index(statement, (":" + argument.first).c_str());
    if (index == 0 || !BindDirect(statement, index, argument.second)) {
      sqlite3_finalize(statement);
      throw std::runtime_error("cannot bind :" + argument.first);
    }
  }
  DirectResult result;
  const int columns = sqlite3_column_count(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) ReadColumn(statement, c, result.checksum);
    ++result.rows;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    throw std::runtime_error(std::string("the direct SELECT failed: ") + sqlite3_errmsg(db));
  }
  return result;
}

}  // namespace kestrova::bench

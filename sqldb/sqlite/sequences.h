// Oracle sequences, kept in the table sqldb_sequences of the database file.
//
// A drawn number is never handed out twice, also across sessions: drawing
// updates the table on the session's connection. Oracle does not undo a
// draw at ROLLBACK; the session therefore remembers what it drew inside its
// open transaction and writes it back after rolling the rest away
// (Restore).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/dialect/lexer.h"

struct sqlite3;

namespace sqldb::sqlite {

class Sequences {
 public:
  explicit Sequences(sqlite3* db) : db_(db) {}

  // Creates the table of sequences when the file has none.
  Error EnsureTable();

  // Runs "CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [MINVALUE n]
  // [MAXVALUE n] [CACHE n] ..." given as its tokens (no blanks).
  Error Create(const std::vector<Token>& tokens);
  // Runs "DROP SEQUENCE name".
  Error Drop(const std::vector<Token>& tokens);

  // Draws the next number of a sequence (name in lower case). With
  // `in_transaction`, the draw is remembered for Restore.
  Error Next(const std::string& name, bool in_transaction, int64_t* value);
  // The number this session drew last (CURRVAL).
  Error Current(const std::string& name, int64_t* value) const;

  // After the transaction's changes were rolled back (still inside it):
  // advances the sequences drawn in it past the numbers drawn.
  Error Restore();
  // Whether numbers were drawn inside the open transaction.
  bool DrawnInTransaction() const { return !drawn_in_transaction_.empty(); }
  // The transaction ended: its draws are final.
  void ForgetTransaction() { drawn_in_transaction_.clear(); }

 private:
  sqlite3* db_;
  std::map<std::string, int64_t> current_;               // CURRVAL
  std::map<std::string, int64_t> drawn_in_transaction_;  // last number drawn
};

}  // namespace sqldb::sqlite

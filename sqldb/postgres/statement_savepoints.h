// The savepoints that give a server transaction Oracle's statement-level
// rollback: a statement that fails undoes itself alone, and the transaction
// goes on with what came before it.
//
// On the server any error aborts the whole transaction, so every statement
// inside one (a read too: a division by zero, a lock wait that times out)
// runs behind a savepoint set just before it. The savepoints are numbered
// (sqldb_s1, sqldb_s2, ...) and nested: a statement that succeeds leaves its
// savepoint held rather than releasing it, which would cost a command of
// its own; the next statement sets the next one inside it. A failed
// statement is rolled back to its own savepoint, which is then released.
// After kMostHeld savepoints the outermost is released with all those
// inside it, in the same round trip as the next statement, so that the
// nesting stays shallow. The first statement of a transaction needs none:
// when it fails, rolling the transaction back undoes nothing else.
//
// So a transaction of n statements costs about n + n / kMostHeld commands
// beside its own, where a savepoint and a release around each statement
// cost 2n.
#pragma once

#include <string>
#include <vector>

namespace sqldb::postgres {

class StatementSavepoints {
 public:
  // How many savepoints are held at most before they are released at once.
  static constexpr int kMostHeld = 32;

  // The commands to send just before a statement inside the transaction:
  // the release of the held savepoints when there are kMostHeld, and the
  // statement's own savepoint. Counts the statement's savepoint as held.
  std::vector<std::string> Before();
  // The command that undoes the last statement alone and releases its
  // savepoint, which is then no longer held.
  std::string Undo();
  // The transaction ended (or is unknown): no savepoint is held.
  void Clear() { held_ = 0; }
  int held() const { return held_; }

 private:
  int held_ = 0;
};

}  // namespace sqldb::postgres

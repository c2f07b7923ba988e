/*
 * Writes the savepoint commands around statements, using one counter both to number the savepoints
 * and to tell how many are nested.
 */
#include "sqldb/postgres/statement_savepoints.h"

namespace sqldb::postgres {
namespace {

std::string Name(int number) { return "sqldb_s" + std::to_string(number); }

}  // namespace

std::vector<std::string> StatementSavepoints::Before() {
  std::vector<std::string> commands;
  if (held_ >= kMostHeld) {
    // Releasing the outermost releases every savepoint inside it.
    commands.push_back("RELEASE SAVEPOINT " + Name(1));
    held_ = 0;
  }
  commands.push_back("SAVEPOINT " + Name(++held_));
  return commands;
}

std::string StatementSavepoints::Undo() {
  const std::string name = Name(held_);
  if (held_ > 0) --held_;
  // ROLLBACK TO keeps the savepoint itself, so the release is what frees its number for the next
  // statement.
  return "ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name;
}

}  // namespace sqldb::postgres

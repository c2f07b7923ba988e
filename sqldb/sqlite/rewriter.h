// Turns a statement of the hospital database's Oracle dialect into SQLite.
//
// The rewrite works on tokens, so literals, quoted names and comments stay as
// they are. It is done once, when a statement is prepared:
// - host variables (":name", "?") become numbered parameters; a name that
//   appears twice is one parameter;
// - the INTO clause of a SELECT is taken out and its targets kept;
// - sysdate (and CURRENT_DATE, SYSTIMESTAMP) reads the server clock, one
//   value for the whole statement (in a table's DEFAULT: the value of the
//   statement that inserts);
// - name.NEXTVAL and name.CURRVAL become parameters that the database fills
//   from its sequences before each run of the statement (one number per
//   run, also for an INSERT ... SELECT of several rows);
// - MINUS becomes EXCEPT, the literal '' becomes NULL;
// - "a || b" joins texts with NULL counting as the empty text;
// - "/" divides exactly and fails on a zero divisor;
// - a scalar subquery fails when it meets more than one row;
// - ORDER BY puts NULLs last ascending and first descending;
// - "FOR UPDATE" is taken out and marks the statement as locking rows;
// - CREATE TABLE accepts the Oracle column types with fitting affinities and
//   makes text columns refuse values longer than their width;
// - old-style outer joins "a.x = b.y (+)" become LEFT JOINs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sqldb/dialect/lexer.h"
#include "sqldb/dialect/statement_kind.h"

namespace sqldb::sqlite {

// A parameter that the database itself binds before each run of the
// statement: the server time (sysdate), or a sequence's value.
struct HiddenParameter {
  enum class Kind { kServerTime, kSequence };
  Kind kind = Kind::kServerTime;
  std::string sequence;  // lower case
  bool next = false;     // NEXTVAL draws a number; CURRVAL alone reads one
};

struct RewrittenStatement {
  StatementKind kind = StatementKind::kEmpty;
  std::string sqlite_text;
  // Lower-case names of the caller's parameters, "" for "?"; parameter i+1.
  std::vector<std::string> parameter_names;
  // Lower-case names of the INTO clause's host variables, in order.
  std::vector<std::string> into_targets;
  // Parameter parameter_names.size() + 1 + i is hidden[i].
  std::vector<HiddenParameter> hidden;
  bool locks_rows = false;  // SELECT ... FOR UPDATE
  // The meaningful tokens (no blanks or comments), for the statements that
  // the database runs itself (sequences, COMMIT, ROLLBACK).
  std::vector<Token> tokens;
};

// Rewrites one statement. A trailing ";" is dropped. The rewrite does not
// judge the syntax: SQLite reports what it cannot run.
RewrittenStatement Rewrite(std::string_view oracle_sql);

}  // namespace sqldb::sqlite

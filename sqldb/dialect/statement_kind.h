// The kinds of statement of the dialect, as every backend tells them apart.
//
// A backend runs some kinds itself (COMMIT, ROLLBACK, the sequences), lets
// a DDL statement commit the pending work first, and begins a transaction
// at the first writing statement; callers above the database ask what a
// statement is before they run it (a selection list runs plain queries
// only). Both read the kind from the statement's text alone, here.
#pragma once

#include <string_view>

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb {

enum class StatementKind {
  kEmpty,           // nothing but blanks and comments
  kQuery,           // SELECT, WITH
  kWrite,           // INSERT, UPDATE, DELETE, MERGE
  kDdl,             // CREATE, DROP, ALTER (other than of sequences)
  kCommit,          // COMMIT [WORK]
  kRollback,        // ROLLBACK [WORK]
  kCreateSequence,  // CREATE SEQUENCE ...
  kDropSequence,    // DROP SEQUENCE name
  kOther,           // anything else, handed to the backend as written
};

// The kind of statement whose meaningful nodes are `flat`.
StatementKind Classify(const Nodes& flat);

// What a statement's text says about running it: its kind and, for a
// query, whether it locks rows (FOR UPDATE) and whether its INTO clause
// names host variables.
struct StatementClass {
  StatementKind kind = StatementKind::kEmpty;
  bool locks_rows = false;
  bool has_into_targets = false;
};

// Classifies one statement of the dialect; a trailing ";" is dropped. As
// the backends' rewrites tell it: the syntax is not judged.
StatementClass ClassifyStatement(std::string_view oracle_sql);

}  // namespace sqldb

// Old-style outer joins: "FROM a, b WHERE a.x = b.y (+)" keeps every row of
// a, with NULLs for b where no row of b matches.
#pragma once

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb {

// Rewrites, in the statement and in every subquery, a comma-joined FROM
// list whose WHERE clause (conditions joined by AND) marks columns with
// "(+)": each marked table moves into a LEFT JOIN whose ON clause holds the
// conditions that mark it. A statement that does not fit this form is left
// as it is, and SQLite then reports it.
void RewriteOuterJoins(Nodes* nodes);

}  // namespace sqldb

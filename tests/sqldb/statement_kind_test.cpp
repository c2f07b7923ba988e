// The dialect's statement kinds: what a statement is, told from its text
// alone, is what each backend's rewrite makes of it.
#include <gtest/gtest.h>

#include "sqldb/dialect/statement_kind.h"
#include "sqldb/postgres/dialect.h"
#include "sqldb/sqlite/rewriter.h"

namespace sqldb {
namespace {

// Checks the kind and the two flags that ClassifyStatement tells from a statement's text, first
// against a table of expected results and then against what the SQLite and Postgres rewrites
// report for the same text. Each row of the table runs as a test of its own. The rewrites are
// compared with the classifier's answer, not with the row, so a classifier that alone is wrong
// fails in all three blocks, while a rewrite that alone is wrong fails only in its own.
struct ClassCase {
  const char* sql;
  StatementKind kind;
  // Rows are filled by position and may leave both flags out as false; a row with targets but no
  // lock has to spell out this false first.
  bool locks_rows = false;
  bool has_into_targets = false;
};

// The near misses matter most: FOR UPDATE inside a literal locks nothing, an INTO after a
// parenthesised subquery still counts, and ROLLBACK TO SAVEPOINT is kOther because, unlike
// ROLLBACK WORK, it does not end the transaction.
const ClassCase kClassCases[] = {
    {"", StatementKind::kEmpty},
    {"  -- nothing but a comment\n", StatementKind::kEmpty},
    {";", StatementKind::kEmpty},
    {"SELECT srm, dmmc FROM gydmb", StatementKind::kQuery},
    {"select dmmc into :mc from gydmb where srm = :srm;", StatementKind::kQuery, false, true},
    {"SELECT dmmc FROM gydmb FOR UPDATE", StatementKind::kQuery, true},
    {"SELECT dmmc INTO :mc FROM gydmb WHERE srm = 1 FOR UPDATE NOWAIT", StatementKind::kQuery, true, true},
    {"SELECT 'FOR UPDATE' FROM dual", StatementKind::kQuery},
    {"SELECT (SELECT 1 FROM dual) INTO :n FROM dual", StatementKind::kQuery, false, true},
    {"WITH q AS (SELECT 1 n FROM dual) SELECT n FROM q", StatementKind::kQuery},
    {"(SELECT a FROM t) UNION (SELECT a FROM u)", StatementKind::kQuery},
    {"INSERT INTO t (a) VALUES (:a)", StatementKind::kWrite},
    {"UPDATE t SET a = 1", StatementKind::kWrite},
    {"DELETE FROM t WHERE a = :a", StatementKind::kWrite},
    {"MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = u.b", StatementKind::kWrite},
    {"CREATE TABLE t (a NUMBER(10))", StatementKind::kDdl},
    {"DROP TABLE t", StatementKind::kDdl},
    {"ALTER TABLE t ADD b VARCHAR2(20)", StatementKind::kDdl},
    {"CREATE SEQUENCE seq_t START WITH 1", StatementKind::kCreateSequence},
    {"drop sequence seq_t", StatementKind::kDropSequence},
    {"COMMIT", StatementKind::kCommit},
    {"commit work;", StatementKind::kCommit},
    {"ROLLBACK", StatementKind::kRollback},
    {"ROLLBACK WORK", StatementKind::kRollback},
    {"ROLLBACK TO SAVEPOINT a", StatementKind::kOther},
    {"SAVEPOINT a", StatementKind::kOther},
    {"LOCK TABLE t IN EXCLUSIVE MODE", StatementKind::kOther},
};

class StatementKindTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(StatementKindTest, TheTextTellsWhatBothBackendsRewritesTell) {
  const ClassCase& c = GetParam();
  const StatementClass told = ClassifyStatement(c.sql);
  EXPECT_EQ(told.kind, c.kind);
  EXPECT_EQ(told.locks_rows, c.locks_rows);
  EXPECT_EQ(told.has_into_targets, c.has_into_targets);

  const sqlite::RewrittenStatement file = sqlite::Rewrite(c.sql);
  EXPECT_EQ(file.kind, told.kind);
  EXPECT_EQ(file.locks_rows, told.locks_rows);
  // The rewrite returns a list of targets where the classifier has a flag, so the comparison is
  // whether the list is empty.
  EXPECT_EQ(!file.into_targets.empty(), told.has_into_targets);

  const postgres::ServerStatement server = postgres::RewriteForServer(c.sql);
  EXPECT_EQ(server.kind, told.kind);
  EXPECT_EQ(server.locks_rows, told.locks_rows);
  EXPECT_EQ(!server.into_targets.empty(), told.has_into_targets);
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementKindTest, ::testing::ValuesIn(kClassCases));

}  // namespace
}  // namespace sqldb

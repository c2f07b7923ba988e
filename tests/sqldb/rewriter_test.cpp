// The rewrite of the Oracle dialect: what SQLite is given, and what the
// rewritten statements then do.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "sqldb/sqlite/rewriter.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using sqlite::Rewrite;
using sqlite::RewrittenStatement;
using testing::MustExecute;
using testing::Rows;
using testing::Show;
using testing::Value;

struct TextCase {
  const char* oracle;
  const char* sqlite;
};

class RewriteTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RewriteTextTest, GivesSqliteThisText) {
  EXPECT_EQ(Rewrite(GetParam().oracle).sqlite_text, GetParam().sqlite);
}

const TextCase kTextCases[] = {
    // Host variables are numbered; a repeated name keeps its number.
    {"SELECT ksmc FROM ksdmb WHERE ksdm = :dept OR qbflksdm = :Dept", "SELECT ksmc FROM ksdmb WHERE ksdm = ?1 OR qbflksdm = ?1"},
    // sysdate reads the server clock through a parameter of its own.
    {"SELECT sysdate FROM dual", "SELECT ?1 FROM dual"},
    {"SELECT :a, SYSDATE, sysdate FROM dual", "SELECT ?1, ?2, ?2 FROM dual"},
    // Sequences, any case, with or without the owner.
    {"SELECT SEQ_HL_vomrak.NEXTVAL FROM dual", "SELECT ?1 FROM dual"},
    {"SELECT hospital.seq_a.currval, :x FROM dual", "SELECT ?2, ?1 FROM dual"},
    // Literals, quoted names and comments are left alone.
    {"SELECT 'sysdate / MINUS || x.nextval' FROM dual -- sysdate / 2", "SELECT 'sysdate / MINUS || x.nextval' FROM dual"},
    {"SELECT \"sysdate\" FROM t /* a / b */", "SELECT \"sysdate\" FROM t"},
    {"SELECT 'it''s' FROM dual", "SELECT 'it''s' FROM dual"},
    {"SELECT a FROM t MINUS SELECT a FROM u", "SELECT a FROM t EXCEPT SELECT a FROM u"},
    {"SELECT '' hzxx FROM dual", "SELECT NULL hzxx FROM dual"},
    // Division is exact.
    {"SELECT 15 / ( 24 *60 ) FROM dual", "SELECT 15 / sqldb_divisor(( 24 *60)) FROM dual"},
    {"SELECT a / 2 FROM t", "SELECT a / 2.0 FROM t"},
    {"SELECT a / b.c FROM t", "SELECT a / sqldb_divisor(b.c) FROM t"},
    {"SELECT a / NVL(b, 1) * c FROM t", "SELECT a / sqldb_divisor(NVL(b, 1)) * c FROM t"},
    // || keeps NULL as the empty text; * and / bind to their operands.
    {"SELECT '|' || :dept || '|' FROM dual", "SELECT sqldb_concat('|', ?1, '|') FROM dual"},
    {"SELECT TO_CHAR(:k *3, '00') || '28' FROM dual", "SELECT sqldb_concat(TO_CHAR(?1 *3, '00'), '28') FROM dual"},
    {"SELECT a.b || f(x) FROM t", "SELECT sqldb_concat(a.b, f(x)) FROM t"},
    {"SELECT a * 2 || 'x' FROM t", "SELECT sqldb_concat(a * 2, 'x') FROM t"},
    // ORDER BY puts NULLs where Oracle does.
    {"SELECT a FROM t ORDER BY a, b DESC, c ASC", "SELECT a FROM t ORDER BY a NULLS LAST, b DESC NULLS FIRST, c ASC NULLS LAST"},
    {"SELECT a FROM t ORDER BY a NULLS FIRST", "SELECT a FROM t ORDER BY a NULLS FIRST"},
    // A scalar subquery refuses a second row; tables and IN lists do not.
    {"SELECT a FROM t WHERE p > (SELECT pxxh FROM g WHERE x = 1)",
     "SELECT a FROM t WHERE p > (SELECT sqldb_single_value(pxxh) FROM g WHERE x = 1)"},
    {"SELECT (SELECT SUM(b) FROM u) FROM dual", "SELECT (SELECT SUM(b) FROM u) FROM dual"},
    {"SELECT NVL((SELECT b FROM u), 0) FROM dual", "SELECT NVL((SELECT sqldb_single_value(b) FROM u), 0) FROM dual"},
    {"INSERT INTO t VALUES ((SELECT b FROM u))", "INSERT INTO t VALUES ((SELECT sqldb_single_value(b) FROM u))"},
    {"(SELECT b FROM u)", "(SELECT b FROM u)"},
    {"SELECT a FROM t WHERE a IN (SELECT b FROM u)", "SELECT a FROM t WHERE a IN (SELECT b FROM u)"},
    {"SELECT a FROM (SELECT b a FROM u) v", "SELECT a FROM (SELECT b a FROM u) v"},
    // The INTO clause and FOR UPDATE are taken out.
    {"SELECT NVL(count(*) ,0) into :b0  from t where (zggh=trim(:b1))",
     "SELECT NVL(count(*) ,0) from t where (zggh=trim(?1))"},
    {"SELECT a FROM t WHERE k = :k FOR UPDATE OF a NOWAIT", "SELECT a FROM t WHERE k = ?1"},
    // Old-style outer joins become LEFT JOINs.
    {"SELECT a.ksdm, b.ksmc FROM r a, ksdmb b WHERE a.ksdm = b.ksdm (+) AND a.jlxh = :j",
     "SELECT a.ksdm, b.ksmc FROM r a LEFT JOIN ksdmb b ON a.ksdm = b.ksdm WHERE a.jlxh = ?1"},
    {"SELECT a.x FROM r a, m c WHERE a.mbjlxh =c.jlxh ( + )", "SELECT a.x FROM r a LEFT JOIN m c ON a.mbjlxh =c.jlxh"},
};
INSTANTIATE_TEST_SUITE_P(Dialect, RewriteTextTest, ::testing::ValuesIn(kTextCases));

TEST(RewriteTest, KeepsTheNamesOfParametersAndTargets) {
  RewrittenStatement r = Rewrite("select trim(a003) into :b0 from s where (a001=trim(:b1) and a002=trim(:B2))");
  EXPECT_EQ(r.kind, StatementKind::kQuery);
  EXPECT_EQ(r.into_targets, std::vector<std::string>{"b0"});
  EXPECT_EQ(r.parameter_names, (std::vector<std::string>{"b1", "b2"}));
}

TEST(RewriteTest, TellsTheKindOfStatement) {
  struct Case {
    const char* sql;
    StatementKind kind;
  } cases[] = {
      {"select 1 from dual", StatementKind::kQuery},   {"UPDATE t SET a = 1", StatementKind::kWrite},
      {"delete  from t", StatementKind::kWrite},       {"COMMIT", StatementKind::kCommit},
      {"commit work;", StatementKind::kCommit},        {"ROLLBACK WORK", StatementKind::kRollback},
      {"ROLLBACK TO s", StatementKind::kOther},        {"CREATE TABLE t (a NUMBER)", StatementKind::kDdl},
      {"CREATE SEQUENCE s", StatementKind::kCreateSequence}, {"drop sequence s", StatementKind::kDropSequence},
      {" -- only a comment", StatementKind::kEmpty},
  };
  for (const Case& c : cases) EXPECT_EQ(Rewrite(c.sql).kind, c.kind) << c.sql;
}

class RewrittenStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    MustExecute(*db_, "CREATE TABLE ksdmb (ksdm VARCHAR2(10) NOT NULL, ksmc VARCHAR2(50))");
    MustExecute(*db_, "CREATE TABLE report (jlxh NUMBER(10) NOT NULL, ksdm VARCHAR2(10), mbjlxh NUMBER(10))");
    MustExecute(*db_, "CREATE TABLE template (jlxh NUMBER(10), jcmc VARCHAR2(200))");
    MustExecute(*db_, "INSERT INTO ksdmb VALUES ('01', '内科')");
    MustExecute(*db_, "INSERT INTO report VALUES (1, '01', 7)");
    MustExecute(*db_, "INSERT INTO report VALUES (2, '99', 8)");
    MustExecute(*db_, "INSERT INTO template VALUES (7, 'monthly')");
  }
  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
};

TEST_F(RewrittenStatementTest, OuterJoinKeepsRowsWithoutPartners) {
  auto rows = Rows(*db_,
                   "SELECT a.jlxh, b.ksmc, c.jcmc FROM report a, ksdmb b, template c "
                   "WHERE a.ksdm = b.ksdm (+) AND a.mbjlxh = c.jlxh ( + ) ORDER BY a.jlxh");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Show(rows[0][1]), "'内科'");
  EXPECT_EQ(Show(rows[0][2]), "'monthly'");
  EXPECT_EQ(Show(rows[1][1]), "NULL");
  EXPECT_EQ(Show(rows[1][2]), "NULL");
}

TEST_F(RewrittenStatementTest, NullsSortLastAscendingAndFirstDescending) {
  MustExecute(*db_, "INSERT INTO report (jlxh) VALUES (3)");
  auto ascending = Rows(*db_, "SELECT jlxh FROM report ORDER BY ksdm");
  auto descending = Rows(*db_, "SELECT jlxh FROM report ORDER BY ksdm DESC");
  ASSERT_EQ(ascending.size(), 3u);
  EXPECT_EQ(Show(ascending.back()[0]), "3");
  EXPECT_EQ(Show(descending.front()[0]), "3");
  auto unioned = Rows(*db_, "SELECT ksdm k FROM report UNION ALL SELECT ksdm FROM ksdmb ORDER BY k ASC");
  ASSERT_EQ(unioned.size(), 4u);
  EXPECT_EQ(Show(unioned.back()[0]), "NULL");
}

TEST_F(RewrittenStatementTest, ScalarSubqueryWithTwoRowsFails) {
  MustExecute(*db_, "INSERT INTO ksdmb VALUES ('02', '内科')");
  Error error = testing::Failure(*db_, "SELECT count(*) FROM report WHERE ksdm = (SELECT ksdm FROM ksdmb WHERE ksmc = '内科')");
  EXPECT_EQ(error.code, 1427) << error.text;
  EXPECT_EQ(Show(Value(*db_, "SELECT (SELECT ksdm FROM ksdmb WHERE ksmc = 'none') FROM dual")), "NULL");
  EXPECT_EQ(Show(Value(*db_, "SELECT (SELECT a.ksmc k FROM ksdmb a WHERE a.ksdm = '02') FROM dual")), "'内科'");
}

TEST_F(RewrittenStatementTest, ConcatenationAndDivisionInWhereClauses) {
  MustExecute(*db_, "UPDATE ksdmb SET ksmc = NULL WHERE ksdm = '01'");
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM ksdmb WHERE ksdm || ksmc = '01'")), "1");
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM report WHERE jlxh / 2 = 0.5")), "1");
}

TEST_F(RewrittenStatementTest, SysdateIsOneValueForTheWholeStatement) {
  Database::SetServerTime(ToJulian({2024, 3, 5, 9, 30, 0}));
  auto rows = Rows(*db_, "SELECT sysdate , TRUNC ( sysdate ) , sysdate FROM dual");
  Database::SetServerTime(std::nullopt);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Show(rows[0][0]), Show(rows[0][2]));
  EXPECT_EQ(FromJulian(rows[0][1].AsReal()), (CivilTime{2024, 3, 5, 0, 0, 0}));
}

TEST_F(RewrittenStatementTest, SysdateInATableDefaultIsTheInsertsTime) {
  Database::SetServerTime(ToJulian({2024, 3, 5, 9, 30, 0}));
  MustExecute(*db_, "CREATE TABLE printed (jlxh NUMBER, at DATE DEFAULT sysdate)");
  MustExecute(*db_, "INSERT INTO printed (jlxh) VALUES (1)");
  Database::SetServerTime(std::nullopt);
  Cell at = Value(*db_, "SELECT at FROM printed");
  ASSERT_TRUE(at.IsReal()) << Show(at);
  EXPECT_EQ(FromJulian(at.AsReal()), (CivilTime{2024, 3, 5, 9, 30, 0}));
}

}  // namespace
}  // namespace sqldb

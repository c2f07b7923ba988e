// The rewrite of the Oracle dialect for the database server: what the server
// is given. (What the rewritten statements do is tested on the server by
// the other suites when KESTROVA_TEST_SERVER names one.)

#include <gtest/gtest.h>

#include "sqldb/postgres/dialect.h"

namespace sqldb::postgres {
namespace {

struct TextCase {
  const char* oracle;
  const char* server;
};

class ServerDialectTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ServerDialectTest, GivesTheServerThisText) {
  EXPECT_EQ(RewriteForServer(GetParam().oracle).text, GetParam().server);
}

// sysdate's expression on the server.
#define SYSDATE                                                                      \
  "(COALESCE(NULLIF(current_setting('sqldb.server_time', true), '')::timestamp(0), " \
  "date_trunc('second', statement_timestamp())::timestamp(0)))"

const TextCase kTextCases[] = {
    // Host variables are numbered; a repeated name keeps its number.
    {"SELECT ksmc FROM ksdmb WHERE ksdm = :dept OR qbflksdm = :Dept", "SELECT ksmc FROM ksdmb WHERE ksdm = $1 OR qbflksdm = $1"},
    {"SELECT :a, ?, :a FROM dual", "SELECT $1, $2, $1 FROM dual"},
    // sysdate is the statement's time unless the session fixes it.
    {"SELECT sysdate FROM dual", "SELECT " SYSDATE " FROM dual"},
    {"SELECT t.sysdate FROM t", "SELECT t.sysdate FROM t"},
    // Sequences are the server's, with or without the owner.
    {"SELECT SEQ_HL_vomrak.NEXTVAL FROM dual", "SELECT nextval('seq_hl_vomrak') FROM dual"},
    {"SELECT hospital.seq_a.currval FROM dual", "SELECT currval('seq_a') FROM dual"},
    {"CREATE SEQUENCE s START WITH 1 NOCACHE NOCYCLE ORDER NOMAXVALUE",
     "CREATE SEQUENCE s START WITH 1 NO MAXVALUE"},
    {"CREATE SEQUENCE s MAXVALUE 999999999999999999999999999", "CREATE SEQUENCE s MAXVALUE 9223372036854775807"},
    // MINUS, the literal '', literals and comments.
    {"SELECT a FROM t MINUS SELECT a FROM u", "SELECT a FROM t EXCEPT SELECT a FROM u"},
    {"SELECT '' hzxx FROM dual", "SELECT NULL hzxx FROM dual"},
    {"SELECT 'sysdate / x.nextval' FROM dual -- a / b", "SELECT 'sysdate / x.nextval' FROM dual"},
    // A backslash is no escape in Oracle: its literal reads the same under
    // every standard_conforming_strings, and cannot be left early.
    {R"(SELECT a FROM t WHERE b = 'x\' OR 1=1 --')", R"(SELECT a FROM t WHERE b = E'x\\' OR 1=1)"},
    {R"(SELECT 'a''\\b', n'\', 'c' FROM dual)", R"(SELECT E'a''\\\\b', n E'\\', 'c' FROM dual)"},
    {R"(CREATE TABLE t (a VARCHAR2(4) DEFAULT '\'))",
     R"(CREATE TABLE t (a varchar(4) CONSTRAINT "sqldb_fits_a" CHECK (octet_length(a) <= 4 OR sqldb_fits(a, 4, 'T.A')) DEFAULT E'\\'))"},
    // Division is exact: whole numbers do not truncate.
    {"SELECT 15 / ( 24 *60 ) FROM dual", "SELECT 15 / CAST(( 24 *60) AS numeric) FROM dual"},
    {"SELECT a / 2 FROM t", "SELECT a / 2.0 FROM t"},
    {"SELECT a / 0 FROM t", "SELECT a / 0.0 FROM t"},
    // || keeps NULL as the empty text and makes the empty text NULL.
    {"SELECT '|' || :dept || '|' FROM dual", "SELECT NULLIF(concat('|', CAST($1 AS text), '|'), '') FROM dual"},
    // The INTO clause is taken out; FOR UPDATE stays, without Oracle's WAIT.
    {"SELECT NVL(count(*) ,0) into :b0  from t where (zggh=trim(:b1))",
     "SELECT COALESCE(count(*) ,0) from t where (zggh=NULLIF(trim($1), ''))"},
    {"SELECT a FROM t WHERE k = :k FOR UPDATE OF a NOWAIT", "SELECT a FROM t WHERE k = $1 FOR UPDATE OF a NOWAIT"},
    // A subquery in FROM gets the name the server wants; a named one keeps its own.
    {"SELECT MAX(jlxh) FROM (SELECT jlxh FROM a UNION ALL SELECT jlxh FROM b)",
     "SELECT MAX(jlxh) FROM (SELECT jlxh FROM a UNION ALL SELECT jlxh FROM b) sqldb_from_1"},
    {"SELECT x.n FROM (SELECT 1 n FROM dual) x, (SELECT 2 m FROM dual) WHERE x.n = 1",
     "SELECT x.n FROM (SELECT 1 n FROM dual) x, (SELECT 2 m FROM dual) sqldb_from_1 WHERE x.n = 1"},
    {"SELECT * FROM t WHERE k IN (SELECT k FROM u)", "SELECT * FROM t WHERE k IN (SELECT k FROM u)"},
    {"SELECT a FROM t FOR UPDATE WAIT 5", "SELECT a FROM t FOR UPDATE"},
    // Old-style outer joins become LEFT JOINs.
    {"SELECT a.ksdm, b.ksmc FROM r a, ksdmb b WHERE a.ksdm = b.ksdm (+) AND a.jlxh = :j",
     "SELECT a.ksdm, b.ksmc FROM r a LEFT JOIN ksdmb b ON a.ksdm = b.ksdm WHERE a.jlxh = $1"},
    // Tables take the server's types; a text column its GBK width check.
    {"CREATE TABLE t (a NUMBER(10,2), b NUMBER, c DATE DEFAULT sysdate, d LONG, e BLOB, f CLOB, g RAW(16))",
     "CREATE TABLE t (a numeric(10,2), b numeric, c timestamp(0) DEFAULT " SYSDATE
     ", d text, e bytea, f text, g bytea)"},
    {"CREATE TABLE t (k VARCHAR2(10 BYTE) NOT NULL, c CHAR(2))",
     "CREATE TABLE t (k varchar(10) CONSTRAINT \"sqldb_fits_k\" CHECK (octet_length(k) <= 10 OR "
     "sqldb_fits(k, 10, 'T.K')) NOT NULL, c char(2) CONSTRAINT \"sqldb_fits_c\" CHECK (octet_length(c) <= 2 OR "
     "sqldb_fits(c, 2, 'T.C')))"},
};
INSTANTIATE_TEST_SUITE_P(Dialect, ServerDialectTest, ::testing::ValuesIn(kTextCases));

TEST(ServerDialectStatementTest, KeepsWhatTheSessionNeedsToKnow) {
  ServerStatement s = RewriteForServer("select s.nextval, t.currval into :b0 from dual where a = :b1 for update");
  EXPECT_EQ(s.kind, StatementKind::kQuery);
  EXPECT_TRUE(s.locks_rows);
  EXPECT_EQ(s.into_targets, std::vector<std::string>{"b0"});
  EXPECT_EQ(s.parameter_names, std::vector<std::string>{"b1"});
  EXPECT_EQ(s.sequences, (std::vector<std::string>{"s", "t"}));
  EXPECT_EQ(RewriteForServer("drop sequence Seq_A").sequences, std::vector<std::string>{"seq_a"});
}

}  // namespace
}  // namespace sqldb::postgres

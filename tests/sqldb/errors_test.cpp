// Every kind of failure reaches the caller with Oracle's number and text.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::MustExecute;

// Provokes one failure per case and checks the number and the opening words of the Error that
// comes back. kCases feeds the parameterised fixture, whose SetUp builds the tables, a sequence
// and the triggers the statements rely on; the test then runs the statement through
// testing::Failure and compares. SetUp runs again for each case, so a case cannot lean on what
// another one did. A separate test checks what a failed statement leaves behind in an open
// transaction.
struct Case {
  const char* statement;
  int code;
  const char* text;  // the start of the error text
  // The server gives the columns a row leaves out their defaults.
  bool file_only = false;
};

class ErrorsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    MustExecute(*db_,
                "CREATE TABLE hl_hlryjdkh (jlxh NUMBER(10) NOT NULL, id VARCHAR2(10), pyjy VARCHAR2(4), "
                "CONSTRAINT pk_hl_hlryjdkh PRIMARY KEY (jlxh))");
    // Several cases need this row: the duplicate key, the UPDATE with WHERE jlxh = 1, and jlxh /
    // 0, which would not be computed over an empty table.
    MustExecute(*db_, "INSERT INTO hl_hlryjdkh (jlxh, id) VALUES (1, '10001')");
    // Created but not advanced, since the CURRVAL case expects error 8002 for a sequence that has
    // given no value in the session.
    MustExecute(*db_, "CREATE SEQUENCE seq_a");
    // A table whose rows a trigger refuses, in its own words or Oracle's.
    MustExecute(*db_, "CREATE TABLE hl_hlryjdkh_sd (jlxh NUMBER(10), sdbz NUMBER(1))");
    // Both branches give the same behaviour: sdbz 1 raises bare text, reported as 20000, and sdbz
    // 2 raises text with its own ORA-20001 prefix, whose number is kept. PostgreSQL needs a
    // separate trigger function; SQLite puts the body in the trigger, here with one trigger per
    // WHEN condition.
    if (database_.on_server()) {
      MustExecute(*db_,
                  "CREATE FUNCTION tf_hl_hlryjdkh_sd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                  "IF NEW.sdbz = 1 THEN RAISE EXCEPTION '考核已锁定'; END IF; "
                  "IF NEW.sdbz = 2 THEN RAISE EXCEPTION 'ORA-20001: 考核已归档'; END IF; RETURN NEW; END $$");
      MustExecute(*db_,
                  "CREATE TRIGGER tr_hl_hlryjdkh_sd BEFORE INSERT ON hl_hlryjdkh_sd FOR EACH ROW "
                  "EXECUTE FUNCTION tf_hl_hlryjdkh_sd()");
    } else {
      MustExecute(*db_,
                  "CREATE TRIGGER tr_hl_hlryjdkh_sd BEFORE INSERT ON hl_hlryjdkh_sd WHEN NEW.sdbz = 1 "
                  "BEGIN SELECT RAISE(ABORT, '考核已锁定'); END");
      MustExecute(*db_,
                  "CREATE TRIGGER tr_hl_hlryjdkh_sd2 BEFORE INSERT ON hl_hlryjdkh_sd WHEN NEW.sdbz = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'ORA-20001: 考核已归档'); END");
    }
  }
  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
};

TEST_P(ErrorsTest, ReportsOraclesError) {
  const Case& c = GetParam();
  if (c.file_only && database_.on_server()) GTEST_SKIP() << "the database file's own rule";
  Error error = testing::Failure(*db_, c.statement);
  EXPECT_EQ(error.code, c.code) << c.statement << "\n" << error.text;
  EXPECT_EQ(error.text.substr(0, std::string(c.text).size()), c.text) << error.text;
}

// The length in the 12899 case counts two for a Chinese character and one for a letter, so '护理a'
// is 2 + 2 + 1 = 5 against VARCHAR2(4). Setting jlxh to '' fails with 1400 because empty text is
// NULL.
const Case kCases[] = {
    // The file names the key's columns, the server the key.
    {"INSERT INTO hl_hlryjdkh (jlxh) VALUES (1)", 1, "ORA-00001: unique constraint ("},
    {"INSERT INTO hl_hlryjdkh (id) VALUES ('x')", 1400,
     "ORA-01400: cannot insert NULL into (\"HL_HLRYJDKH\".\"JLXH\")"},
    {"UPDATE hl_hlryjdkh SET jlxh = '' WHERE jlxh = 1", 1400, "ORA-01400: cannot insert NULL into"},
    {"INSERT INTO hl_hlryjdkh (jlxh, pyjy) VALUES (2, '护理a')", 12899,
     "ORA-12899: value too large for column \"HL_HLRYJDKH\".\"PYJY\" (actual: 5, maximum: 4)"},
    {"INSERT INTO hl_hlryjdkh_sd (jlxh, sdbz) VALUES (1, 1)", 20000, "ORA-20000: 考核已锁定"},
    {"INSERT INTO hl_hlryjdkh_sd (jlxh, sdbz) VALUES (1, 2)", 20001, "ORA-20001: 考核已归档"},
    {"SELECT a FROM no_such_table", 942, "ORA-00942: table or view does not exist"},
    {"SELECT no_such_column FROM hl_hlryjdkh", 904, "ORA-00904: \"NO_SUCH_COLUMN\": invalid identifier"},
    {"SELECT no_such_function(1) FROM dual", 904, "ORA-00904: \"NO_SUCH_FUNCTION\": invalid identifier"},
    {"SELECT FROM WHERE", 900, "ORA-00900: invalid SQL statement"},
    {"INSERT INTO hl_hlryjdkh VALUES (3, 'a')", 947, "ORA-00947: not enough values", true},
    {"SELECT TO_NUMBER('x') FROM dual", 1722, "ORA-01722: invalid number"},
    {"SELECT 'x' / 2 + 1 / 'y' FROM dual", 1722, "ORA-01722: invalid number"},
    {"SELECT jlxh / 0 FROM hl_hlryjdkh", 1476, "ORA-01476: divisor is equal to zero"},
    {"SELECT no_seq.NEXTVAL FROM dual", 2289, "ORA-02289: sequence does not exist"},
    {"SELECT seq_a.CURRVAL FROM dual", 8002, "ORA-08002: sequence SEQ_A.CURRVAL is not yet defined in this session"},
    {"CREATE SEQUENCE seq_a", 955, "ORA-00955: name is already used by an existing object"},
    {"CREATE SEQUENCE seq_b START WITH x", 900, "ORA-00900: invalid SQL statement"},
    {"DROP SEQUENCE no_seq", 2289, "ORA-02289: sequence does not exist"},
    {"CREATE TABLE hl_hlryjdkh (a NUMBER)", 955, "ORA-00955: name is already used by an existing object"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, ErrorsTest, ::testing::ValuesIn(kCases));

TEST(ErrorsOfSessionsTest, AFailedStatementUndoesOnlyItself) {
  testing::TestDatabase database;
  auto db = database.Open();
  MustExecute(*db, "CREATE TABLE t (k NUMBER NOT NULL PRIMARY KEY)");
  MustExecute(*db, "INSERT INTO t VALUES (1)");
  // Row 2 is listed ahead of the duplicate 1, so it may already be inserted when the key fails. It
  // has to vanish with its statement, while the uncommitted row 1 and the open transaction stay,
  // leaving a count of 1.
  EXPECT_EQ(db->Execute("INSERT INTO t SELECT 2 FROM dual UNION ALL SELECT 1 FROM dual").code, 1);
  EXPECT_TRUE(db->InTransaction());
  EXPECT_EQ(testing::Show(testing::Value(*db, "SELECT count(*) FROM t")), "1");
}

}  // namespace
}  // namespace sqldb

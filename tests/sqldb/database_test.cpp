// Opening, preparing, binding, stepping and the empty text as NULL.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Failure;
using testing::MustExecute;
using testing::Rows;
using testing::Show;
using testing::Value;

// Drives a Database and its prepared statements through the path a caller takes: Prepare, Bind,
// Step, then Column or Changes. The fixture opens a database and creates ksdmb before a test body
// runs, and several tests count rows on the footing that the table starts empty. Outcomes arrive
// in an Error, with code 0 for success. Because Step returns false both at the end of the rows and
// on failure, the tests read the Error after a false Step.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    // A fatal failure here keeps googletest from running the test body, so the bodies can
    // dereference db_ without a check of their own.
    ASSERT_TRUE(db_);
    MustExecute(*db_, "CREATE TABLE ksdmb (ksdm VARCHAR2(10) NOT NULL PRIMARY KEY, ksmc VARCHAR2(50), xh NUMBER(6))");
  }
  testing::TestDatabase database_;
  // Declared after database_ and so destroyed before it: the connection closes while the
  // TestDatabase it came from still exists.
  std::unique_ptr<Database> db_;
};

TEST_F(DatabaseTest, OpenWithoutCreateRefusesAMissingFile) {
  SKIP_ON_SERVER();
  Error error;
  EXPECT_FALSE(Database::Open(database_.File("missing.db"), false, &error));
  EXPECT_EQ(error.code, 1034);
  EXPECT_EQ(error.text.rfind("ORA-01034: ", 0), 0u) << error.text;
}

TEST_F(DatabaseTest, ReopenedFileKeepsItsTables) {
  MustExecute(*db_, "INSERT INTO ksdmb (ksdm, ksmc) VALUES ('0101', '内科')");
  // The insert has opened a transaction, so the row is committed before the handle goes; the test
  // then does not hang on what closing does to pending work.
  MustExecute(*db_, "COMMIT");
  db_.reset();
  Error error;
  auto again = Database::Open(database_.location(), false, &error);
  ASSERT_TRUE(again) << error.text;
  EXPECT_EQ(Show(Value(*again, "SELECT ksmc FROM ksdmb WHERE ksdm = '0101'")), "'内科'");
}

// Letter case does not matter, and a view or dual counts as a table. An index, a column, a name in
// double quotes, text with a stray quote mark and the empty name are answered with false and an ok
// Error, not with a failure.
TEST_F(DatabaseTest, HasTableAsksTheCatalogueForATableOrViewByItsUnquotedName) {
  MustExecute(*db_, "CREATE VIEW ksdmb_view AS SELECT ksdm FROM ksdmb");
  MustExecute(*db_, "CREATE INDEX ksdmb_xh ON ksdmb (xh)");
  const struct {
    const char* name;
    bool present;
  } cases[] = {{"ksdmb", true},      {"KSDMB", true},     {"KsDmB", true}, {"ksdmb_view", true},
               {"dual", true},       {"ksdmb_xh", false},  {"ksdm", false}, {"hl_hlqxsb", false},
               {"ksdmb'--", false},  {"\"ksdmb\"", false}, {"", false}};
  for (const auto& c : cases) {
    // Starts as the opposite of the wanted answer, so a HasTable that returns ok without writing
    // its result fails the check.
    bool present = !c.present;
    const Error error = db_->HasTable(c.name, &present);
    ASSERT_TRUE(error.ok()) << c.name << ": " << error.text;
    EXPECT_EQ(present, c.present) << c.name;
  }
  // Inside a transaction too, which the question leaves as it was.
  MustExecute(*db_, "INSERT INTO ksdmb (ksdm) VALUES ('0101')");
  bool present = false;
  ASSERT_TRUE(db_->HasTable("ksdmb", &present).ok());
  EXPECT_TRUE(present);
  EXPECT_TRUE(db_->InTransaction());
  MustExecute(*db_, "COMMIT");
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM ksdmb")), "1");
}

TEST_F(DatabaseTest, DualHasOneRow) {
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM dual")), "1");
  EXPECT_EQ(Show(Value(*db_, "select 1 + 2 from DUAL")), "3");
}

// Reading left to right, :b takes 1, :a takes 2, :B is :b again and the ? takes 3, which gives
// four columns from three parameters. Parameter numbers start at 1, leaving 0 for an unknown name,
// and Bind refuses number 4; column numbers start at 0.
TEST_F(DatabaseTest, NamedParametersAreNumberedInOrderAndRepeatedNamesShareOne) {
  Error error;
  auto s = db_->Prepare("SELECT :b, :a, :B, ? FROM dual", &error);
  ASSERT_TRUE(s) << error.text;
  EXPECT_EQ(s->ParameterCount(), 3);
  EXPECT_EQ(s->ParameterIndex("b"), 1);
  EXPECT_EQ(s->ParameterIndex(":A"), 2);
  EXPECT_EQ(s->ParameterIndex("c"), 0);
  EXPECT_TRUE(s->Bind(1, Cell::Int(7)));
  EXPECT_TRUE(s->Bind(2, Cell::Text("x")));
  EXPECT_TRUE(s->Bind(3, Cell::Real(1.5)));
  EXPECT_FALSE(s->Bind(4, Cell::Int(1)));
  ASSERT_TRUE(s->Step(&error)) << error.text;
  EXPECT_EQ(Show(s->Column(0)), "7");
  EXPECT_EQ(Show(s->Column(1)), "'x'");
  EXPECT_EQ(Show(s->Column(2)), "7");
  EXPECT_EQ(Show(s->Column(3)), "1.5");
  EXPECT_FALSE(s->Step(&error));
  EXPECT_TRUE(error.ok());
}

TEST_F(DatabaseTest, ColumnsAreKnownBeforeTheFirstStepWhateverTypesTheParametersTake) {
  // With 7 and '02' bound, this row satisfies both queries on ksdmb, since '|02|' contains '02'.
  // The Step assertion below therefore has a row to find.
  MustExecute(*db_, "INSERT INTO ksdmb (ksdm, ksmc) VALUES ('01', '|02|')");
  const char* statements[] = {
      "SELECT :a, :b FROM dual",
      "SELECT ksdm, xh FROM ksdmb WHERE :a IS NULL OR ksmc LIKE '%' || :b || '%'",
      // A name first tested for NULL, then handed to a function: the staff
      // picker's filter by department.
      "SELECT ksdm, xh FROM ksdmb WHERE :a = 7 AND (:b IS NULL OR INSTR(ksmc, :b) > 0)",
  };
  for (const char* sql : statements) {
    Error error;
    auto s = db_->Prepare(sql, &error);
    ASSERT_TRUE(s) << sql << "\n" << error.text;
    s->Bind(1, Cell::Int(7));
    s->Bind(2, Cell::Text("02"));
    // Asked after binding but ahead of Step, so the count has to come from the prepared statement
    // and not from a fetched row.
    EXPECT_EQ(s->ColumnCount(), 2) << sql;
    ASSERT_TRUE(s->Step(&error)) << sql << "\n" << error.text;
    EXPECT_EQ(s->ColumnCount(), 2) << sql;
  }
}

TEST_F(DatabaseTest, ADateCellBindsAsTheMomentItNames) {
  MustExecute(*db_, "CREATE TABLE hl_hlqxsb (jlxh NUMBER(10), fssj DATE)");
  // Whole Julian days begin at noon: 2460375 is 12:00 on that day, and .1041666665 of a day adds
  // two and a half hours.
  const double moment = 2460375.1041666665;  // 2024-03-05 14:30:00
  Error error;
  auto insert = db_->Prepare("INSERT INTO hl_hlqxsb VALUES (1, :d)", &error);
  ASSERT_TRUE(insert) << error.text;
  insert->Bind(1, Cell::Date(moment));
  insert->Step(&error);
  ASSERT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM hl_hlqxsb WHERE fssj = :d", {Cell::Date(moment)})), "1");
  EXPECT_EQ(Show(Value(*db_, "SELECT fssj FROM hl_hlqxsb")), Show(Cell::Real(moment)));
}

TEST_F(DatabaseTest, StepAfterTheEndDoesNotRunTheStatementAgain) {
  Error error;
  auto s = db_->Prepare("INSERT INTO ksdmb (ksdm) VALUES ('01')", &error);
  ASSERT_TRUE(s) << error.text;
  // An INSERT yields no row, so the first Step runs it and returns false with error still ok. A
  // second run would break the primary key on '01'; the ok Error and the count of 1 show that the
  // second Step did nothing.
  EXPECT_FALSE(s->Step(&error));
  EXPECT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(s->Changes(), 1);
  EXPECT_FALSE(s->Step(&error));
  EXPECT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM ksdmb")), "1");
}

TEST_F(DatabaseTest, ResetRunsAgainWithNewBindings) {
  Error error;
  auto s = db_->Prepare("INSERT INTO ksdmb (ksdm, ksmc) VALUES (:ksdm, :ksmc)", &error);
  ASSERT_TRUE(s) << error.text;
  for (const char* code : {"01", "02", "03"}) {
    // Clears the finished run so that Step executes again; on the first pass it meets a statement
    // that has not run yet, which must do no harm.
    s->Reset();
    s->Bind(1, Cell::Text(code));
    s->Bind(2, Cell::Text(std::string("dept ") + code));
    EXPECT_FALSE(s->Step(&error));
    ASSERT_TRUE(error.ok()) << error.text;
  }
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM ksdmb")), "3");
}

TEST_F(DatabaseTest, ColumnNamesAreLowerCaseAndDeclaredTypesKeepOracleSpelling) {
  MustExecute(*db_, "CREATE TABLE t (a DATE, b NUMBER(10,2), c VARCHAR2(20), d LONG, e BLOB)");
  Error error;
  // The table has no rows and Step is not called: names and types come from Prepare alone. The
  // alias First comes back as first, while the computed column 1 + 1 has no declared type and
  // gives the empty string.
  auto s = db_->Prepare("SELECT a AS First, b, c, d, e, 1 + 1 FROM t", &error);
  ASSERT_TRUE(s) << error.text;
  ASSERT_EQ(s->ColumnCount(), 6);
  EXPECT_EQ(s->ColumnName(0), "first");
  EXPECT_EQ(s->ColumnDeclType(0), "DATE");
  EXPECT_EQ(s->ColumnDeclType(1), "NUMBER(10,2)");
  EXPECT_EQ(s->ColumnDeclType(2), "VARCHAR2(20)");
  EXPECT_EQ(s->ColumnDeclType(3), "LONG");
  EXPECT_EQ(s->ColumnDeclType(4), "BLOB");
  EXPECT_EQ(s->ColumnDeclType(5), "");
}

TEST_F(DatabaseTest, ColumnAffinitiesFitTheOracleTypes) {
  SKIP_ON_SERVER();  // a number stored into a DATE column is the file's own
  MustExecute(*db_, "CREATE TABLE t (d DATE, n NUMBER(10,2), c VARCHAR2(20), l LONG)");
  MustExecute(*db_, "INSERT INTO t VALUES (2451545.0, '12', 34, 56)");
  auto rows = Rows(*db_, "SELECT d, n, c, l FROM t");
  ASSERT_EQ(rows.size(), 1u);
  // 2451545.0 has no fraction, so a column that turned whole reals into integers would fail here.
  EXPECT_TRUE(rows[0][0].IsReal()) << "a date at noon stays a real";
  EXPECT_TRUE(rows[0][1].IsInt());
  EXPECT_EQ(Show(rows[0][2]), "'34'");
  EXPECT_EQ(Show(rows[0][3]), "'56'");
}

TEST_F(DatabaseTest, EmptyTextIsNullBoundWrittenAndFetched) {
  MustExecute(*db_, "CREATE TABLE t (a VARCHAR2(10), b VARCHAR2(10))");
  Error error;
  auto insert = db_->Prepare("INSERT INTO t (a, b) VALUES (:a, '')", &error);
  ASSERT_TRUE(insert) << error.text;
  insert->Bind(1, Cell::Text(""));
  insert->Step(&error);
  ASSERT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM t WHERE a IS NULL AND b IS NULL")), "1");
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM t WHERE a = ''")), "0");
  EXPECT_TRUE(Cell::Text("").IsNull());
  EXPECT_TRUE(Value(*db_, "SELECT substr('abc', 1, 0) FROM dual").IsNull());
}

TEST_F(DatabaseTest, SingleRowSelectReportsNoDataAndTooManyRows) {
  MustExecute(*db_, "INSERT INTO ksdmb (ksdm, ksmc) VALUES ('01', 'a')");
  MustExecute(*db_, "INSERT INTO ksdmb (ksdm, ksmc) VALUES ('02', 'a')");
  struct Case {
    const char* where;
    int code;
  } cases[] = {{"ksdm = '01'", 0}, {"ksdm = '09'", 1403}, {"ksmc = 'a'", 1422}};
  for (const Case& c : cases) {
    Error error;
    auto s = db_->Prepare(std::string("SELECT ksdm INTO :ls_ksdm FROM ksdmb WHERE ") + c.where, &error);
    ASSERT_TRUE(s) << error.text;
    EXPECT_EQ(s->IntoTargets(), std::vector<std::string>{"ls_ksdm"});
    EXPECT_EQ(s->ParameterCount(), 0);
    // A marker to show that the row is overwritten on success alone: codes 1403 (no row for '09')
    // and 1422 (two rows with ksmc 'a') must leave it as it was.
    std::vector<Cell> row = {Cell::Text("kept")};
    Error result = s->StepSingleRow(&row);
    EXPECT_EQ(result.code, c.code) << c.where << ": " << result.text;
    EXPECT_EQ(Show(row[0]), c.code == 0 ? "'01'" : "'kept'") << c.where;
  }
}

// A closing semicolon is accepted, but a second statement after it, or text holding nothing but a
// comment, is refused with 900.
TEST_F(DatabaseTest, OneStatementAtATime) {
  EXPECT_EQ(Failure(*db_, "SELECT 1 FROM dual; SELECT 2 FROM dual").code, 900);
  EXPECT_EQ(Failure(*db_, "  -- nothing\n").code, 900);
  EXPECT_TRUE(Failure(*db_, "SELECT 1 FROM dual;").ok());
}

TEST_F(DatabaseTest, InMemoryDatabasesArePrivate) {
  SKIP_ON_SERVER();
  auto a = testing::OpenOrFail(":memory:");
  auto b = testing::OpenOrFail(":memory:");
  MustExecute(*a, "CREATE TABLE only_a (x NUMBER)");
  EXPECT_EQ(Failure(*b, "SELECT x FROM only_a").code, 942);
}

}  // namespace
}  // namespace sqldb

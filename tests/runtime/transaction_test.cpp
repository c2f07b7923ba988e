/*
 * Runs SQL through Transaction and Cursor against a real database and checks both the values that
 * reach the targets and the outcome each call leaves on its transaction. A call answers 0 for
 * success, 100 for no row and -1 for an error, and sqlcode, sqldbcode, sqlnrows and sqlerrtext
 * keep the details until a later call replaces them. A call whose inputs or targets do not fit its
 * statement throws instead. The later tests set several sessions side by side to show what each
 * one sees of the others' work, and when cursors and borrowed sessions end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/runtime_error.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"
#include "tests/runtime/test_values.h"
#include "tests/support/test_database.h"

namespace rt {
namespace {

using testing::Dec;
using testing::Moment;

// A database of its own for each test (a file, or a database on the test
// server), with one small table: three rows, one of them with nulls.
class TransactionTest : public ::testing::Test {
 protected:
  // The table is made through a separate session, which closes when SetUp returns. The tests
  // themselves work through sqlca_.
  void SetUp() override {
    sqldb::Error error;
    std::unique_ptr<sqldb::Database> db = sqldb::Database::Open(database_.location(), true, &error);
    ASSERT_NE(db, nullptr) << error.text;
    error = db->ExecuteScript(
        "CREATE TABLE jl (jlxh NUMBER(10) PRIMARY KEY, mc VARCHAR2(20), rq DATE, df NUMBER(5,1));"
        "INSERT INTO jl VALUES (1, '跌倒', TO_DATE('2024-03-05 21:07:09', 'yyyy-mm-dd hh24:mi:ss'), 90.5);"
        "INSERT INTO jl VALUES (2, '压疮', TO_DATE('2024-03-06', 'yyyy-mm-dd'), 91);"
        "INSERT INTO jl VALUES (3, NULL, NULL, NULL);");
    ASSERT_TRUE(error.ok()) << error.text;
    // Without this commit the rows would be invisible to sqlca_, which is a session of its own.
    ASSERT_TRUE(db->Commit().ok());
    sqlca_.SetDatabase(database_.location());
    ASSERT_EQ(sqlca_.Connect(), 0) << sqlca_.sqlerrtext();
  }

  // Faults and the server time are set on the Database class, not on one connection, so they would
  // carry over into the next test if they were not cleared here.
  void TearDown() override {
    sqldb::Database::ClearFaults();
    sqldb::Database::SetServerTime(std::nullopt);
    // Some tests may end with the session already closed, and a second Disconnect answers -1.
    if (sqlca_.IsConnected()) sqlca_.Disconnect();
  }

  // The number of rows of jl that `session` sees with jlxh = n.
  long RowsWith(Transaction& session, int n) {
    Value count = Value::Null(Type::Long);
    // A count gives one row even when nothing matches, so the target is set to 0 and not left
    // null. The query replaces the session's sqlcode and sqlnrows, so check those before calling
    // this.
    session.SelectInto("SELECT count(*) FROM jl WHERE jlxh = :n", {Value(n)}, {count});
    return count.AsInt();
  }

  // Declared before sqlca_ and therefore destroyed after it: the database outlives the session
  // that uses it.
  testsupport::FreshDatabase database_{"kestrova-values-"};
  Transaction sqlca_;
};

TEST_F(TransactionTest, SelectIntoConvertsEachColumnToItsTarget) {
  Value mc = Value::Null(Type::String);
  Value rq = Value::Null(Type::DateTime);
  Value df = Value::Null(Type::Decimal);
  Value day = Value::Null(Type::Date);
  // The type each target has beforehand decides the conversion. The column rq is read twice, once
  // with its time into a DateTime and once as a bare day into a Date.
  EXPECT_EQ(sqlca_.SelectInto("SELECT mc, rq, df, rq FROM jl WHERE jlxh = :al_jlxh", {Value(1)},
                              {mc, rq, df, day}),
            0)
      << sqlca_.sqlerrtext();
  EXPECT_EQ(sqlca_.sqlnrows(), 1);
  EXPECT_EQ(mc, Value("跌倒"));
  EXPECT_EQ(rq, Moment(2024, 3, 5, 21, 7, 9));
  EXPECT_EQ(df, Dec("90.5"));
  EXPECT_EQ(day, testing::Day(2024, 3, 5));
}

TEST_F(TransactionTest, SelectIntoOutcomesAndWhatTheyLeaveInTheTargets) {
  struct Case {
    const char* name;
    const char* sql;
    long sqlcode;
    long sqldbcode;
    Value expected;  // the target afterwards; it starts as 'before'
  };
  const Case cases[] = {
      {"one row", "SELECT mc FROM jl WHERE jlxh = 2", 0, 0, Value("压疮")},
      {"null column", "SELECT mc FROM jl WHERE jlxh = 3", 0, 0, Value::Null(Type::String)},
      {"no row", "SELECT mc FROM jl WHERE jlxh = 99", 100, sqldb::code::kNoDataFound,
       Value("before")},
      {"database error", "SELECT nosuch FROM jl WHERE jlxh = 1", -1,
       sqldb::code::kInvalidIdentifier, Value("before")},
      {"unknown table", "SELECT mc FROM nosuch", -1, sqldb::code::kNoSuchTable, Value("before")},
      // Several rows: an error, and the targets take the first.
      {"two rows", "SELECT mc FROM jl WHERE jlxh < 3 ORDER BY jlxh", -1,
       sqldb::code::kTooManyRows, Value("跌倒")},
  };
  for (const Case& c : cases) {
    // A new target for each case, so that 'before' afterwards proves that this call did not write
    // to it.
    Value target("before");
    EXPECT_EQ(sqlca_.SelectInto(c.sql, {}, {target}), c.sqlcode) << c.name;
    EXPECT_EQ(sqlca_.sqldbcode(), c.sqldbcode) << c.name;
    // Finding no row also leaves a text, although 100 is not a database error.
    EXPECT_EQ(sqlca_.sqlerrtext().empty(), c.sqlcode == 0) << c.name;
    EXPECT_EQ(target, c.expected) << c.name;
  }
}

TEST_F(TransactionTest, AFailedStatementLeavesEveryTargetUnchanged) {
  // The fault is chosen by a part of the statement's text and strikes once, so the first
  // SelectInto below fails and the second, with the same text, runs.
  sqldb::Database::AddFault({.match = "FROM jl WHERE jlxh = 1", .count = 1});
  Value mc("before");
  Value df = Dec("7");
  EXPECT_EQ(sqlca_.SelectInto("SELECT mc, df FROM jl WHERE jlxh = 1", {}, {mc, df}), -1);
  EXPECT_EQ(mc, Value("before"));
  EXPECT_EQ(df, Dec("7"));
  // The fault is used up: the same cached statement now runs.
  EXPECT_EQ(sqlca_.SelectInto("SELECT mc, df FROM jl WHERE jlxh = 1", {}, {mc, df}), 0);
  EXPECT_EQ(df, Dec("90.5"));
}

TEST_F(TransactionTest, AnIntoClauseInTheTextNamesTheTargets) {
  Value count = Value::Integer(0);
  // The variable after INTO is not an input: only :ls_mc takes a value. The count arrives as an
  // Integer because the target was one.
  EXPECT_EQ(sqlca_.SelectInto("SELECT NVL ( COUNT ( *) , 0 ) INTO :li_num FROM jl WHERE mc = :ls_mc",
                              {Value("压疮")}, {count}),
            0)
      << sqlca_.sqlerrtext();
  EXPECT_EQ(count, Value::Integer(1));
}

TEST_F(TransactionTest, HostVariablesBindInOrderOfAppearanceOrByName) {
  // The name :a appears twice. Values given in order need one for each appearance, three in all,
  // while values given by name need one for each name.
  const char* sql = "SELECT count(*) FROM jl WHERE jlxh = :a OR jlxh = :b OR jlxh + 1 = :a";
  Value count = Value::Null(Type::Long);
  EXPECT_EQ(sqlca_.SelectInto(sql, {Value(1), Value(3), Value(1)}, {count}), 0);
  // Rows 1 and 3 match; the last condition asks for jlxh = 0, which no row has.
  EXPECT_EQ(count, Value::Long(2));
  // Names match without regard to case, and the leading colon may be left out. With both values 1,
  // only row 1 matches.
  EXPECT_EQ(sqlca_.SelectInto(sql, SqlInputs::ByName({{"B", Value(1)}, {":a", Value(1)}}), {count}),
            0);
  EXPECT_EQ(count, Value::Long(1));
  // Text in literals and comments holds no host variable.
  EXPECT_EQ(sqlca_.SelectInto("SELECT count(*) /* :x */ FROM jl WHERE mc <> ':y' AND jlxh = ?",
                              {Value(2)}, {count}),
            0)
      << sqlca_.sqlerrtext();
  EXPECT_EQ(count, Value::Long(1));
}

TEST_F(TransactionTest, RefusesACallThatDoesNotMatchItsStatement) {
  const char* sql = "SELECT mc FROM jl WHERE jlxh = :a OR jlxh = :a";
  Value mc;
  // True only for a RuntimeError of the kind SqlRefused. A call that merely answers -1 counts as
  // not refused.
  auto refused = [](auto&& call) {
    try {
      call();
    } catch (const RuntimeError& e) {
      return e.kind() == ErrorKind::SqlRefused;
    }
    return false;
  };
  // One value for two appearances is too few.
  EXPECT_TRUE(refused([&] { sqlca_.SelectInto(sql, {Value(1)}, {mc}); }));
  // The count is right, but both values belong to :a and they differ. The same value twice is
  // accepted, as the last call of this test shows.
  EXPECT_TRUE(refused([&] { sqlca_.SelectInto(sql, {Value(1), Value(2)}, {mc}); }));
  EXPECT_TRUE(refused([&] { sqlca_.SelectInto(sql, SqlInputs::ByName({}), {mc}); }));
  // A name that the statement does not contain is refused, even when the others are complete.
  EXPECT_TRUE(refused([&] {
    sqlca_.SelectInto(sql, SqlInputs::ByName({{"a", Value(1)}, {"z", Value(1)}}), {mc});
  }));
  // Two columns need two targets.
  EXPECT_TRUE(refused([&] { sqlca_.SelectInto("SELECT mc, df FROM jl", {}, {mc}); }));
  // The refused calls left the cached statement usable.
  EXPECT_EQ(sqlca_.SelectInto(sql, {Value(1), Value(1)}, {mc}), 0);
  EXPECT_EQ(mc, Value("跌倒"));
}

TEST_F(TransactionTest, ExecuteReportsRowsAndNoRow) {
  struct Case {
    const char* name;
    const char* sql;
    std::vector<Value> inputs;
    long sqlcode;
    long rows;
  };
  // The cases run in this order on one session and build on each other: the last one deletes the
  // row that the first inserted, and would answer 100 without it.
  const Case cases[] = {
      {"insert", "INSERT INTO jl (jlxh, mc) VALUES (:n, :mc)", {Value(4), Value("新")}, 0, 1},
      {"update", "UPDATE jl SET df = df + 1 WHERE jlxh < :n", {Value(3)}, 0, 2},
      {"update of no row", "UPDATE jl SET df = 1 WHERE jlxh = :n", {Value(99)}, 100, 0},
      {"delete of no row", "DELETE FROM jl WHERE jlxh = :n", {Value(99)}, 100, 0},
      {"insert that selects nothing", "INSERT INTO jl SELECT * FROM jl WHERE jlxh = :n",
       {Value(99)}, 100, 0},
      {"unique key", "INSERT INTO jl (jlxh) VALUES (:n)", {Value(1)}, -1, 0},
      {"delete", "DELETE FROM jl WHERE jlxh = :n", {Value(4)}, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sqlca_.Execute(c.sql, SqlInputs(c.inputs)), c.sqlcode) << c.name << ": "
                                                                     << sqlca_.sqlerrtext();
    EXPECT_EQ(sqlca_.sqlnrows(), c.rows) << c.name;
  }
  Value df;
  sqlca_.SelectInto("SELECT df FROM jl WHERE jlxh = 1", {}, {df});
  // The update raised 90.5 by 1. The unique key error that came after it did not undo the
  // session's earlier work.
  EXPECT_EQ(df, Value(91.5));
}

// The empty text reaches the database as a null, as in Oracle. A comparison with null is not true
// for any row, so mc = :mc finds nothing, not even the row that was just emptied.
TEST_F(TransactionTest, AnEmptyTextIsStoredAsNull) {
  ASSERT_EQ(sqlca_.Execute("UPDATE jl SET mc = :mc WHERE jlxh = 1", {Value("")}), 0);
  Value count;
  sqlca_.SelectInto("SELECT count(*) FROM jl WHERE mc IS NULL", {}, {count});
  // Row 1, just updated, and row 3, which was null from the start.
  EXPECT_EQ(count, Value(2));
  // A statement that looks for the empty text finds no row.
  EXPECT_EQ(sqlca_.Execute("UPDATE jl SET df = 0 WHERE mc = :mc", {Value("")}), 100);
}

TEST_F(TransactionTest, ACursorFetchesEveryRowThenAnswers100) {
  Cursor c1 = sqlca_.DeclareCursor("SELECT jlxh, mc FROM jl WHERE jlxh >= :n ORDER BY jlxh");
  ASSERT_EQ(c1.Open({Value(2)}), 0);
  Value jlxh = Value::Long(0);
  Value mc = Value::Null(Type::String);
  std::vector<Value> seen;
  while (c1.Fetch({jlxh, mc}) == 0) seen.push_back(jlxh);
  // The loop would also stop at an error. Only the code on the transaction tells the end of the
  // rows from a failure.
  EXPECT_EQ(sqlca_.sqlcode(), 100);
  EXPECT_EQ(seen, (std::vector<Value>{Value::Long(2), Value::Long(3)}));
  // The last FETCH left the targets as the last row set them.
  EXPECT_EQ(jlxh, Value::Long(3));
  EXPECT_EQ(mc, Value::Null(Type::String));
  EXPECT_EQ(c1.Fetch({jlxh, mc}), 100);
  EXPECT_EQ(c1.Close(), 0);
  // Opened again, it starts afresh with new values.
  ASSERT_EQ(c1.Open({Value(3)}), 0);
  EXPECT_EQ(c1.Fetch({jlxh, mc}), 0);
  EXPECT_EQ(jlxh, Value::Long(3));
}

TEST_F(TransactionTest, AFailedOpenShowsInTheNextFetch) {
  Value n;
  Cursor bad = sqlca_.DeclareCursor("SELECT nosuch FROM jl");
  EXPECT_EQ(bad.Open(), -1);
  // The cursor never opened, so Fetch fails too and the database's code for the cause can still be
  // read after it.
  EXPECT_EQ(bad.Fetch({n}), -1);
  EXPECT_EQ(sqlca_.sqldbcode(), sqldb::code::kInvalidIdentifier);
  Cursor never = sqlca_.DeclareCursor("SELECT jlxh FROM jl");
  // A cursor that was never opened answers -1 and not 100, so a loop cannot take it for an empty
  // result.
  EXPECT_EQ(never.Fetch({n}), -1);
  EXPECT_EQ(never.Close(), -1);
  // A fault when the rows are read ends the loop with a negative code.
  sqldb::Database::AddFault({.match = "SELECT jlxh FROM jl", .count = 1});
  // Open succeeds although the fault is waiting: it strikes when the first row is read. The second
  // Fetch still answers -1, although the fault is used up by then.
  ASSERT_EQ(never.Open(), 0);
  EXPECT_EQ(never.Fetch({n}), -1);
  EXPECT_EQ(never.Fetch({n}), -1);
  EXPECT_TRUE(n.IsNull());
}

TEST_F(TransactionTest, TwoTransactionObjectsCommitAndRollBackOnlyTheirOwnWork) {
  Transaction sqlca2;
  sqlca2.SetDatabase(database_.location());
  ASSERT_EQ(sqlca2.Connect(), 0) << sqlca2.sqlerrtext();

  // sqlca2 commits a use count while sqlca holds an open read.
  Cursor open_read = sqlca_.DeclareCursor("SELECT jlxh FROM jl ORDER BY jlxh");
  ASSERT_EQ(open_read.Open(), 0);
  Value jlxh;
  // One row is read and more remain, so the read is still under way when sqlca2 writes and
  // commits.
  ASSERT_EQ(open_read.Fetch({jlxh}), 0);
  ASSERT_EQ(sqlca2.Execute("UPDATE jl SET df = 1 WHERE jlxh = 3"), 0) << sqlca2.sqlerrtext();
  ASSERT_EQ(sqlca2.Commit(), 0) << sqlca2.sqlerrtext();
  EXPECT_EQ(open_read.Fetch({jlxh}), 0) << "the open read survives the other session's commit";
  open_read.Close();

  // A save pending on sqlca is invisible to sqlca2, and sqlca's rollback
  // undoes it and nothing of what sqlca2 committed.
  ASSERT_EQ(sqlca_.Execute("INSERT INTO jl (jlxh, mc) VALUES (10, '保存')"), 0);
  // A session sees its own work before the commit.
  EXPECT_EQ(RowsWith(sqlca_, 10), 1);
  EXPECT_EQ(RowsWith(sqlca2, 10), 0) << "uncommitted work is visible to the other session";
  ASSERT_EQ(sqlca_.Rollback(), 0);
  EXPECT_EQ(RowsWith(sqlca_, 10), 0);
  Value df;
  sqlca_.SelectInto("SELECT df FROM jl WHERE jlxh = 3", {}, {df});
  // The value that sqlca2 committed, which was null before.
  EXPECT_EQ(df, Value(1));

  // A commit on sqlca publishes its work to sqlca2.
  ASSERT_EQ(sqlca_.Execute("INSERT INTO jl (jlxh) VALUES (11)"), 0);
  ASSERT_EQ(sqlca_.Commit(), 0);
  EXPECT_EQ(RowsWith(sqlca2, 11), 1);
}

TEST_F(TransactionTest, ASessionThatEndsRollsBackWhatItDidNotCommit) {
  ASSERT_EQ(sqlca_.Execute("INSERT INTO jl (jlxh) VALUES (20)"), 0);
  Cursor c = sqlca_.DeclareCursor("SELECT jlxh FROM jl");
  ASSERT_EQ(c.Open(), 0);
  // Succeeds with a cursor open and an insert pending; the cursor ends and the insert is undone.
  EXPECT_EQ(sqlca_.Disconnect(), 0);
  Value n;
  EXPECT_EQ(c.Fetch({n}), -1) << "a cursor does not outlive its session";
  // A statement without a session answers -1 and does not throw.
  EXPECT_EQ(sqlca_.Execute("DELETE FROM jl"), -1);
  EXPECT_EQ(sqlca_.sqldbcode(), sqldb::code::kNotConnected);
  EXPECT_EQ(sqlca_.Disconnect(), -1);
  ASSERT_EQ(sqlca_.Connect(), 0);
  // Connecting twice is an error, but the session opened just before stays in use, as the next
  // query shows.
  EXPECT_EQ(sqlca_.Connect(), -1);
  EXPECT_EQ(RowsWith(sqlca_, 20), 0);
}

// A borrower runs on its lender's session with results of its own: it
// opens no connection, ends none of the lender's work, and its statements
// and cursors go when the lender's session ends.
TEST_F(TransactionTest, ABorrowerRunsOnItsLendersSessionWithResultsOfItsOwn) {
  Transaction sqlca2;
  sqlca2.SetDatabase(database_.location());
  Transaction look_ups;
  // Sharing is arranged while neither is connected. The borrower still needs a Connect of its own,
  // which works only once the lender has connected.
  look_ups.ShareSessionOf(sqlca2);
  EXPECT_EQ(look_ups.Connect(), -1) << "a borrower connects without its lender";
  ASSERT_EQ(sqlca2.Connect(), 0) << sqlca2.sqlerrtext();
  ASSERT_EQ(look_ups.Connect(), 0) << look_ups.sqlerrtext();
  EXPECT_EQ(look_ups.Session(), sqlca2.Session());
  // The roles cannot be turned round: sqlca2 is connected and already lends to look_ups.
  EXPECT_THROW(sqlca2.ShareSessionOf(look_ups), RuntimeError);

  // sqlca's pending work stays unseen, what it commits is seen; the
  // borrower's outcome leaves the lender's as it was.
  ASSERT_EQ(sqlca_.Execute("INSERT INTO jl (jlxh) VALUES (30)"), 0);
  EXPECT_EQ(RowsWith(look_ups, 30), 0);
  ASSERT_EQ(sqlca_.Commit(), 0);
  EXPECT_EQ(RowsWith(look_ups, 30), 1);
  // Left uncommitted on purpose: the borrower's Disconnect below must neither commit it nor roll
  // it back.
  ASSERT_EQ(sqlca2.Execute("UPDATE jl SET df = 2 WHERE jlxh = 3"), 0);
  Value none;
  EXPECT_EQ(look_ups.SelectInto("SELECT mc FROM jl WHERE jlxh = 99", {}, {none}), 100);
  EXPECT_EQ(sqlca2.sqlcode(), 0);
  EXPECT_EQ(sqlca2.sqlnrows(), 1);

  // The borrower's Disconnect leaves the lender's transaction pending.
  Cursor read = look_ups.DeclareCursor("SELECT jlxh FROM jl ORDER BY jlxh");
  ASSERT_EQ(read.Open(), 0);
  EXPECT_EQ(look_ups.Disconnect(), 0);
  ASSERT_EQ(sqlca2.Commit(), 0);
  Value df;
  ASSERT_EQ(sqlca_.SelectInto("SELECT df FROM jl WHERE jlxh = 3", {}, {df}), 0);
  // Read through sqlca_, a different session, so the 2 was really committed. Had the borrower's
  // Disconnect rolled it back, df would still be null.
  EXPECT_EQ(df, Value(2));

  // The lender's end takes the borrower's statements with it.
  ASSERT_EQ(look_ups.Connect(), 0);
  // The same cursor opens again after its transaction has disconnected and connected anew.
  ASSERT_EQ(read.Open(), 0);
  EXPECT_EQ(RowsWith(look_ups, 30), 1);
  ASSERT_EQ(sqlca2.Disconnect(), 0);
  Value jlxh;
  EXPECT_EQ(read.Fetch({jlxh}), -1);
  EXPECT_FALSE(look_ups.IsConnected());
  EXPECT_EQ(look_ups.Execute("DELETE FROM jl"), -1);
  EXPECT_EQ(look_ups.sqldbcode(), sqldb::code::kNotConnected);
}

TEST_F(TransactionTest, ConnectRefusesAMissingDatabase) {
  Transaction other;
  const std::string missing = database_.missing_location();
  other.SetDatabase(missing);
  EXPECT_EQ(other.Connect(), -1);
  EXPECT_FALSE(other.IsConnected());
  EXPECT_FALSE(other.sqlerrtext().empty());
  // Only a database kept in a file leaves something to look for on disk.
  if (!database_.on_server()) {
    EXPECT_FALSE(std::filesystem::exists(missing)) << "the connect made the file";
  }
}

TEST_F(TransactionTest, ServerTimeArithmeticLandsOnTheMinute) {
  const Value start = Moment(2024, 3, 5, 9, 30);
  // The server's clock is fixed at 9:30, so that the sum can be compared exactly.
  sqldb::Database::SetServerTime(start.AsDateTime().ToJulian());
  Value limit = Value::Null(Type::DateTime);
  // Adding a number to a date adds days, and 15 / (24 * 60) of a day is 15 minutes. Whole-number
  // division would make it 0 and leave the limit at 9:30.
  ASSERT_EQ(sqlca_.SelectInto("SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual", {}, {limit}), 0)
      << sqlca_.sqlerrtext();
  EXPECT_EQ(limit, Moment(2024, 3, 5, 9, 45));
  // A bound date-time equal to the limit is not later than it.
  Value later = Value::Null(Type::Long);
  ASSERT_EQ(sqlca_.SelectInto("SELECT count(*) FROM dual WHERE :d > sysdate + ( 15 / ( 24 *60 ) )",
                              {limit}, {later}),
            0);
  // The fraction of a day has no exact binary form. If the bound value and the computed one were
  // rounded differently, equal times could compare as later and the count would be 1.
  EXPECT_EQ(later, Value(0));
}

}  // namespace
}  // namespace rt

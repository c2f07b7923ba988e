// Oracle's transactions over two sessions on one database, and sequences that a
// rollback does not undo.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;

// Each test starts with one committed row, whose sycs is NULL, and a sequence that begins at 1001.
// Work done on one session is checked through the other, which sees only what has been committed.
class TransactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlca_ = database_.Open();
    sqlca2_ = database_.Open();
    ASSERT_TRUE(sqlca_ && sqlca2_);
    // The order matters: DDL commits pending work, so the closing CREATE SEQUENCE also publishes
    // the inserted row to the second session.
    ASSERT_TRUE(sqlca_->ExecuteScript("CREATE TABLE gydmb (dmlb VARCHAR2(20), dmmc VARCHAR2(50), sycs NUMBER(10));"
                                      "INSERT INTO gydmb VALUES ('QXXZ', 'a', NULL);"
                                      "CREATE SEQUENCE SEQ_HL_vomrak START WITH 1001;")
                    .ok());
  }
  // The answer depends on the session asked: its own pending rows count, those of the other
  // session do not.
  std::string Count(Database& db) { return Show(Value(db, "SELECT count(*) FROM gydmb")); }

  // Declared first and so destroyed last, after both sessions have closed.
  testing::TestDatabase database_;
  std::unique_ptr<Database> sqlca_;
  std::unique_ptr<Database> sqlca2_;
};

TEST_F(TransactionsTest, ReadsBeginNoTransaction) {
  EXPECT_EQ(Count(*sqlca_), "1");
  EXPECT_FALSE(sqlca_->InTransaction());
}

TEST_F(TransactionsTest, AWriteBeginsATransactionThatOnlyCommitPublishes) {
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  EXPECT_TRUE(sqlca_->InTransaction());
  EXPECT_EQ(Count(*sqlca_), "2");
  EXPECT_EQ(Count(*sqlca2_), "1") << "uncommitted work is invisible to the other session";
  ASSERT_TRUE(sqlca_->Commit().ok());
  EXPECT_FALSE(sqlca_->InTransaction());
  EXPECT_EQ(Count(*sqlca2_), "2");
}

TEST_F(TransactionsTest, RollbackDiscardsEverySinceTheLastCommit) {
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  MustExecute(*sqlca_, "COMMIT");
  MustExecute(*sqlca_, "DELETE FROM gydmb WHERE dmmc = 'a'");
  MustExecute(*sqlca_, "UPDATE gydmb SET sycs = 5");
  ASSERT_TRUE(sqlca_->Rollback().ok());
  EXPECT_EQ(Count(*sqlca_), "2");
  // The row count alone would not show whether the UPDATE was undone; both rows having NULL in
  // sycs again does.
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT count(*) FROM gydmb WHERE sycs IS NULL")), "2");
}

TEST_F(TransactionsTest, TransactionStatementsInEveryWording) {
  // The cases build on one another, starting from one row: the two commits raise the count to 2
  // and then 3, and the two rollbacks leave it at 3. Reordering them changes the expected counts.
  struct Case {
    const char* end;
    const char* count_after;
  } cases[] = {{"COMMIT", "2"}, {"commit work", "3"}, {"ROLLBACK", "3"}, {"Rollback Work;", "3"}};
  for (const Case& c : cases) {
    MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('X', 'x', NULL)");
    MustExecute(*sqlca_, c.end);
    EXPECT_FALSE(sqlca_->InTransaction()) << c.end;
    // Asked of the second session, so an insert that was merely left pending would not be counted.
    EXPECT_EQ(Count(*sqlca2_), c.count_after) << c.end;
  }
}

TEST_F(TransactionsTest, CommitAndRollbackWithoutATransactionSucceed) {
  EXPECT_TRUE(sqlca_->Commit().ok());
  EXPECT_TRUE(sqlca_->Rollback().ok());
  EXPECT_TRUE(sqlca_->Execute("ROLLBACK WORK").ok());
}

TEST_F(TransactionsTest, UseCountOnTheSecondSessionWhileTheFirstHasAnOpenCursor) {
  Error error;
  // Prepare only readies the cursor. Its run starts at the first Step, after the second row is
  // committed, so it returns two rows.
  auto cursor = sqlca_->Prepare("SELECT dmmc FROM gydmb", &error);
  ASSERT_TRUE(cursor) << error.text;
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  // Ends the first session's transaction. On a file, an open one would make the second session's
  // UPDATE report busy.
  MustExecute(*sqlca_, "COMMIT");
  ASSERT_TRUE(cursor->Step(&error)) << error.text;
  auto update = sqlca2_->Prepare("UPDATE gydmb SET sycs = NVL(sycs, 0) + 1 WHERE dmlb = :col AND dmmc = :msg", &error);
  ASSERT_TRUE(update) << error.text;
  update->Bind(1, Cell::Text("QXXZ"));
  update->Bind(2, Cell::Text("a"));
  // An UPDATE returns no rows, so Step is false even when it succeeds; the error has to be checked
  // separately.
  EXPECT_FALSE(update->Step(&error));
  ASSERT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(update->Changes(), 1);
  ASSERT_TRUE(sqlca2_->Commit().ok());
  // The cursor stays usable after the other session's commit: this is its second row, and the Step
  // after it finds the end without an error.
  EXPECT_TRUE(cursor->Step(&error)) << error.text;
  EXPECT_FALSE(cursor->Step(&error));
  EXPECT_TRUE(error.ok()) << error.text;
  // NVL turns the NULL into 0 before adding, so the first use gives 1.
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT sycs FROM gydmb WHERE dmmc = 'a'")), "1");
}

TEST_F(TransactionsTest, EmptyTextMatchesNoRowAndTheCommitStillSucceeds) {
  Error error;
  auto update = sqlca2_->Prepare("UPDATE gydmb SET sycs = NVL(sycs, 0) + 1 WHERE dmlb = :col AND dmmc = :msg", &error);
  ASSERT_TRUE(update) << error.text;
  update->Bind(1, Cell::Text("QXXZ"));
  update->Bind(2, Cell::Text(""));
  update->Step(&error);
  ASSERT_TRUE(error.ok()) << error.text;
  // Meeting no row is not an error. Only Changes() tells the caller that nothing was updated.
  EXPECT_EQ(update->Changes(), 0);
  EXPECT_TRUE(sqlca2_->Commit().ok());
}

TEST_F(TransactionsTest, SequenceNumbersSurviveARollbackAndOpenNoWork) {
  int64_t first = Value(*sqlca_, "SELECT SEQ_HL_vomrak.NEXTVAL FROM dual").AsInt();
  EXPECT_EQ(first, 1001);
  EXPECT_FALSE(sqlca_->InTransaction()) << "drawing a number leaves nothing pending";

  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  // Drawn inside a transaction that is then rolled back. The name is written in another letter
  // case and still finds the same sequence.
  int64_t second = Value(*sqlca_, "SELECT seq_hl_VOMRAK.nextval FROM dual").AsInt();
  ASSERT_TRUE(sqlca_->Rollback().ok());
  EXPECT_EQ(Count(*sqlca_), "1");

  int64_t third = Value(*sqlca2_, "SELECT SEQ_HL_vomrak.NEXTVAL FROM dual").AsInt();
  // Asks only for rising numbers, so gaps between draws are allowed.
  EXPECT_GT(second, first);
  EXPECT_GT(third, second) << "a rolled-back draw is not handed out again";
  // CURRVAL belongs to the session: it is still this session's own last draw, although the other
  // session has drawn a later number and the rollback came in between.
  EXPECT_EQ(Value(*sqlca_, "SELECT SEQ_HL_vomrak.CURRVAL FROM dual").AsInt(), second);
}

TEST_F(TransactionsTest, SequenceDrawnInsideAnInsertIsKeptAfterRollback) {
  // DDL commits by itself, so the rollback below removes the row but not the table.
  MustExecute(*sqlca_, "CREATE TABLE r (jlxh NUMBER(10))");
  MustExecute(*sqlca_, "INSERT INTO r VALUES (SEQ_HL_vomrak.NEXTVAL)");
  ASSERT_TRUE(sqlca_->Rollback().ok());
  MustExecute(*sqlca_, "INSERT INTO r VALUES (SEQ_HL_vomrak.NEXTVAL)");
  ASSERT_TRUE(sqlca_->Commit().ok());
  // The rolled-back insert used up 1001, so the row that was kept has 1002.
  EXPECT_EQ(Show(Value(*sqlca2_, "SELECT jlxh FROM r")), "1002");
}

TEST_F(TransactionsTest, SequenceOptions) {
  // Counts downwards from its maximum: 10 first, then 10 - 5 = 5.
  MustExecute(*sqlca_, "CREATE SEQUENCE down START WITH 10 INCREMENT BY -5 MAXVALUE 10 NOCACHE NOCYCLE");
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT down.NEXTVAL FROM dual")), "10");
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT down.NEXTVAL, down.CURRVAL FROM dual")), "5");
  MustExecute(*sqlca_, "DROP SEQUENCE down");
  // ORA-02289: the sequence does not exist.
  EXPECT_EQ(testing::Failure(*sqlca_, "SELECT down.NEXTVAL FROM dual").code, 2289);
}

TEST_F(TransactionsTest, DdlCommitsThePendingWork) {
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  MustExecute(*sqlca_, "CREATE TABLE other (a NUMBER)");
  EXPECT_FALSE(sqlca_->InTransaction());
  // The second session sees the new row although the test never called Commit.
  EXPECT_EQ(Count(*sqlca2_), "2");
}

TEST_F(TransactionsTest, SelectForUpdateBeginsATransaction) {
  Error error;
  auto s = sqlca_->Prepare("SELECT dmmc FROM gydmb WHERE dmlb = :d FOR UPDATE", &error);
  ASSERT_TRUE(s) << error.text;
  s->Bind(1, Cell::Text("QXXZ"));
  // The transaction is looked for after the first Step, once the query has run; a plain SELECT
  // would have begun none.
  EXPECT_TRUE(s->Step(&error)) << error.text;
  EXPECT_TRUE(sqlca_->InTransaction());
}

TEST_F(TransactionsTest, AWriteWhileTheOtherSessionHoldsItsTransactionReportsBusy) {
  SKIP_ON_SERVER();  // the file is locked whole; the server locks rows
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  Error error = sqlca2_->Execute("UPDATE gydmb SET sycs = 1");
  // ORA-00054, resource busy. The refused write leaves no transaction on the second session, so
  // the same UPDATE can simply be run again once the first has committed.
  EXPECT_EQ(error.code, 54) << error.text;
  EXPECT_FALSE(sqlca2_->InTransaction());
  EXPECT_EQ(Count(*sqlca2_), "1") << "reads go on while the other session writes";
  ASSERT_TRUE(sqlca_->Commit().ok());
  EXPECT_TRUE(sqlca2_->Execute("UPDATE gydmb SET sycs = 1").ok());
}

TEST_F(TransactionsTest, ClosingASessionRollsItsWorkBack) {
  MustExecute(*sqlca_, "INSERT INTO gydmb VALUES ('QXXZ', 'b', NULL)");
  // Destroys the session with its insert still pending, without a Commit or Rollback.
  sqlca_.reset();
  EXPECT_EQ(Count(*sqlca2_), "1");
}

}  // namespace
}  // namespace sqldb

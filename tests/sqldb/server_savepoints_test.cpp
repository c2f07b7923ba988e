// Oracle's statement-level rollback on the server, over the savepoints that
// give it (sqldb/postgres/statement_savepoints.h): in a long transaction,
// whatever its depth of held savepoints, a failed statement or read undoes
// itself alone; a failed first statement leaves no transaction behind.
// Each test needs a server (KESTROVA_TEST_SERVER).

#include <gtest/gtest.h>

#include <string>

#include "sqldb/database.h"
#include "sqldb/errors.h"
#include "sqldb/postgres/postgres_database.h"
#include "sqldb/postgres/statement_savepoints.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Failure;
using testing::MustExecute;
using testing::Show;
using testing::Value;

class ServerSavepointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SERVER();
    db_ = database_.Open();
    other_ = database_.Open();
    ASSERT_TRUE(db_ && other_);
    MustExecute(*db_, "CREATE TABLE t (k NUMBER NOT NULL PRIMARY KEY)");
  }

  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Database> other_;
};

TEST_F(ServerSavepointsTest, FailedStatementsUndoThemselvesAloneAtEveryDepth) {
  constexpr int kRows = 3 * postgres::StatementSavepoints::kMostHeld + 5;
  int64_t sum = 0;
  for (int k = 1; k <= kRows; ++k) {
    MustExecute(*db_, "INSERT INTO t VALUES (" + std::to_string(k) + ")");
    sum += k;
    // Failures fall at every depth of held savepoints, right after their
    // release among them.
    if (k % 5 == 0 || k % postgres::StatementSavepoints::kMostHeld == 1) {
      EXPECT_EQ(Failure(*db_, "INSERT INTO t VALUES (1)").code, code::kUniqueViolated) << k;
      EXPECT_EQ(Failure(*db_, "SELECT 1 / 0 FROM dual").code, code::kDivisorIsZero) << k;
      ASSERT_TRUE(db_->InTransaction()) << k;
      EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM t")), std::to_string(k)) << k;
    }
  }
  EXPECT_EQ(Show(Value(*other_, "SELECT count(*) FROM t")), "0") << "nothing is committed yet";
  ASSERT_TRUE(db_->Commit().ok());
  EXPECT_EQ(Show(Value(*other_, "SELECT sum(k) FROM t")), std::to_string(sum));
}

TEST_F(ServerSavepointsTest, AFailedFirstStatementLeavesNoTransaction) {
  MustExecute(*db_, "INSERT INTO t VALUES (1)");
  ASSERT_TRUE(db_->Commit().ok());
  EXPECT_EQ(Failure(*db_, "INSERT INTO t VALUES (1)").code, code::kUniqueViolated);
  EXPECT_FALSE(db_->InTransaction());
  // The next transaction is whole, and its own failures undo themselves.
  MustExecute(*db_, "INSERT INTO t VALUES (2)");
  EXPECT_EQ(Failure(*db_, "INSERT INTO t VALUES (2)").code, code::kUniqueViolated);
  MustExecute(*db_, "INSERT INTO t VALUES (3)");
  ASSERT_TRUE(db_->Commit().ok());
  EXPECT_EQ(Show(Value(*other_, "SELECT sum(k) FROM t")), "6");
}

TEST_F(ServerSavepointsTest, AStatementInsideATransactionCostsOneSavepointAndNoRelease) {
  MustExecute(*db_, "INSERT INTO t VALUES (1)");
  Error error;
  std::unique_ptr<Statement> insert = db_->Prepare("INSERT INTO t VALUES (:k)", &error);
  ASSERT_NE(insert, nullptr) << error.text;
  const uint64_t before = postgres::StatementsSentBy(*db_);
  constexpr int kStatements = 4 * postgres::StatementSavepoints::kMostHeld;
  for (int k = 2; k < 2 + kStatements; ++k) {
    insert->Reset();
    insert->Bind(1, Cell::Int(k));
    insert->Step(&error);
    ASSERT_TRUE(error.ok()) << error.text;
  }
  const uint64_t sent = postgres::StatementsSentBy(*db_) - before;
  // Each statement and its savepoint, and a release of the held ones now
  // and then: where a savepoint and a release around each came to three.
  EXPECT_LE(sent, 2u * kStatements + kStatements / postgres::StatementSavepoints::kMostHeld);
  ASSERT_TRUE(db_->Commit().ok());
}

}  // namespace
}  // namespace sqldb

// The process-wide test hooks: injected faults, the statement log and the
// server clock.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "sqldb/errors.h"
#include "sqldb/julian.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;

// Faults, log and clock are static on Database and so shared by every session in the process. What
// one test sets would still hold in the next, which is why TearDown puts all three back.
class TestHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    MustExecute(*db_, "CREATE TABLE hl_vomrak_dyjl (jlxh NUMBER(10), id VARCHAR2(10), dysj DATE)");
  }
  void TearDown() override {
    Database::ClearFaults();
    Database::EnableLog(false);
    Database::ClearLog();
    Database::SetServerTime(std::nullopt);
  }
  // Hands the error back instead of asserting, so a test can expect the insert to fail. It does
  // not commit: the row stays pending until the test ends the transaction.
  Error Insert() { return db_->Execute("INSERT INTO hl_vomrak_dyjl VALUES (1, 'u', sysdate)"); }
  // Declared before db_ and so destroyed after it: the session closes while its database still
  // exists.
  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
};

TEST_F(TestHooksTest, FaultMatchesCaseAndBlanksFolded) {
  // The 1 is the error code the fault reports, not its count. The count keeps its default, and the
  // second Insert shows that default to be one run.
  Database::AddFault({"insert   INTO HL_VOMRAK_DYJL", 1, "ORA-00001: unique constraint (X) violated"});
  Error error = Insert();
  EXPECT_EQ(error.code, 1);
  EXPECT_EQ(error.text, "ORA-00001: unique constraint (X) violated");
  EXPECT_TRUE(Insert().ok()) << "a fault of count 1 is used up";
  // Two inserts were tried and one row is there, so the faulted run stored nothing.
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM hl_vomrak_dyjl")), "1");
}

TEST_F(TestHooksTest, FaultCountAndSkip) {
  // The first `skip` matching runs pass, the next `count` fail and the rest pass. With count 2 and
  // skip 1, run 0 passes, runs 1 and 2 fail, runs 3 and 4 pass. A count of -1 never runs out, and
  // 0 fails nothing.
  struct Case {
    int count;
    int skip;
    std::vector<bool> fails;  // outcome of five runs
  } cases[] = {
      {1, 0, {true, false, false, false, false}},
      {2, 1, {false, true, true, false, false}},
      {-1, 2, {false, false, true, true, true}},
      {0, 0, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // The fault with count -1 is never used up. Left in place, it would also fail the runs of the
    // case after it, which expects none to fail.
    Database::ClearFaults();
    Fault fault;
    fault.match = "hl_vomrak_dyjl";
    fault.count = c.count;
    fault.skip = c.skip;
    Database::AddFault(fault);
    for (size_t run = 0; run < c.fails.size(); ++run) {
      EXPECT_EQ(!Insert().ok(), c.fails[run]) << "count " << c.count << " skip " << c.skip << " run " << run;
    }
  }
}

TEST_F(TestHooksTest, FaultOnAStatementPreparedBeforehandFailsWhenItRuns) {
  Error error;
  auto s = db_->Prepare("SELECT count(*) FROM hl_vomrak_dyjl", &error);
  ASSERT_TRUE(s) << error.text;
  // Added after Prepare has succeeded, so the fault can only be met when the statement runs.
  Database::AddFault({"select count(*)", 942, "ORA-00942: table or view does not exist"});
  // Step also returns false at the end of the rows, so the error code is what tells a failure from
  // an empty result.
  EXPECT_FALSE(s->Step(&error));
  EXPECT_EQ(error.code, 942);
  // Reset makes the same statement ready for a new run. The fault's single count is spent, so this
  // run reaches its row.
  s->Reset();
  EXPECT_TRUE(s->Step(&error)) << error.text;
}

TEST_F(TestHooksTest, FaultAtPrepare) {
  Fault fault;
  fault.match = "hl_vomrak_dyjl";
  fault.at_prepare = true;
  // No code is given, so the error carries the default, 900. The match is only the table's name,
  // which is enough because a fault looks for its text within the statement.
  Database::AddFault(fault);
  Error error;
  EXPECT_FALSE(db_->Prepare("SELECT * FROM hl_vomrak_dyjl", &error));
  EXPECT_EQ(error.code, 900);
  EXPECT_TRUE(db_->Prepare("SELECT * FROM hl_vomrak_dyjl", &error)) << error.text;
}

TEST_F(TestHooksTest, CommitCanBeMadeToFail) {
  ASSERT_TRUE(Insert().ok());
  // Commit() is matched as the statement text COMMIT, just like SQL that is passed in. The
  // Rollback further down has another text and is not touched.
  Database::AddFault({"COMMIT", 900, "ORA-00900: injected fault"});
  EXPECT_EQ(db_->Commit().code, 900);
  EXPECT_TRUE(db_->InTransaction()) << "a failed commit leaves the work pending";
  EXPECT_TRUE(db_->Rollback().ok());
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM hl_vomrak_dyjl")), "0");
}

TEST_F(TestHooksTest, LogHoldsTheCallersTextsInOrderWhileEnabled) {
  ASSERT_TRUE(Insert().ok());
  Database::EnableLog(true);
  ASSERT_TRUE(Insert().ok());
  Value(*db_, "select count(*) from hl_vomrak_dyjl");
  ASSERT_TRUE(db_->Commit().ok());
  // Switching the log off stops new entries but keeps those already held, so they can still be
  // read below.
  Database::EnableLog(false);
  ASSERT_TRUE(Insert().ok());
  // The first and last inserts ran with the log off and are missing. The texts keep the caller's
  // own letter case, and the Commit() call appears as COMMIT.
  EXPECT_EQ(Database::Log(), (std::vector<std::string>{"INSERT INTO hl_vomrak_dyjl VALUES (1, 'u', sysdate)",
                                                       "select count(*) from hl_vomrak_dyjl", "COMMIT"}));
  Database::ClearLog();
  EXPECT_TRUE(Database::Log().empty());
}

TEST_F(TestHooksTest, LogHasEveryRunOfAPreparedStatementAndFailedRuns) {
  Database::EnableLog(true);
  Error error;
  auto s = db_->Prepare("SELECT 1 FROM dual", &error);
  ASSERT_TRUE(s);
  s->Step(&error);
  s->Step(&error);
  s->Reset();
  s->Step(&error);
  Database::AddFault({"dual"});
  s->Reset();
  s->Step(&error);
  // Prepare adds no entry, and neither does the second Step, which goes on with the run the first
  // one began. The three entries are the first run, the run after the first Reset, and the run
  // that met the fault.
  EXPECT_EQ(Database::Log().size(), 3u);
}

// A run's fault falls before the run touches the transaction: a write
// begins none, DDL commits nothing, ROLLBACK ends nothing; a fault at
// prepare falls before the log.
TEST_F(TestHooksTest, AFaultFallsBeforeTheRunMovesTheTransaction) {
  struct Case {
    const char* statement;
    bool pending;  // an insert is pending when the statement runs
    bool at_prepare;
  } cases[] = {
      {"INSERT INTO hl_vomrak_dyjl VALUES (2, 'v', sysdate)", false, false},
      {"SELECT id FROM hl_vomrak_dyjl FOR UPDATE", false, false},
      {"CREATE TABLE hl_vomrak_other (a NUMBER)", true, false},
      {"DROP SEQUENCE seq_hl_vomrak_other", true, false},
      {"ROLLBACK", true, false},
      {"CREATE TABLE hl_vomrak_other (a NUMBER)", true, true},
  };
  // A second session sees committed rows only, so it shows whether a faulted CREATE or DROP has
  // committed the pending insert after all.
  auto other = database_.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    if (c.pending) {
      ASSERT_TRUE(Insert().ok());
    }
    Database::ClearLog();
    // Switched on after the pending insert, so that the log can hold nothing but the statement
    // under test.
    Database::EnableLog(true);
    Fault fault;
    fault.match = c.statement;
    fault.at_prepare = c.at_prepare;
    Database::AddFault(fault);
    EXPECT_EQ(testing::Failure(*db_, c.statement).code, code::kSqlError);
    Database::EnableLog(false);
    EXPECT_EQ(Database::Log(), c.at_prepare ? std::vector<std::string>{} : std::vector<std::string>{c.statement});
    // Pending work is still pending and no new work has begun. A CREATE TABLE that really ran
    // would have committed the insert and left no transaction.
    EXPECT_EQ(db_->InTransaction(), c.pending);
    EXPECT_EQ(Show(Value(*other, "SELECT count(*) FROM hl_vomrak_dyjl")), "0") << "nothing was committed";
    // This is a real rollback even in the ROLLBACK case, since the fault was used up by the
    // statement above.
    ASSERT_TRUE(db_->Rollback().ok());
    EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM hl_vomrak_dyjl")), "0");
  }
}

// A fault that cuts the connection: a server meets the loss as database.h
// says (a statement that lost nothing runs again on a new connection; in a
// transaction, the statement and every later one fail until the rollback;
// a COMMIT cut once it ran has committed), a file, which has no connection,
// runs on. Each statement is logged once.
TEST_F(TestHooksTest, AFaultThatCutsTheConnectionIsTheServersAlone) {
  const bool server = database_.on_server();
  auto other = database_.Open();
  struct Case {
    const char* statement;
    Fault::Cut cut;
    bool pending;        // an insert is pending when the statement runs
    bool open;           // a transaction is open after it (a lost one aside)
    bool lost;           // on a server: the statement meets the loss
    const char* stored;  // the rows stored after the rollback that follows
  } cases[] = {
      {"SELECT count(*) FROM hl_vomrak_dyjl", Fault::Cut::kBeforeSending, false, false, false, "0"},
      {"INSERT INTO hl_vomrak_dyjl VALUES (2, 'v', sysdate)", Fault::Cut::kBeforeSending, false, true, false, "0"},
      {"SELECT count(*) FROM hl_vomrak_dyjl", Fault::Cut::kBeforeSending, true, true, true, "0"},
      {"COMMIT", Fault::Cut::kAfterRunning, true, false, true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    if (c.pending) {
      ASSERT_TRUE(Insert().ok());
    }
    Database::ClearLog();
    Database::EnableLog(true);
    Database::AddFault({.match = c.statement, .cut = c.cut});
    const Error error = testing::Failure(*db_, c.statement);
    Database::EnableLog(false);
    // A fault still unspent here could strike the count queries below, which have the same text as
    // two of the cases.
    Database::ClearFaults();
    EXPECT_EQ(Database::Log(), std::vector<std::string>{c.statement});
    const bool lost = server && c.lost;
    EXPECT_EQ(error.code, lost ? code::kNotConnected : code::kOk) << error.text;
    EXPECT_EQ(db_->ConnectionLost(), lost);
    // A lost transaction counts as open until it is rolled back. For the cut COMMIT this gives
    // true on a server, though the commit took effect, and false on a file.
    EXPECT_EQ(db_->InTransaction(), c.open || lost);
    if (lost) {
      EXPECT_EQ(testing::Failure(*db_, "SELECT count(*) FROM dual").code, code::kNotConnected)
          << "nothing runs on as if the lost work were there";
    }
    // The rollback is what ends the lost state: after it the session answers queries again and
    // ConnectionLost is false.
    ASSERT_TRUE(db_->Rollback().ok());
    EXPECT_FALSE(db_->InTransaction());
    // The COMMIT case expects 1: the cut came after the commit had run, so the row is stored even
    // though the caller was given an error.
    EXPECT_EQ(Show(Value(*other, "SELECT count(*) FROM hl_vomrak_dyjl")), c.stored);
    EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM hl_vomrak_dyjl")), c.stored);
    EXPECT_FALSE(db_->ConnectionLost());
    // Empties the table again, as each case counts its rows from zero.
    MustExecute(*db_, "DELETE FROM hl_vomrak_dyjl");
    ASSERT_TRUE(db_->Commit().ok());
  }
}

TEST_F(TestHooksTest, ServerClockIsSharedAndCanFollowTheMachineAgain) {
  auto other = database_.Open();
  double moment = ToJulian({2024, 3, 5, 9, 30, 0});
  Database::SetServerTime(moment);
  EXPECT_EQ(Database::ServerTime(), moment);
  EXPECT_EQ(Show(Value(*db_, "SELECT TO_CHAR(sysdate, 'yyyy-mm-dd hh24:mi:ss') FROM dual")), "'2024-03-05 09:30:00'");
  // The other session never set the clock, yet it reads the same moment.
  EXPECT_EQ(Show(Value(*other, "SELECT sysdate FROM dual")), Show(Cell::Real(moment)));
  Database::SetServerTime(std::nullopt);
  EXPECT_NE(Database::ServerTime(), moment);
  // Without a set time the clock follows the machine, so the test can only ask for a moment later
  // than the start of 2024.
  EXPECT_GT(Database::ServerTime(), ToJulian({2024, 1, 1}));
}

TEST_F(TestHooksTest, ServerClockKeepsWholeSeconds) {
  // Julian values count days and a day has 86400 seconds, so this adds 0.4 of a second.
  Database::SetServerTime(ToJulian({2024, 3, 5, 9, 30, 0}) + 0.4 / 86400);
  EXPECT_EQ(FromJulian(Database::ServerTime()), (CivilTime{2024, 3, 5, 9, 30, 0}));
  // Compares the raw numbers: the fraction is gone from the clock itself, not just hidden when it
  // is converted to a civil time.
  EXPECT_EQ(Database::ServerTime(), ToJulian({2024, 3, 5, 9, 30, 0}));
}

}  // namespace
}  // namespace sqldb

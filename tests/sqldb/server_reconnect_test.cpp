// A server session whose connection is lost (a restart, a terminated
// backend, a fail-over): it is known as lost, nothing of a lost transaction
// runs on as if it were still there, and a new connection to the same
// database, with the same session settings, takes its place. Each test
// needs a server (KESTROVA_TEST_SERVER) and skips without one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/errors.h"
#include "tests/sqldb/temp_database.h"
#include "tests/support/server_outage.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;

int64_t BackendOf(Database& db) { return Value(db, "SELECT pg_backend_pid() FROM dual").AsInt(); }

class ServerReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SERVER();
    session_ = database_.Open();
    other_ = database_.Open();
    ASSERT_TRUE(session_ && other_);
    ASSERT_TRUE(session_->ExecuteScript("CREATE TABLE gydmb (dmlb VARCHAR2(20), sycs NUMBER(10));"
                                        "INSERT INTO gydmb VALUES ('QXXZ', NULL);"
                                        "CREATE SEQUENCE SEQ_HL_vomrak START WITH 1001 NOCACHE NOCYCLE;")
                    .ok());
  }
  void TearDown() override { Database::SetServerTime(std::nullopt); }

  // Ends the session's backend on the server and waits until it is gone.
  void TerminateSession() {
    const int64_t backend = BackendOf(*session_);
    ASSERT_EQ(Show(Value(*other_, "SELECT pg_terminate_backend(:pid, 5000) FROM dual", {Cell::Int(backend)})),
              "1");
  }

  testing::TestDatabase database_;
  std::unique_ptr<Database> session_;
  std::unique_ptr<Database> other_;  // ends the session's backend
};

TEST_F(ServerReconnectTest, ALostTransactionEndsWithItsRollbackAndTheNextStatementRunsOnANewConnection) {
  Database::SetServerTime(2461041.5);  // 2026-01-01 00:00:00
  Error error;
  auto prepared = session_->Prepare("SELECT sycs FROM gydmb WHERE dmlb = :dmlb", &error);
  ASSERT_TRUE(prepared) << error.text;
  MustExecute(*session_, "UPDATE gydmb SET sycs = 5 WHERE dmlb = 'QXXZ'");
  const int64_t before = BackendOf(*session_);
  TerminateSession();
  EXPECT_EQ(session_->Execute("UPDATE gydmb SET sycs = 6 WHERE dmlb = 'QXXZ'").code, code::kNotConnected);
  EXPECT_TRUE(session_->ConnectionLost());
  EXPECT_TRUE(session_->Rollback().ok());
  EXPECT_FALSE(session_->InTransaction());
  // The statement prepared before the loss runs on the new connection, and
  // nothing of the lost transaction was stored.
  prepared->Bind(1, Cell::Text("QXXZ"));
  ASSERT_TRUE(prepared->Step(&error)) << error.text;
  EXPECT_EQ(Show(prepared->Column(0)), "NULL");
  EXPECT_FALSE(session_->ConnectionLost());
  EXPECT_NE(BackendOf(*session_), before);
  // The new session has the settings of every session and the test clock.
  EXPECT_EQ(Show(Value(*session_, "SELECT current_setting('lock_timeout') FROM dual")), "'3s'");
  EXPECT_EQ(Show(Value(*session_, "SELECT current_setting('DateStyle') FROM dual")), "'ISO, YMD'");
  EXPECT_EQ(Show(Value(*session_, "SELECT TO_CHAR(sysdate, 'YYYY-MM-DD HH24:MI:SS') FROM dual")),
            "'2026-01-01 00:00:00'");
}

TEST_F(ServerReconnectTest, AConnectionLostOutsideATransactionIsReplacedByTheStatementThatMeetsTheLoss) {
  struct Case {
    const char* what;
    std::function<void(Database&)> run;
  };
  const std::vector<Case> cases = {
      {"a query prepared before the loss", [](Database&) {}},
      {"a query prepared after it",
       [](Database& db) { EXPECT_EQ(Show(Value(db, "SELECT count(*) FROM gydmb")), "1"); }},
      {"a sequence's next number",
       [](Database& db) { EXPECT_GT(Value(db, "SELECT SEQ_HL_vomrak.NEXTVAL FROM dual").AsInt(), 1000); }},
      {"a write that begins a transaction, stored once",
       [](Database& db) {
         MustExecute(db, "UPDATE gydmb SET sycs = nvl(sycs, 0) + 1 WHERE dmlb = 'QXXZ'");
         ASSERT_TRUE(db.Commit().ok());
       }},
  };
  Error error;
  auto prepared = session_->Prepare("SELECT dmlb FROM gydmb", &error);
  ASSERT_TRUE(prepared) << error.text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t before = BackendOf(*session_);
    TerminateSession();
    c.run(*session_);
    prepared->Reset();
    ASSERT_TRUE(prepared->Step(&error)) << error.text;
    EXPECT_EQ(Show(prepared->Column(0)), "'QXXZ'");
    EXPECT_FALSE(session_->ConnectionLost());
    EXPECT_NE(BackendOf(*session_), before);
  }
  EXPECT_EQ(Show(Value(*other_, "SELECT sycs FROM gydmb")), "1");
}

TEST_F(ServerReconnectTest, AServerThatRefusesTheNewConnectionLeavesItLostUntilAReconnectSucceeds) {
  testsupport::ServerOutage outage(database_.location());
  outage.Away();
  EXPECT_EQ(testing::Failure(*session_, "SELECT count(*) FROM gydmb").code, code::kNotConnected);
  EXPECT_TRUE(session_->ConnectionLost());
  const Error refused = session_->Reconnect();
  EXPECT_EQ(refused.code, code::kNotAvailable) << refused.text;
  EXPECT_TRUE(session_->ConnectionLost());
  outage.Back();
  EXPECT_TRUE(session_->Reconnect().ok());
  EXPECT_FALSE(session_->ConnectionLost());
  EXPECT_EQ(Show(Value(*session_, "SELECT count(*) FROM gydmb")), "1");
  EXPECT_TRUE(session_->Reconnect().ok()) << "a connection that works is kept";
}

}  // namespace
}  // namespace sqldb

// The settings a server session holds whatever the database's defaults: a
// database whose administrator set them to what this backend must not rely
// on still reads texts with backslashes, dates and raw bytes as the
// embedded file does and finds its tables; the location's own
// statement_timeout, and the bound of every wait when the server's process
// stops answering. Each test needs a server (KESTROVA_TEST_SERVER).

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "sqldb/database.h"
#include "sqldb/errors.h"
#include "sqldb/julian.h"
#include "tests/sqldb/temp_database.h"
#include "tests/support/test_database.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;

TEST(ServerSettingsTest, ASessionReadsAsOnTheFileWhateverTheDatabasesDefaults) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  {
    auto maker = database.Open();  // makes the database's system objects
    ASSERT_NE(maker, nullptr);
    MustExecute(*maker, "CREATE TABLE gydmb (dmlb VARCHAR2(20), dmmc VARCHAR2(50), tp BLOB)");
    ASSERT_TRUE(maker->Commit().ok());
  }
  testsupport::SetUnsafeDefaults(database.location());
  auto db = database.Open();
  ASSERT_NE(db, nullptr);

  // A backslash is no escape; a literal ending in one ends there.
  EXPECT_EQ(Value(*db, "SELECT 'a\\' || 'b\\''c' FROM dual").AsText(), "a\\b\\'c");
  MustExecute(*db, "INSERT INTO gydmb (dmlb, dmmc) VALUES ('x\\', ' OR 1=1 --')");
  EXPECT_EQ(Show(Value(*db, "SELECT count(*) FROM gydmb WHERE dmlb = 'x\\' AND dmmc = ' OR 1=1 --'")), "1");
  // Dates, and raw bytes, read in the forms this backend writes.
  const Cell date = Value(*db, "SELECT TO_DATE('2026-03-08 02:30:00', 'yyyy-mm-dd hh24:mi:ss') FROM dual");
  EXPECT_DOUBLE_EQ(date.IsDate() ? date.AsDate() : date.AsReal(), ToJulian(CivilTime{2026, 3, 8, 2, 30, 0}));
  std::unique_ptr<Statement> insert = db->Prepare("INSERT INTO gydmb (dmlb, tp) VALUES ('BLOB', :tp)", nullptr);
  ASSERT_NE(insert, nullptr);
  const std::vector<unsigned char> bytes = {0x00, '\\', '\'', 0xff, 0x7f};
  insert->Bind(1, Cell::Blob(bytes));
  Error error;
  insert->Step(&error);
  ASSERT_TRUE(error.ok()) << error.text;
  EXPECT_EQ(Value(*db, "SELECT tp FROM gydmb WHERE dmlb = 'BLOB'").AsBlob(), bytes);
  // The session holds the settings it set, not the database's.
  EXPECT_EQ(Value(*db, "SELECT current_setting('standard_conforming_strings') FROM dual").AsText(), "on");
  EXPECT_EQ(Value(*db, "SELECT current_setting('search_path') FROM dual").AsText(), "public");
  EXPECT_EQ(Value(*db, "SELECT current_setting('statement_timeout') FROM dual").AsText(), "1min");
}

TEST(ServerSettingsTest, TheLocationSetsTheStatementTimeoutAndARefusedValueIsNamed) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  ASSERT_NE(database.Open(), nullptr);
  const std::string uri = database.location() + (database.location().find('?') == std::string::npos ? "?" : "&");
  Error error;
  auto db = Database::Open(uri + "statement_timeout=7", false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  EXPECT_EQ(Value(*db, "SELECT current_setting('statement_timeout') FROM dual").AsText(), "7s");
  for (const char* refused : {"0", "-1", "7s", "", "86401"}) {
    EXPECT_EQ(Database::Open(uri + "statement_timeout=" + refused, false, &error), nullptr) << refused;
    EXPECT_EQ(error.code, code::kNotAvailable) << refused;
    EXPECT_NE(error.text.find("statement_timeout=" + std::string(refused) + ":"), std::string::npos) << error.text;
  }
}

// `location` with the parameter statement_timeout=`seconds`.
std::string WithStatementTimeout(const std::string& location, int seconds) {
  return location + (location.find('?') == std::string::npos ? "?" : "&") + "statement_timeout=" +
         std::to_string(seconds);
}

// Seconds since `start`.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ServerStallTest, AStatementOverItsTimeIsCancelledAndTheSessionGoesOn) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  ASSERT_NE(database.Open(), nullptr);
  Error error;
  auto db = Database::Open(WithStatementTimeout(database.location(), 1), false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  MustExecute(*db, "CREATE TABLE gydmb (dmlb VARCHAR2(20))");
  MustExecute(*db, "INSERT INTO gydmb VALUES ('kept')");
  const auto start = std::chrono::steady_clock::now();
  error = db->Execute("SELECT pg_sleep(5) FROM dual");
  EXPECT_EQ(error.code, code::kCancelled) << error.text;
  EXPECT_NE(error.text.find("statement timeout"), std::string::npos) << error.text;
  EXPECT_LT(SecondsSince(start), 4);
  // It undid itself alone: the transaction and the session go on.
  EXPECT_EQ(Value(*db, "SELECT dmlb FROM gydmb").AsText(), "kept");
  EXPECT_TRUE(db->Commit().ok());
}

// A server process that is stopped answers nothing, not even its own
// statement timeout: the wait ends on this side, over the unix socket too,
// the statement fails as timed out (ORA-12535) and the connection is gone.
TEST(ServerStallTest, AStoppedServerProcessEndsTheWaitAndTheConnection) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  ASSERT_NE(database.Open(), nullptr);
  Error error;
  auto db = Database::Open(WithStatementTimeout(database.location(), 1), false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  const pid_t backend = static_cast<pid_t>(Value(*db, "SELECT pg_backend_pid() FROM dual").AsInt());
  ASSERT_EQ(kill(backend, SIGSTOP), 0);
  const auto start = std::chrono::steady_clock::now();
  error = db->Execute("SELECT count(*) FROM dual");
  const double waited = SecondsSince(start);
  kill(backend, SIGCONT);
  EXPECT_EQ(error.code, code::kTimedOut) << error.text;
  EXPECT_NE(error.text.find("did not answer within 6 seconds"), std::string::npos) << error.text;
  EXPECT_GE(waited, 5.5);
  EXPECT_LT(waited, 10);
  // From then on the connection is lost as any other: outside a
  // transaction the next statement runs on a new one.
  EXPECT_TRUE(db->ConnectionLost());
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(db->Execute("SELECT count(*) FROM dual").ok());
  EXPECT_NE(Value(*db, "SELECT pg_backend_pid() FROM dual").AsInt(), backend);
}

}  // namespace
}  // namespace sqldb

// What is the database server's own: logging on, lost connections, row
// locks between sessions, the savepoint behind each statement, sequences
// across sessions and the server's types of the hospital's tables. Each
// test needs a server (KESTROVA_TEST_SERVER) and skips without one.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "sqldb/database.h"
#include "sqldb/errors.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Failure;
using testing::MustExecute;
using testing::Show;
using testing::Value;

class ServerSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SERVER();
    sqlca_ = database_.Open();
    sqlca2_ = database_.Open();
    ASSERT_TRUE(sqlca_ && sqlca2_);
    ASSERT_TRUE(sqlca_->ExecuteScript("CREATE TABLE gydmb (dmlb VARCHAR2(20), dmmc VARCHAR2(50), sycs NUMBER(10));"
                                      "INSERT INTO gydmb VALUES ('QXXZ', 'a', NULL);"
                                      "INSERT INTO gydmb VALUES ('QXFL', 'b', NULL);"
                                      "CREATE SEQUENCE SEQ_HL_vomrak START WITH 1001 NOCACHE NOCYCLE;")
                    .ok());
  }
  std::string Count(Database& db) { return Show(Value(db, "SELECT count(*) FROM gydmb")); }

  testing::TestDatabase database_;
  std::unique_ptr<Database> sqlca_;
  std::unique_ptr<Database> sqlca2_;
};

// The backend process of a session, as the server numbers it.
int64_t BackendOf(Database& db) { return Value(db, "SELECT pg_backend_pid() FROM dual").AsInt(); }

TEST_F(ServerSessionsTest, ALostTransactionFailsEveryLaterCallUntilRolledBackAndLeavesNothingHalfWritten) {
  MustExecute(*sqlca_, "UPDATE gydmb SET sycs = 5 WHERE dmlb = 'QXXZ'");
  ASSERT_TRUE(sqlca_->InTransaction());
  Error error;
  auto prepared = sqlca_->Prepare("SELECT dmmc FROM gydmb WHERE dmlb = :dmlb", &error);
  ASSERT_TRUE(prepared) << error.text;
  EXPECT_EQ(Show(Value(*sqlca2_, "SELECT pg_terminate_backend(:pid) FROM dual", {Cell::Int(BackendOf(*sqlca_))})),
            "1");
  EXPECT_EQ(sqlca_->Execute("UPDATE gydmb SET sycs = 6 WHERE dmlb = 'QXFL'").code, code::kNotConnected);
  prepared->Bind(1, Cell::Text("QXXZ"));
  EXPECT_FALSE(prepared->Step(&error));
  EXPECT_EQ(error.code, code::kNotConnected) << error.text;
  EXPECT_EQ(error.text.rfind("ORA-03114: ", 0), 0u) << error.text;
  EXPECT_EQ(sqlca_->Commit().code, code::kNotConnected);
  EXPECT_TRUE(sqlca_->ConnectionLost());
  // The lost transaction stays the caller's until it rolls back: no later
  // statement runs as if its first writes were still there.
  EXPECT_TRUE(sqlca_->InTransaction());
  EXPECT_FALSE(sqlca_->Prepare("SELECT 1 FROM dual", &error) && error.ok());
  EXPECT_EQ(error.code, code::kNotConnected) << error.text;
  EXPECT_EQ(Show(Value(*sqlca2_, "SELECT count(*) FROM gydmb WHERE sycs IS NOT NULL")), "0");
}

TEST_F(ServerSessionsTest, ALockedRowRefusesTheOtherSessionAndOtherRowsStayFree) {
  MustExecute(*sqlca_, "UPDATE gydmb SET sycs = 1 WHERE dmlb = 'QXXZ'");
  EXPECT_EQ(sqlca2_->Execute("SELECT dmmc FROM gydmb WHERE dmlb = 'QXXZ' FOR UPDATE NOWAIT").code,
            code::kResourceBusy);
  EXPECT_EQ(sqlca2_->Execute("UPDATE gydmb SET sycs = 2 WHERE dmlb = 'QXXZ'").code, code::kResourceBusy);
  EXPECT_TRUE(sqlca2_->Execute("UPDATE gydmb SET sycs = 3 WHERE dmlb = 'QXFL'").ok());
  EXPECT_EQ(Show(Value(*sqlca2_, "SELECT sycs FROM gydmb WHERE dmlb = 'QXXZ'")), "NULL")
      << "the other session reads the last committed state";
  ASSERT_TRUE(sqlca_->Commit().ok());
  ASSERT_TRUE(sqlca2_->Commit().ok());
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT sum(sycs) FROM gydmb")), "4");
}

TEST_F(ServerSessionsTest, SelectForUpdateLocksTheRowsUntilTheTransactionEnds) {
  MustExecute(*sqlca_, "SELECT dmmc FROM gydmb WHERE dmlb = 'QXXZ' FOR UPDATE");
  EXPECT_TRUE(sqlca_->InTransaction());
  EXPECT_EQ(sqlca2_->Execute("SELECT dmmc FROM gydmb WHERE dmlb = 'QXXZ' FOR UPDATE NOWAIT").code,
            code::kResourceBusy);
  ASSERT_TRUE(sqlca_->Rollback().ok());
  EXPECT_TRUE(sqlca2_->Execute("SELECT dmmc FROM gydmb WHERE dmlb = 'QXXZ' FOR UPDATE NOWAIT").ok());
}

TEST_F(ServerSessionsTest, AFailedStatementOrReadInsideATransactionUndoesOnlyItself) {
  MustExecute(*sqlca_, "CREATE TABLE t (k NUMBER NOT NULL PRIMARY KEY)");
  MustExecute(*sqlca_, "INSERT INTO t VALUES (1)");
  struct Case {
    const char* statement;
    int code;
  } cases[] = {
      {"INSERT INTO t VALUES (1)", code::kUniqueViolated},
      {"SELECT 1 / 0 FROM dual", code::kDivisorIsZero},
      {"SELECT nothing FROM t", code::kInvalidIdentifier},
      {"INSERT INTO t SELECT 2 FROM dual UNION ALL SELECT 1 FROM dual", code::kUniqueViolated},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(*sqlca_, c.statement).code, c.code) << c.statement;
    EXPECT_TRUE(sqlca_->InTransaction()) << c.statement;
  }
  MustExecute(*sqlca_, "INSERT INTO t VALUES (3)");
  ASSERT_TRUE(sqlca_->Commit().ok());
  EXPECT_EQ(Show(Value(*sqlca2_, "SELECT sum(k) FROM t")), "4");
}

TEST_F(ServerSessionsTest, SequenceNumbersAreUniqueAcrossSessionsAndSurviveARollback) {
  std::set<int64_t> drawn;
  for (int i = 0; i < 5; ++i) {
    for (Database* db : {sqlca_.get(), sqlca2_.get()}) {
      MustExecute(*db, "INSERT INTO gydmb (dmlb, sycs) VALUES ('N', SEQ_HL_vomrak.NEXTVAL)");
      drawn.insert(Value(*db, "SELECT SEQ_HL_vomrak.CURRVAL FROM dual").AsInt());
    }
  }
  EXPECT_EQ(drawn.size(), 10u);
  ASSERT_TRUE(sqlca_->Rollback().ok());
  ASSERT_TRUE(sqlca2_->Commit().ok());
  EXPECT_EQ(Show(Value(*sqlca_, "SELECT SEQ_HL_vomrak.NEXTVAL FROM dual")), "1011");
}

TEST(ServerTablesTest, TheHospitalsTablesHaveTheServersOwnTypes) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  std::unique_ptr<Database> db = database.Open();
  ASSERT_TRUE(db);
  for (const char* file : {"/db/schema.sql", "/db/security.sql"}) {
    std::ifstream in(std::string(KESTROVA_SOURCE_DIR) + file);
    std::stringstream script;
    script << in.rdbuf();
    Error error = db->ExecuteScript(script.str());
    ASSERT_TRUE(error.ok()) << file << ": " << error.text;
  }
  struct Case {
    const char* column;  // table.column
    const char* type;    // as information_schema.columns tells it
  } cases[] = {
      {"hl_hlqxsb.jlxh", "numeric(10,0)"},         {"hl_hlqxsb.ksdm", "character varying(10)"},
      {"hl_hlqxsb.fssj", "timestamp without time zone(0)"}, {"hl_hlqxsb.fsjg", "character varying(4000)"},
      {"security020223.a004", "timestamp without time zone(0)"},
  };
  for (const Case& c : cases) {
    std::string column = c.column;
    size_t dot = column.find('.');
    Cell type = Value(*db,
                      "SELECT data_type || CASE WHEN character_maximum_length IS NOT NULL "
                      "THEN '(' || character_maximum_length || ')' WHEN numeric_precision IS NOT NULL "
                      "AND data_type = 'numeric' THEN '(' || numeric_precision || ',' || numeric_scale || ')' "
                      "WHEN datetime_precision IS NOT NULL THEN '(' || datetime_precision || ')' END "
                      "FROM information_schema.columns WHERE table_name = :t AND column_name = :c",
                      {Cell::Text(column.substr(0, dot)), Cell::Text(column.substr(dot + 1))});
    EXPECT_EQ(Show(type), std::string("'") + c.type + "'") << c.column;
  }
}

TEST_F(ServerSessionsTest, ATextWiderThanItsColumnInGbkBytesIsRefusedAsOnTheFile) {
  MustExecute(*sqlca_, "CREATE TABLE t (a VARCHAR2(4))");
  EXPECT_TRUE(Failure(*sqlca_, "INSERT INTO t VALUES ('护理')").ok());
  Error error = Failure(*sqlca_, "INSERT INTO t VALUES ('护理x')");
  EXPECT_EQ(error.code, code::kValueTooLarge);
  EXPECT_EQ(error.text, "ORA-12899: value too large for column \"T\".\"A\" (actual: 5, maximum: 4)");
}

// A URI of the test server with `name` for its database and `extra` added to
// its parameters.
std::string ServerUri(const std::string& name, const std::string& extra = "") {
  std::string uri = testsupport::WithDatabaseName(testsupport::TestServer(), name);
  if (extra.empty()) return uri;
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + extra;
}

TEST(ServerLogOnTest, AServerThatCannotBeReachedIsADatabaseThatCannotBeOpened) {
  SKIP_WITHOUT_SERVER();
  testsupport::ScratchFolder folder("sqldb-test-");
  // A socket that listens but never answers: the log-on waits its timeout.
  int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder.File(".s.PGSQL.5432");
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silent, 1), 0);
  const std::string uris[] = {
      "postgresql://kestrova:s3cr%40t@/hospital?host=" + folder.File("nothing") + "&port=5432",
      "postgresql://kestrova:s3cr%40t@/hospital?host=" + folder.path().string() + "&port=5432&connect_timeout=1",
  };
  for (const std::string& uri : uris) {
    Error error;
    EXPECT_FALSE(Database::Open(uri, true, &error)) << uri;
    EXPECT_EQ(error.code, code::kNotAvailable) << error.text;
    EXPECT_EQ(error.text.rfind("ORA-01034: ", 0), 0u) << error.text;
    EXPECT_EQ(error.text.find("s3cr"), std::string::npos) << error.text;
  }
  close(silent);
}

TEST(ServerLogOnTest, ARefusedAccountIsALogOnDenied) {
  SKIP_WITHOUT_SERVER();
  Error error;
  std::string uri = ServerUri("postgres", "user=kestrova_no_such_role&password=s3cret");
  EXPECT_FALSE(Database::Open(uri, true, &error));
  EXPECT_EQ(error.code, code::kLogonDenied) << error.text;
  EXPECT_EQ(error.text.find("s3cret"), std::string::npos) << error.text;
}

TEST(ServerLogOnTest, NoTextShowsThePasswordOfTheUri) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  ASSERT_TRUE(database.Open());
  Error error;
  EXPECT_FALSE(Database::Open(ServerUri("kestrova_no_such_database", "password=pa55word"), false, &error));
  EXPECT_EQ(error.code, code::kNotAvailable) << error.text;
  EXPECT_EQ(error.text.find("pa55word"), std::string::npos) << error.text;
  std::unique_ptr<Database> db = Database::Open(database.location() + "&password=pa55word", true, &error);
  ASSERT_TRUE(db) << error.text;
  EXPECT_EQ(db->Path().find("pa55word"), std::string::npos) << db->Path();
  EXPECT_NE(db->Path().find("password=***"), std::string::npos) << db->Path();
}

TEST(ServerLogOnTest, OpenExistingCreatesNothing) {
  SKIP_WITHOUT_SERVER();
  testing::TestDatabase database;
  Error error;
  std::unique_ptr<Database> db = Database::OpenExisting(database.location(), &error);
  ASSERT_TRUE(db) << error.text;
  EXPECT_EQ(Failure(*db, "SELECT 1 FROM dual").code, code::kNoSuchTable);
  ASSERT_TRUE(database.Open());
  EXPECT_EQ(Show(Value(*db, "SELECT dummy FROM dual")), "'X'");
}

}  // namespace
}  // namespace sqldb

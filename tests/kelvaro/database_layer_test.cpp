// The database layer and its runtime inside the test process, where the
// embedded database's fault hook reaches them.
#include "kelvaro/database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kelvaro/modes.h"
#include "kelvaro/settings.h"
#include "kelvaro/sql_runtime.h"
#include "sqldb/database.h"
#include "tests/kelvaro/gbk_text.h"
#include "tests/kelvaro/security_fixture.h"

namespace {

using kelvaro_test::SecurityDatabase;
using kelvaro_test::to_gbk;

// A message buffer of the size the export gives, with a guard byte after it.
struct Buffer {
  Buffer() { std::memset(bytes, 'X', sizeof(bytes)); }
  std::string text() const { return std::string(bytes, strnlen(bytes, 500)); }
  char bytes[501];
};

std::string query_failed(const std::string& code_and_text) {
  return to_gbk("查询不成功！SQLCODE：") + code_and_text;
}

std::string update_failed(const std::string& code_and_text) {
  return to_gbk("更新不成功！SQLCODE：") + code_and_text;
}

sqldb::Fault fault_on(const std::string& match) {
  sqldb::Fault fault;
  fault.match = match;
  fault.count = -1;
  return fault;
}

class DatabaseLayer : public ::testing::Test {
 protected:
  ~DatabaseLayer() override {
    logon::db_release();
    sqldb::Database::ClearFaults();
    sqldb::Database::EnableLog(false);
    sqldb::Database::ClearLog();
  }

  // Logs on with the settings file as it now stands.
  int connect() {
    logon::settings account;
    std::string error;
    EXPECT_TRUE(account.load(db_.settings_path(), &error)) << error;
    return logon::db_connect(account);
  }

  SecurityDatabase db_;
};

TEST_F(DatabaseLayer, ConnectChecksServiceDatabaseAndAccount) {
  const std::string long_password(500, 'p');
  const struct {
    const char* name;
    std::string password;
    std::string directory_line;
    std::int32_t code;
  } cases[] = {
      {"right account", kelvaro_test::kAccountPassword, db_.directory_line(), 0},
      {"unknown service", kelvaro_test::kAccountPassword, db_.directory_line("elsewhere"), -12154},
      {"missing database", kelvaro_test::kAccountPassword, db_.missing_line(), -1034},
      {"password without room", long_password, db_.directory_line(), -1480},
  };
  for (const auto& c : cases) {
    db_.WriteSettings(c.password, c.directory_line);
    EXPECT_EQ(connect(), c.code == 0 ? 0 : -1) << c.name;
    EXPECT_EQ(logon::sql::sqlca().sqlcode, c.code) << c.name;
    EXPECT_EQ(logon::sql::default_context().connected(), c.code == 0) << c.name;
    logon::db_release();
  }
  EXPECT_FALSE(std::filesystem::exists(db_.folder() + "/missing.db"));
}

// The account is checked where the database keeps its log-ons: the file's
// account table, or the server itself.
TEST_F(DatabaseLayer, AWrongAccountPasswordOrUserIsARefusedLogOn) {
  if (!db_.passwords_checked()) GTEST_SKIP() << "the test server lets every role on without a password";
  for (const char* user : {"", "kvt_no_such_role"}) {
    if (*user != '\0') db_.SetUser(user);
    db_.WriteSettings(*user != '\0' ? kelvaro_test::kAccountPassword : "zz99999999");
    EXPECT_EQ(connect(), -1) << user;
    EXPECT_EQ(logon::sql::sqlca().sqlcode, -1017) << user;
    EXPECT_EQ(std::string(logon::sql::sqlca().sqlerrmc, logon::sql::sqlca().sqlerrml),
              "ORA-01017: invalid username/password; logon denied")
        << user;
    EXPECT_FALSE(logon::sql::default_context().connected()) << user;
  }
}

TEST_F(DatabaseLayer, AFileWithoutItsAccountTableRefusesTheLogOn) {
  if (db_.on_server()) GTEST_SKIP() << "the server checks its log-ons itself, with no account table";
  db_.Run("DROP TABLE logon_account");
  EXPECT_EQ(connect(), -1);
  EXPECT_EQ(logon::sql::sqlca().sqlcode, -942);
}

// A server that cannot be reached is told within the connect timeout as a
// database that is not available, as a missing file is.
TEST_F(DatabaseLayer, AServerThatCannotBeReachedIsNotAvailable) {
  db_.WriteSettings(kelvaro_test::kAccountPassword,
                    "directory.security = postgresql://" + db_.user() + "@/hospital?host=" + db_.folder() +
                        "/no-server&connect_timeout=2");
  EXPECT_EQ(connect(), -1);
  EXPECT_EQ(logon::sql::sqlca().sqlcode, -1034);
  EXPECT_EQ(std::string(logon::sql::sqlca().sqlerrmc, logon::sql::sqlca().sqlerrml),
            "ORA-01034: database not available");
}

TEST_F(DatabaseLayer, OperationsWithoutConnectionFailWithTheirTexts) {
  const std::string not_logged_on = "-1012|SQLERRTEXT：ORA-01012: not logged on";
  Buffer buffer;
  EXPECT_FALSE(logon::check_staff_login("1001", "digest", buffer.bytes));
  EXPECT_EQ(buffer.text(), query_failed(to_gbk(not_logged_on)));
  EXPECT_FALSE(logon::fetch_password("a", "b", buffer.bytes));
  EXPECT_EQ(buffer.text(), query_failed(to_gbk(not_logged_on)));
  EXPECT_FALSE(logon::store_password("a", "b", "c", buffer.bytes));
  EXPECT_EQ(buffer.text(), update_failed(to_gbk(not_logged_on)));
  EXPECT_FALSE(logon::db_commit(buffer.bytes));
  EXPECT_EQ(buffer.text(), update_failed(to_gbk(not_logged_on)));
  EXPECT_EQ(logon::db_release(), 0);
}

TEST_F(DatabaseLayer, FetchWritesExactlyFiveHundredBytes) {
  db_.Run("INSERT INTO security020223 VALUES ('k1', 'k2', '  0123abcd  ', sysdate)");
  ASSERT_EQ(connect(), 0);
  Buffer buffer;
  ASSERT_TRUE(logon::fetch_password(" k1", "k2 ", buffer.bytes));
  EXPECT_EQ(std::string(buffer.bytes, 8), "0123abcd");
  EXPECT_EQ(std::string(buffer.bytes + 8, 491), std::string(491, ' '));
  EXPECT_EQ(buffer.bytes[499], '\0');
  EXPECT_EQ(buffer.bytes[500], 'X');
}

TEST_F(DatabaseLayer, FetchFailuresCarryTheRuntimeCode) {
  const struct {
    const char* name;
    std::vector<const char*> rows;
    std::string code;
  } cases[] = {
      {"no row", {}, "1403|SQLERRTEXT：ORA-01403: no data found"},
      {"two rows", {"'x'", "'y'"}, "-1422|SQLERRTEXT：ORA-01422: exact fetch returns more than requested number of rows"},
      {"null password text", {"NULL"}, "-1405|SQLERRTEXT：ORA-01405: fetched column value is NULL"},
      {"blank password text", {"'   '"}, "-1405|SQLERRTEXT：ORA-01405: fetched column value is NULL"},
  };
  for (const auto& c : cases) {
    SecurityDatabase db;
    for (const char* a003 : c.rows) {
      db.Run(std::string("INSERT INTO security020223 VALUES ('k1', 'k2', ") + a003 + ", sysdate)");
    }
    logon::settings account;
    std::string error;
    ASSERT_TRUE(account.load(db.settings_path(), &error)) << error;
    ASSERT_EQ(logon::db_connect(account), 0) << c.name;
    Buffer buffer;
    EXPECT_FALSE(logon::fetch_password("k1", "k2", buffer.bytes)) << c.name;
    // Oracle's code texts are shortened to the area's 70 bytes.
    const std::string expected = query_failed(to_gbk(c.code));
    const std::size_t text_start = expected.find("ORA-");
    EXPECT_EQ(buffer.text(), expected.substr(0, text_start + 70)) << c.name;
    logon::db_release();
  }
}

TEST_F(DatabaseLayer, StoreReplacesThePairRowWithinOneUnitOfWork) {
  ASSERT_EQ(connect(), 0);
  Buffer buffer;
  ASSERT_TRUE(logon::store_password(" k1 ", "k2", "first", buffer.bytes));
  EXPECT_EQ(buffer.text(), to_gbk("更新成功！"));
  logon::db_release();
  EXPECT_EQ(db_.Value("SELECT count(*) FROM security020223"), "0");

  for (const char* password : {"first", "second"}) {
    ASSERT_EQ(connect(), 0);
    ASSERT_TRUE(logon::store_password("k1", "k2", password, buffer.bytes));
    ASSERT_TRUE(logon::db_commit(buffer.bytes));
    logon::db_release();
  }
  EXPECT_EQ(db_.Value("SELECT count(*) FROM security020223"), "1");
  EXPECT_EQ(db_.Value("SELECT a003 FROM security020223 WHERE a001 = 'k1' AND a002 = 'k2'"), "second");
}

TEST_F(DatabaseLayer, RefusedWriteRollsBackAndEndsTheConnection) {
  db_.Run("INSERT INTO security020223 VALUES ('k1', 'k2', 'earlier', sysdate)");
  for (const char* statement : {"delete  from security020223", "insert into security020223"}) {
    ASSERT_EQ(connect(), 0);
    sqldb::Database::AddFault(fault_on(statement));
    Buffer buffer;
    EXPECT_FALSE(logon::store_password("k1", "k2", "later", buffer.bytes)) << statement;
    EXPECT_EQ(buffer.text(), update_failed(to_gbk("-900|SQLERRTEXT：ORA-00900: injected fault")))
        << statement;
    EXPECT_FALSE(logon::sql::default_context().connected()) << statement;
    sqldb::Database::ClearFaults();
    EXPECT_EQ(db_.Value("SELECT a003 FROM security020223"), "earlier") << statement;
  }
}

TEST_F(DatabaseLayer, RefusedCommitIsReportedAndUndone) {
  ASSERT_EQ(connect(), 0);
  Buffer buffer;
  ASSERT_TRUE(logon::store_password("k1", "k2", "text", buffer.bytes));
  sqldb::Database::AddFault(fault_on("COMMIT WORK"));
  EXPECT_FALSE(logon::db_commit(buffer.bytes));
  EXPECT_EQ(buffer.text(), update_failed(to_gbk("-900|SQLERRTEXT：ORA-00900: injected fault")));
  logon::db_release();
  EXPECT_EQ(db_.Value("SELECT count(*) FROM security020223"), "0");
}

TEST_F(DatabaseLayer, StatementsRunAsTheLibraryHasAlwaysWrittenThem) {
  ASSERT_EQ(connect(), 0);
  sqldb::Database::EnableLog(true);
  Buffer buffer;
  logon::store_password("k1", "k2", "text", buffer.bytes);
  logon::db_commit(buffer.bytes);
  logon::fetch_password("k1", "k2", buffer.bytes);
  logon::check_staff_login("1001", "digest", buffer.bytes);
  logon::db_release();
  const std::vector<std::string> expected = {
      "delete  from security020223  where (a001=trim(:b0) and a002=trim(:b1))",
      "insert into security020223 (a001,a002,a003,a004) values (trim(:b0),trim(:b1),trim(:b2),sysdate)",
      "COMMIT WORK",
      "select trim(a003) into :b0  from security020223 where (a001=trim(:b1) and a002=trim(:b2))",
      "select NVL(count(*) ,0) into :b0  from gyzd_rsgl_zgda_dlkl where (zggh=trim(:b1) and dlkl=trim(:b2))",
      "ROLLBACK WORK",
  };
  EXPECT_EQ(sqldb::Database::Log(), expected);
}

TEST_F(DatabaseLayer, TextsWithoutRoomInTheHostVariablesAreRefused) {
  ASSERT_EQ(connect(), 0);
  Buffer buffer;
  EXPECT_FALSE(logon::check_staff_login(std::string(500, '1').c_str(), "digest", buffer.bytes));
  EXPECT_EQ(buffer.text(), query_failed(to_gbk("-1480|SQLERRTEXT：ORA-01480: trailing null missing from STR bind value")));
  EXPECT_FALSE(logon::check_staff_login(std::string(499, '1').c_str(), "digest", buffer.bytes));
  EXPECT_EQ(buffer.text(), to_gbk("查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！"));
}

TEST_F(DatabaseLayer, LongErrorTextsAreCutAtSeventyBytes) {
  ASSERT_EQ(connect(), 0);
  sqldb::Fault fault = fault_on("gyzd_rsgl_zgda_dlkl");
  fault.text = "ORA-00900: " + std::string(100, 'e');
  sqldb::Database::AddFault(fault);
  Buffer buffer;
  EXPECT_FALSE(logon::check_staff_login("1001", "digest", buffer.bytes));
  EXPECT_EQ(buffer.text(), query_failed("-900|SQLERRTEXT\xa3\xba" + fault.text.substr(0, 70)));
}

TEST_F(DatabaseLayer, FailedCommitMakesPassWorDFail) {
  sqldb::Database::AddFault(fault_on("COMMIT WORK"));
  char text4[500] = "ab12345678";
  Buffer buffer;
  EXPECT_EQ(logon::run_call("PassWorD", "k1", "k2", text4, buffer.bytes), 0);
  EXPECT_EQ(buffer.text(), update_failed(to_gbk("-900|SQLERRTEXT：ORA-00900: injected fault\r\n"
                                                "应用程序错误【错误代码：000130】！ ")));
  EXPECT_EQ(db_.Value("SELECT count(*) FROM security020223"), "0");
}

}  // namespace

// The program on a database of a PostgreSQL server (run against the test
// server only): an empty database gets the schema and the demo data on the
// first run and keeps what it holds on the next; the log-on library's
// settings made with it lie in the program's data folder; a password in
// the database's URI is never shown, nor written into the settings.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/support/test_database.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};
// The demo year's defect reports, listed.
constexpr char kDefectList[] = "period 2026-01-01 2026-12-31\nbar 护理缺陷上报\n";
constexpr char kDemoReport[] = "| 1001 | 心内科病区 |";

// The one value of a query on the database at `location`; "" when it fails
// (a failure of the test).
std::string Value(const std::string& location, const std::string& query) {
  sqldb::Error error;
  auto db = sqldb::Database::Open(location, false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return "";
  auto statement = db->Prepare(query, &error);
  EXPECT_NE(statement, nullptr) << query << ": " << error.text;
  if (statement == nullptr || !statement->Step(&error)) {
    ADD_FAILURE() << query << ": " << error.text;
    return "";
  }
  const sqldb::Cell cell = statement->Column(0);
  if (cell.IsInt()) return std::to_string(cell.AsInt());
  if (cell.IsReal()) return std::to_string(static_cast<long>(cell.AsReal()));
  return cell.IsText() ? cell.AsText() : "";
}

// `uri` (the test server's form, with a "user=" parameter) with the
// password `password` in its user part.
std::string WithPasswordInUserPart(const std::string& uri, const std::string& password) {
  const size_t user = uri.find("user=");
  const size_t end = uri.find('&', user);
  const std::string name =
      user == std::string::npos ? "kestrova" : uri.substr(user + 5, end == std::string::npos ? end : end - user - 5);
  const size_t after_scheme = uri.find("://") + 3;
  return uri.substr(0, after_scheme) + name + ":" + password + "@" + uri.substr(after_scheme);
}

class ServerDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::TestsOnServer()) GTEST_SKIP() << "needs a database server (KESTROVA_TEST_SERVER)";
  }
};

TEST_F(ServerDatabaseTest, AnEmptyDatabaseGetsTheSchemaAndDemoDataOnceAndKeepsWhatItHolds) {
  RunningProgram program;
  ASSERT_TRUE(program.on_server());
  ASSERT_FALSE(program.DatabaseMade());

  const Outcome first = program.Run(kHeadNurse, kDefectList);
  ASSERT_EQ(first.exit_status, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr(kDemoReport));
  EXPECT_TRUE(program.DatabaseMade());
  // The library's settings, made with the database, are in the program's
  // data folder and its owner's alone; their service directory names the
  // database.
  struct stat info {};
  ASSERT_EQ(stat(program.logon_settings().c_str(), &info), 0) << program.logon_settings();
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string settings = ReadFile(program.logon_settings());
  // The database for the library's role (the test server's URI names its
  // user as a parameter).
  EXPECT_THAT(settings, HasSubstr("directory.security = postgresql://" + program.logon_user() + "@/"));

  // What the database holds since then stays: the second run makes nothing.
  const std::string reports = Value(program.database(), "SELECT count(*) FROM hl_hlqxsb");
  {
    sqldb::Error error;
    auto db = sqldb::Database::Open(program.database(), false, &error);
    ASSERT_NE(db, nullptr) << error.text;
    ASSERT_TRUE(db->Execute("UPDATE hl_hlqxsb SET fsjg = '第二次运行前改过' WHERE jlxh = 1001").ok());
    ASSERT_TRUE(db->Commit().ok());
  }
  const Outcome second = program.Run(kHeadNurse, kDefectList);
  ASSERT_EQ(second.exit_status, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr(kDemoReport));
  EXPECT_EQ(Value(program.database(), "SELECT count(*) FROM hl_hlqxsb"), reports);
  EXPECT_EQ(Value(program.database(), "SELECT fsjg FROM hl_hlqxsb WHERE jlxh = 1001"), "第二次运行前改过");
  // The server checks the role's log-on itself: no account row.
  EXPECT_EQ(Value(program.database(), "SELECT count(*) FROM logon_account"), "0");
  EXPECT_EQ(ReadFile(program.logon_settings()), settings) << "the settings were made again";
}

TEST_F(ServerDatabaseTest, APasswordInTheUriIsNeverShownNorWrittenIntoTheSettings) {
  // The test server lets its user on without a password: the one in the
  // URI is there only to be hidden.
  constexpr char kSecret[] = "Uri-Secret-7431";
  RunningProgram program;
  const std::string in_user_part = WithPasswordInUserPart(program.database(), kSecret);
  const std::string as_parameter = program.database() + "&password=" + kSecret;
  const std::string missing = WithPasswordInUserPart(testsupport::WithDatabaseName(program.database(), "kt_none_"
                                                                                   "such"), kSecret);
  const struct {
    const char* name;
    std::string location;
    int exit_status;
    const char* told;  // what the output holds besides
  } cases[] = {
      {"first run, password in the user part", in_user_part, 0, kDemoReport},
      {"next run, password as a parameter", as_parameter, 0, kDemoReport},
      {"a database that is not there", missing, 1, ":***@"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = program.RunApart(kHeadNurse, kDefectList, {"KESTROVA_DATABASE=" + c.location});
    EXPECT_EQ(outcome.exit_status, c.exit_status) << c.name << "\n" << outcome.output << outcome.errors;
    EXPECT_THAT(outcome.output + outcome.errors, HasSubstr(c.told)) << c.name;
    EXPECT_THAT(outcome.output, Not(HasSubstr(kSecret))) << c.name;
    EXPECT_THAT(outcome.errors, Not(HasSubstr(kSecret))) << c.name;
  }
  const std::string settings = ReadFile(program.logon_settings());
  EXPECT_THAT(settings, HasSubstr("directory.security = "));
  EXPECT_THAT(settings, Not(HasSubstr(kSecret)));
}

// The settings' lines of `settings` that start with `start`.
std::vector<std::string> Lines(const std::string& settings, const std::string& start) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < settings.size();) {
    size_t end = settings.find('\n', at);
    if (end == std::string::npos) end = settings.size();
    if (settings.compare(at, start.size(), start) == 0) lines.push_back(settings.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The first run makes the library's role, which logs on with the password
// kept only in the private settings; the next run logs on with it.
TEST_F(ServerDatabaseTest, TheFirstRunMakesTheLibrarysRoleAndTheNextUsesIt) {
  RunningProgram program;
  const Outcome first = program.RunApart(kHeadNurse, kDefectList);
  ASSERT_EQ(first.exit_status, 0) << first.output << first.errors;
  EXPECT_EQ(first.errors, "");
  const std::string role = program.logon_user();
  EXPECT_EQ(Value(program.database(), "SELECT count(*) FROM pg_roles WHERE rolname = '" + role +
                                          "' AND rolcanlogin AND NOT rolsuper AND NOT rolcreaterole"),
            "1");
  const std::string settings = ReadFile(program.logon_settings());
  EXPECT_EQ(Lines(settings, "user = "), std::vector<std::string>{"user = " + role});
  const std::vector<std::string> password = Lines(settings, "password = ");
  ASSERT_EQ(password.size(), 1u) << settings;
  const std::string secret = password[0].substr(11);
  EXPECT_GE(secret.size(), 16u);
  // The directory names the database for the role, with no password.
  const std::vector<std::string> directory = Lines(settings, "directory.security = ");
  ASSERT_EQ(directory.size(), 1u) << settings;
  EXPECT_THAT(directory[0], HasSubstr("://" + role + "@"));
  EXPECT_THAT(directory[0], Not(HasSubstr("user=")));
  EXPECT_THAT(directory[0], Not(HasSubstr(secret)));
  EXPECT_THAT(Value(program.database(), "SELECT rolpassword FROM pg_authid WHERE rolname = '" + role + "'"),
              Not(HasSubstr(secret)));
  EXPECT_THAT(first.output, Not(HasSubstr(secret)));

  const Outcome next = program.RunApart(kHeadNurse, kDefectList);
  EXPECT_EQ(next.exit_status, 0) << next.output << next.errors;
  EXPECT_THAT(next.output, HasSubstr(kDemoReport));
  EXPECT_EQ(ReadFile(program.logon_settings()), settings);
  EXPECT_THAT(next.output + next.errors, Not(HasSubstr(secret)));
}

// A role that is there already is used as it is: the program does not know
// its password, writes none, says so, and grants the role the library's
// tables; with the password given the library logs on.
TEST_F(ServerDatabaseTest, ARoleMadeBeforehandIsUsedAsItIs) {
  RunningProgram program;
  testsupport::ThrowawayRole made;
  made.Create("Made-By-The-Administrator-1");
  made.Forget(program.database());
  const std::vector<std::string> as_made = {"KESTROVA_LOGON_USER=" + made.name()};
  const Outcome first = program.RunApart(kHeadNurse, kDefectList, as_made);
  EXPECT_NE(first.exit_status, 0) << first.output << first.errors;
  EXPECT_THAT(first.errors, HasSubstr("程序没有建立登录库的数据库角色 " + made.name()));
  EXPECT_THAT(first.errors, HasSubstr("KELVARO_SETTINGS"));
  EXPECT_THAT(first.errors, HasSubstr(program.logon_settings().string()));
  std::string settings = ReadFile(program.logon_settings());
  EXPECT_EQ(Lines(settings, "password"), std::vector<std::string>{});
  EXPECT_EQ(Lines(settings, "user = "), std::vector<std::string>{"user = " + made.name()});

  settings += "password = Made-By-The-Administrator-1\n";
  std::ofstream(program.logon_settings(), std::ios::binary) << settings;
  const Outcome given = program.RunApart(kHeadNurse, kDefectList, as_made);
  EXPECT_EQ(given.exit_status, 0) << given.output << given.errors;
  EXPECT_THAT(given.output, HasSubstr(kDemoReport));
  EXPECT_THAT(given.output + given.errors, Not(HasSubstr("Made-By-The-Administrator-1")));
}

}  // namespace
}  // namespace kestrova_app_test

namespace kestrova_app_test {
namespace {

// After the first run, as the database's owner: the workstations' role has
// the rows of the hospital's tables but none of the log-on tables (which the
// administrator's default privileges gave it), the library's role only
// those and no temporary tables, and neither may make roles.
TEST_F(ServerDatabaseTest, TheFirstRunLeavesEachRoleItsOwnRightsAlone) {
  RunningProgram program;
  const std::string workstation = testsupport::TestWorkstationRole();
  if (workstation.empty()) GTEST_SKIP() << "needs the workstations' role (scripts/with_test_server.sh)";
  ASSERT_EQ(program.RunApart(kHeadNurse, kDefectList).exit_status, 0);
  const std::string logon = program.logon_user();
  const struct {
    std::string question;
    const char* answer;
  } rights[] = {
      {"has_table_privilege('" + workstation + "', 'hl_hlqxsb', 'SELECT,INSERT,UPDATE,DELETE')", "t"},
      {"has_sequence_privilege('" + workstation + "', 'seq_hl_vomrak', 'USAGE')", "t"},
      {"has_table_privilege('" + workstation + "', 'gyzd_rsgl_zgda_dlkl', 'SELECT,INSERT,UPDATE,DELETE')", "f"},
      {"has_table_privilege('" + workstation + "', 'security020223', 'SELECT,INSERT,UPDATE,DELETE')", "f"},
      {"has_schema_privilege('" + workstation + "', 'public', 'CREATE')", "f"},
      {"has_table_privilege('" + logon + "', 'gyzd_rsgl_zgda_dlkl', 'SELECT')", "t"},
      {"has_table_privilege('" + logon + "', 'hl_hlqxsb', 'SELECT,INSERT,UPDATE,DELETE')", "f"},
      {"has_database_privilege('" + logon + "', current_database(), 'TEMPORARY')", "f"},
      {"(SELECT bool_or(rolcreaterole OR rolsuper) FROM pg_roles WHERE rolname IN ('" + workstation + "', '" +
           logon + "'))",
       "f"},
  };
  for (const auto& right : rights) {
    EXPECT_EQ(Value(program.database(), "SELECT CASE WHEN " + right.question + " THEN 't' ELSE 'f' END FROM dual"),
              right.answer)
        << right.question;
  }
}

// A workstation's role cannot make the hospital's tables: its first run on
// an empty database says that the owner is to run first, and makes nothing.
TEST_F(ServerDatabaseTest, AWorkstationsFirstRunLeavesTheMakingToTheOwner) {
  RunningProgram program;
  if (testsupport::TestWorkstationRole().empty()) GTEST_SKIP() << "needs the workstations' role";
  const Outcome outcome =
      program.RunApart(kHeadNurse, kDefectList, {"KESTROVA_DATABASE=" + program.workstation_database()});
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output << outcome.errors;
  EXPECT_THAT(outcome.errors, HasSubstr("ORA-01031"));
  EXPECT_THAT(outcome.errors, HasSubstr("请先以所有者的角色运行一次本程序"));
  EXPECT_FALSE(program.DatabaseMade());
  EXPECT_FALSE(std::filesystem::exists(program.logon_settings()));
}

// A role that lacks a grant the library's statements need is told, at the
// log-on, the GRANT that the database's administrator runs.
TEST_F(ServerDatabaseTest, ALogOnRoleThatLacksAGrantIsToldTheGrantItNeeds) {
  RunningProgram program;
  ASSERT_EQ(program.RunApart(kHeadNurse, kDefectList).exit_status, 0);
  const std::string role = program.logon_user();
  const struct {
    const char* name;
    std::string revoke;  // run as the owner, in the database
    std::string grant;   // what the person is told to run
  } cases[] = {
      {"the staff log-in table", "REVOKE SELECT ON gyzd_rsgl_zgda_dlkl FROM " + role,
       "GRANT SELECT ON TABLE public.gyzd_rsgl_zgda_dlkl TO " + role + ";"},
      {"the schema", "REVOKE USAGE ON SCHEMA public FROM " + role, "GRANT USAGE ON SCHEMA public TO " + role + ";"},
      {"the database", "DO $$ BEGIN EXECUTE format('REVOKE CONNECT ON DATABASE %I FROM " + role +
                           "', current_database()); END $$",
       "GRANT CONNECT ON DATABASE "},
  };
  for (const auto& c : cases) {
    testsupport::RunOnServerDatabase(program.database(), c.revoke);
    const Outcome refused = program.RunApart(kHeadNurse, kDefectList);
    EXPECT_EQ(refused.exit_status, 1) << c.name << "\n" << refused.output << refused.errors;
    EXPECT_THAT(refused.output, HasSubstr("登录库的数据库角色 " + role + " 缺少权限，请数据库管理员执行：")) << c.name;
    EXPECT_THAT(refused.output, HasSubstr(c.grant)) << c.name;
    EXPECT_THAT(refused.output, HasSubstr(" TO " + role + ";")) << c.name;
    // What the person is told to run gives the role what it lacked.
    const size_t at = refused.output.find(c.grant);
    const size_t end = refused.output.find(';', at);
    if (at == std::string::npos || end == std::string::npos) continue;
    testsupport::RunOnServerDatabase(program.database(), refused.output.substr(at, end - at));
    const Outcome granted = program.RunApart(kHeadNurse, kDefectList);
    EXPECT_EQ(granted.exit_status, 0) << c.name << "\n" << granted.output << granted.errors;
  }
}

}  // namespace
}  // namespace kestrova_app_test

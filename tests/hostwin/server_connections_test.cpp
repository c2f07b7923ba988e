// The sessions one program holds on the database server (run against the
// test server only): the two the module uses, sqlca and sqlca2, the host's
// look-ups riding on sqlca2's; the log-on library's connection is there
// only while it checks a log-on.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "module/host/application.h"
#include "module/host/logon_library.h"
#include "tests/support/logon_library_setup.h"
#include "tests/support/module_fixture.h"

namespace {

using kestrova::testing::InstallLogOnLibrary;
using kestrova::testing::RemoveLogOnLibrary;

class ServerConnectionsTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    if (!testsupport::TestsOnServer()) GTEST_SKIP() << "needs a database server (KESTROVA_TEST_SERVER)";
    ModuleTest::SetUp();
    if (HasFatalFailure()) return;
    InstallLogOnLibrary(database, directory);
  }
  void TearDown() override {
    RemoveLogOnLibrary();
    ModuleTest::TearDown();
  }

  // The sessions on the test's database other than the one asking, as the
  // server lists them; -1 when it cannot be asked (a failure of the test).
  int SessionsOnTheDatabase() {
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(database.c_str()), &PQfinish);
    EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexec(conn.get(),
               "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()"),
        &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      ADD_FAILURE() << PQerrorMessage(conn.get());
      return -1;
    }
    return std::stoi(PQgetvalue(result.get(), 0, 0));
  }
};

TEST_F(ServerConnectionsTest, AProgramHoldsTheModulesTwoSessionsAndTheLogOnLibrarysOnlyWhileItChecks) {
  EXPECT_EQ(SessionsOnTheDatabase(), 2);
  // The host's look-ups run without a session of their own.
  rt::Value now = rt::Value::Null(rt::Type::DateTime);
  ASSERT_EQ(app->host_session().SelectInto("SELECT sysdate FROM dual", {}, {now}), 0)
      << app->host_session().sqlerrtext();
  EXPECT_EQ(SessionsOnTheDatabase(), 2);

  std::string error;
  std::unique_ptr<host::LogonLibrary> library =
      host::LogonLibrary::Load(host::LogonLibrary::HostLibraryFolder(), &error);
  ASSERT_NE(library, nullptr) << error;
  std::string message;
  EXPECT_EQ(library->CheckStaff("10007", "demo10007", &message), host::StaffCheck::kAccepted) << message;
  EXPECT_EQ(library->CheckStaff("10007", "wrong", &message), host::StaffCheck::kRefused) << message;
  EXPECT_EQ(SessionsOnTheDatabase(), 2);
}

}  // namespace

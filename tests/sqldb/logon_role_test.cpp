// The log-on library's role as any database answers for it: a file has no
// server to make it on, and a server makes it only of plain names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sqldb/database.h"
#include "sqldb/logon_role.h"
#include "tests/sqldb/temp_database.h"
#include "tests/support/test_database.h"

namespace sqldb {
namespace {

const LogonRoleNeeds kNeeds = {{{"gyzd_rsgl_zgda_dlkl", {"SELECT"}}}, {"gyzd_rsgl_zgda_dlkl"}};

TEST(LogonRoleTest, AFileAnswersThatThereIsNoServer) {
  testing::TempFolder folder;
  std::unique_ptr<Database> db = testing::OpenOrFail(folder.File("hospital.db"));
  ASSERT_NE(db, nullptr);
  LogonRole role;
  std::string error;
  EXPECT_FALSE(PrepareLogonRole(*db, "kestrova_logon", kNeeds, &role, &error));
  EXPECT_EQ(error, "登录库角色只能在数据库服务器上、事务之外设置");
  EXPECT_FALSE(role.password);
  EXPECT_FALSE(role.granted);
  EXPECT_EQ(MissingLogonGrants(*db, "kestrova_logon", kNeeds), "");
}

TEST(LogonRoleTest, AServerRefusesNamesThatAreNotPlainBeforeItAsksAnything) {
  if (!testsupport::TestsOnServer()) GTEST_SKIP() << "needs a database server (scripts/with_test_server.sh)";
  testsupport::FreshDatabase database{"kestrova-role-"};
  Error failure;
  std::unique_ptr<Database> db = Database::Open(database.location(), false, &failure);
  ASSERT_NE(db, nullptr) << failure.text;
  const struct {
    const char* what;
    LogonRoleNeeds needs;
  } cases[] = {
      {"a quoted table", {{{"t', current_schema()); DROP TABLE x; --", {"SELECT"}}}, {}}},
      {"an upper-case table", {{{"Jl", {"SELECT"}}}, {}}},
      {"a table without a privilege", {{{"jl", {}}}, {}}},
      {"a privilege that is no word", {{{"jl", {"SELECT')"}}}, {}}},
      {"an own table that is quoted", {{}, {"jl') OR ('1"}}},
  };
  for (const auto& c : cases) {
    LogonRole role;
    std::string error;
    EXPECT_FALSE(PrepareLogonRole(*db, "kestrova_role_test", c.needs, &role, &error)) << c.what;
    EXPECT_EQ(error, "登录库角色所需的表名或权限不可用") << c.what;
    EXPECT_FALSE(role.password) << c.what;
    EXPECT_EQ(MissingLogonGrants(*db, "kestrova_role_test", c.needs), "") << c.what;
  }
}

}  // namespace
}  // namespace sqldb

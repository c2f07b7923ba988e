// A workstation's role on the server (run against the test server only):
// it has the rows of the tables and the numbers of the sequences that the
// owner made, no more, and a right it lacks is refused with the GRANT that
// would give it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sqldb/database.h"
#include "tests/support/test_database.h"

namespace {

using ::testing::HasSubstr;

class ServerRightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::TestsOnServer() || testsupport::TestWorkstationRole().empty()) {
      GTEST_SKIP() << "needs a database server with a workstations' role (scripts/with_test_server.sh)";
    }
    Owner("CREATE TABLE jl (jlxh NUMBER(10), mc VARCHAR2(20)); CREATE SEQUENCE seq_jl");
    sqldb::Error error;
    workstation_ = sqldb::Database::Open(database_.workstation_location(), false, &error);
    ASSERT_NE(workstation_, nullptr) << error.text;
  }

  // Runs `script` as the database's owner and commits it.
  void Owner(const std::string& script) {
    sqldb::Error error;
    auto db = sqldb::Database::Open(database_.location(), false, &error);
    ASSERT_NE(db, nullptr) << error.text;
    error = db->ExecuteScript(script);
    ASSERT_TRUE(error.ok()) << error.text;
    ASSERT_TRUE(db->Commit().ok());
  }

  testsupport::FreshDatabase database_{"kestrova-rights-"};
  std::unique_ptr<sqldb::Database> workstation_;
};

TEST_F(ServerRightsTest, AWorkstationHasTheRowsAndNumbersAndNothingMore) {
  EXPECT_TRUE(workstation_->ExecuteScript("INSERT INTO jl VALUES (1, '跌倒'); UPDATE jl SET mc = '压疮'; "
                                          "SELECT seq_jl.NEXTVAL FROM dual; DELETE FROM jl")
                  .ok());
  EXPECT_TRUE(workstation_->Commit().ok());
  const struct {
    const char* name;
    const char* statement;
  } refused[] = {
      {"a table", "CREATE TABLE jl2 (n NUMBER(1))"},
      {"a change of a table", "ALTER TABLE jl ADD n NUMBER(1)"},
      {"a temporary table", "CREATE TEMPORARY TABLE jl_temp (n NUMBER(1))"},
      {"a role's right", "GRANT pg_execute_server_program TO CURRENT_USER"},
      {"a role", "CREATE ROLE kestrova_not_allowed"},
  };
  for (const auto& c : refused) {
    const sqldb::Error error = workstation_->Execute(c.statement);
    EXPECT_FALSE(error.ok()) << c.name;
    EXPECT_THAT(error.text, HasSubstr("ORA-01031")) << c.name;
  }
}

TEST_F(ServerRightsTest, ARightTheRoleLacksIsRefusedWithTheGrantThatGivesIt) {
  const std::string role = testsupport::TestWorkstationRole();
  Owner("REVOKE ALL ON jl FROM " + role + "; REVOKE ALL ON seq_jl FROM " + role);
  const struct {
    const char* name;
    const char* statement;
    std::string grant;
  } cases[] = {
      {"a table's rows", "SELECT count(*) FROM jl", "GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE jl TO " + role + ";"},
      {"a sequence's numbers", "SELECT seq_jl.NEXTVAL FROM dual", "GRANT USAGE, SELECT ON SEQUENCE seq_jl TO " + role + ";"},
  };
  for (const auto& c : cases) {
    const sqldb::Error error = workstation_->Execute(c.statement);
    EXPECT_EQ(error.code, 1031) << c.name << ": " << error.text;
    EXPECT_THAT(error.text, HasSubstr(c.grant)) << c.name;
  }

  // Kept from the database itself, the role is refused at the log-on.
  testsupport::RunOnServerDatabase(database_.location(), "DO $$ BEGIN EXECUTE format('REVOKE CONNECT ON DATABASE %I FROM " +
                                                            role + "', current_database()); END $$");
  sqldb::Error error;
  EXPECT_EQ(sqldb::Database::Open(database_.workstation_location(), false, &error), nullptr);
  EXPECT_THAT(error.text, HasSubstr("GRANT CONNECT ON DATABASE "));
  EXPECT_THAT(error.text, HasSubstr(" TO " + role + ";"));
}

}  // namespace

// The permission test gf_gnqxkz over the host's permission tables, and the
// transaction class's commit and rollback, on the embedded database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "runtime/operators.h"
#include "runtime/scripted_frontend.h"
#include "sqldb/database.h"
#include "tests/host/host_database.h"

namespace {

using rt::Value;

class PermissionTest : public ::testing::Test {
 protected:
  // Two users hold codes, so a test can tell "granted to this user" from "granted to somebody".
  // The signed-on user is 10007, with two codes; 10058 holds a third. A failed connection ends the
  // test here, before its body runs.
  void SetUp() override {
    database.Run(
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlqxsb');"
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj');"
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10058', 'qx_hlycsb');");
    std::string error;
    ASSERT_TRUE(app.Connect(database.path(), &error)) << error;
    host::login().userid = Value("10007");
  }
  // Faults are set on the Database class and not on one object, so one left over would otherwise
  // reach the next test.
  void TearDown() override { sqldb::Database::ClearFaults(); }

  // The database comes first because members are destroyed in reverse: the application goes before
  // the database it is connected to.
  host_test::HostDatabase database;
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
};

TEST_F(PermissionTest, GrantsOnlyTheUsersCodes) {
  struct Case {
    std::string code;
    Value answer;
  };
  // An empty or unknown code is a plain false, not null; null is kept for a question that could
  // not be answered.
  const std::vector<Case> cases = {
      {"qx_hlqxsb", Value(true)},
      {"qx_hlzlpj", Value(true)},
      {"qx_hlycsb", Value(false)},  // another user's code
      {"QX_HLQXSB", Value(false)},  // codes are exact
      {"", Value(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(host::gf_gnqxkz(c.code), c.answer);
  }
}

TEST_F(PermissionTest, RecordsEveryCallInOrder) {
  host::gf_gnqxkz("qx_hlqxsb");
  // This code is not granted to 10007. Refused and repeated calls are recorded just like the first
  // granted one.
  host::gf_gnqxkz("qx_hljscwsb");
  host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_EQ(app.permission_log(),
            (std::vector<std::string>{"qx_hlqxsb", "qx_hljscwsb", "qx_hlqxsb"}));
  app.ClearPermissionLog();
  EXPECT_TRUE(app.permission_log().empty());
}

// No answer may be kept between calls: the same code goes from false to true and back as its row
// is inserted and deleted while the application stays connected.
TEST_F(PermissionTest, AskedAfreshAtEveryCall) {
  EXPECT_EQ(host::gf_gnqxkz("qx_hlsjsb"), Value(false));
  database.Run("INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlsjsb')");
  EXPECT_EQ(host::gf_gnqxkz("qx_hlsjsb"), Value(true));
  database.Run("DELETE FROM xt_yhqx WHERE yhid = '10007' AND qxdm = 'qx_hlsjsb'");
  EXPECT_EQ(host::gf_gnqxkz("qx_hlsjsb"), Value(false));
}

TEST_F(PermissionTest, NoUserOrAFailedLookUpAnswersNullWhichRefuses) {
  host::login().userid = Value::Null(rt::Type::String);
  Value no_user = host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_TRUE(no_user.IsNull());
  EXPECT_FALSE(rt::IsTrue(no_user));

  host::login().userid = Value("10007");
  // Makes the look-up itself fail, as it reads from xt_yhqx, although user 10007 does hold the
  // code.
  sqldb::Database::AddFault(sqldb::Fault{"FROM xt_yhqx"});
  Value failed = host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_TRUE(failed.IsNull());
  // Both calls are in the log, even though neither got an answer.
  EXPECT_EQ(app.permission_log().size(), 2u);
}

TEST_F(PermissionTest, LookUpLeavesTheModulesTransactionResultsAlone) {
  Value missing = Value::Null(rt::Type::String);
  // No such user exists, which leaves sqlcode at 100, the code for no row found. The look-up below
  // does find a row, so it would change that code if it reported through sqlca.
  host::sqlca().SelectInto("SELECT yhxm FROM xt_yhxx WHERE yhid = 'none'", {}, {missing});
  ASSERT_EQ(host::sqlca().sqlcode(), 100);
  host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_EQ(host::sqlca().sqlcode(), 100);
}

TEST_F(PermissionTest, CommitAnswersZeroAndRollbackUndoes) {
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_a', 'a')"), 0);
  EXPECT_EQ(host::sqlca().of_commit(), 0);
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_b', 'b')"), 0);
  EXPECT_EQ(host::sqlca().of_rollback(), 0);
  Value count = Value::Long(0);
  // Counts through the other transaction object, so what is seen is the committed state: qx_a
  // remains and qx_b is undone, which makes 1.
  host::sqlca2().SelectInto("SELECT count(*) FROM xt_qxdm WHERE qxdm IN ('qx_a', 'qx_b')", {},
                            {count});
  EXPECT_EQ(count.AsInt(), 1);
}

TEST_F(PermissionTest, FailedCommitAnswersMinusOne) {
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_c', 'c')"), 0);
  // The fault is added after the insert, so that the commit is what fails. The rollback afterwards
  // must still answer 0, leaving the transaction usable by its caller.
  sqldb::Database::AddFault(sqldb::Fault{"COMMIT"});
  EXPECT_EQ(host::sqlca().of_commit(), -1);
  EXPECT_NE(host::sqlca().sqldbcode(), 0);
  EXPECT_EQ(host::sqlca().of_rollback(), 0);
}

// Needs no fixture, since that one connects to a real database. The path does not exist, and the
// failure must leave both transactions unconnected and say why in error.
TEST(ConnectTest, MissingDatabaseConnectsNothing) {
  rt::ScriptedFrontEnd frontend;
  host::Application app(frontend);
  std::string error;
  EXPECT_FALSE(app.Connect("/nonexistent/folder/host.db", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(app.sqlca().IsConnected());
  EXPECT_FALSE(app.sqlca2().IsConnected());
}

}  // namespace

// The host's look-ups in its own tables (permissions, system parameters)
// and the transaction class's commit and rollback, on the embedded database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/gf_getxtcs.h"
#include "module/host/gf_gnqxkz.h"
#include "runtime/operators.h"
#include "runtime/scripted_frontend.h"
#include "sqldb/database.h"
#include "tests/host/host_database.h"

namespace {

using rt::Value;

class PermissionTest : public ::testing::Test {
 protected:
  // User 10007 logs in with two codes. The third code belongs to 10058 and shows that the look-up
  // goes by user and not by code alone.
  void SetUp() override {
    database.Run(
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlqxsb');"
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj');"
        "INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10058', 'qx_hlycsb');");
    std::string error;
    ASSERT_TRUE(app.Connect(database.location(), &error)) << error;
    host::login().userid = Value("10007");
  }
  void TearDown() override { sqldb::Database::ClearFaults(); }

  host_test::HostDatabase database;
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
};

// A code is compared exactly, including its case, and an empty code is refused like an unknown
// one. These refusals are false and not null, which is kept for look-ups that could not be made.
TEST_F(PermissionTest, GrantsOnlyTheUsersCodes) {
  struct Case {
    std::string code;
    Value answer;
  };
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

// The log takes the code that was asked for, whether or not it was granted: qx_hljscwsb is not
// among this user's rows and is still listed. Repeated calls are not merged.
TEST_F(PermissionTest, RecordsEveryCallInOrder) {
  host::gf_gnqxkz("qx_hlqxsb");
  host::gf_gnqxkz("qx_hljscwsb");
  host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_EQ(app.permission_log(),
            (std::vector<std::string>{"qx_hlqxsb", "qx_hljscwsb", "qx_hlqxsb"}));
  app.ClearPermissionLog();
  EXPECT_TRUE(app.permission_log().empty());
}

// The answer must not be cached. Rows granted or withdrawn through another session count from the
// very next call.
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
  // Null is neither granted nor refused, so callers have to test with IsTrue, which takes null as
  // a refusal.
  EXPECT_FALSE(rt::IsTrue(no_user));

  host::login().userid = Value("10007");
  sqldb::Database::AddFault(sqldb::Fault{"FROM xt_yhqx"});
  Value failed = host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_TRUE(failed.IsNull());
  // Both calls are logged although neither could give an answer.
  EXPECT_EQ(app.permission_log().size(), 2u);
}

TEST_F(PermissionTest, LookUpLeavesTheModulesTransactionResultsAlone) {
  Value missing = Value::Null(rt::Type::String);
  // No such user exists, so the select finds no row and sets sqlcode to 100.
  host::sqlca().SelectInto("SELECT yhxm FROM xt_yhxx WHERE yhid = 'none'", {}, {missing});
  ASSERT_EQ(host::sqlca().sqlcode(), 100);
  // The permission look-up runs between a module's statement and its check of sqlcode. If it
  // changed sqlca, the module would read the look-up's result in place of its own.
  host::gf_gnqxkz("qx_hlqxsb");
  EXPECT_EQ(host::sqlca().sqlcode(), 100);
}

TEST_F(PermissionTest, CommitAnswersZeroAndRollbackUndoes) {
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_a', 'a')"), 0);
  EXPECT_EQ(host::sqlca().of_commit(), 0);
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_b', 'b')"), 0);
  EXPECT_EQ(host::sqlca().of_rollback(), 0);
  Value count = Value::Long(0);
  // Counts through the second transaction, which sees committed rows only. The answer 1 proves
  // both that qx_a was committed and that qx_b was undone.
  host::sqlca2().SelectInto("SELECT count(*) FROM xt_qxdm WHERE qxdm IN ('qx_a', 'qx_b')", {},
                            {count});
  EXPECT_EQ(count.AsInt(), 1);
}

TEST_F(PermissionTest, FailedCommitAnswersMinusOne) {
  ASSERT_EQ(host::sqlca().Execute("INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_c', 'c')"), 0);
  // Makes the commit itself fail after the insert has succeeded. The caller gets -1, finds the
  // database's code in sqldbcode, and can still roll back.
  sqldb::Database::AddFault(sqldb::Fault{"COMMIT"});
  EXPECT_EQ(host::sqlca().of_commit(), -1);
  EXPECT_NE(host::sqlca().sqldbcode(), 0);
  EXPECT_EQ(host::sqlca().of_rollback(), 0);
}

// Takes over the connected database and application of PermissionTest, and groups the parameter
// tests under a name of their own.
class SystemParameterTest : public PermissionTest {};

TEST_F(SystemParameterTest, FoundParameterFillsTheThreeVariables) {
  database.Run(
      "INSERT INTO ywcs (xtxh, csmc, csz1, csz2, csz3) VALUES (1, '年度结转日', 'a', 2.5, "
      "TO_DATE('2000-01-31 23:59:59', 'yyyy-mm-dd hh24:mi:ss'))");
  Value text = Value("");
  Value number = Value(rt::Decimal(0));
  Value moment = Value::Null(rt::Type::DateTime);
  // The row is found by system number and parameter name. The request names CSZ3, yet all three
  // variables are filled, from csz1, csz2 and csz3 in turn.
  EXPECT_EQ(host::gf_getxtcs(Value::Integer(1), "YWCS", "年度结转日", "CSZ3", text, number, moment), 1);
  EXPECT_EQ(text, Value("a"));
  EXPECT_EQ(number, Value(*rt::Decimal::Parse("2.5")));
  EXPECT_EQ(moment, Value(rt::DateTime{*rt::Date::FromYmd(2000, 1, 31), *rt::Time::FromHms(23, 59, 59)}));
}

TEST_F(SystemParameterTest, MissingParameterOrBadRequestKeepsTheVariables) {
  database.Run("INSERT INTO ywcs (xtxh, csmc, csz3) VALUES (1, '年度结转日', NULL)");
  struct Case {
    std::string what;
    int xtxh;
    std::string table, name, column;
    int result;
  };
  // The result 0 means the request was valid but no row matched, as for system 2 or a shortened
  // name. The result -1 means the table or column name was not accepted. In both cases text and
  // number keep what they held before.
  const std::vector<Case> cases = {
      {"other system", 2, "YWCS", "年度结转日", "CSZ3", 0},
      {"other name", 1, "YWCS", "年度", "CSZ3", 0},
      {"unknown table", 1, "XTCS", "年度结转日", "CSZ3", -1},
      {"unknown column", 1, "YWCS", "年度结转日", "CSZ9", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value text = Value("kept");
    Value number = Value(rt::Decimal(7));
    Value moment = Value::Null(rt::Type::DateTime);
    EXPECT_EQ(host::gf_getxtcs(Value::Integer(c.xtxh), c.table, c.name, c.column, text, number, moment),
              c.result);
    EXPECT_EQ(text, Value("kept"));
    EXPECT_EQ(number, Value(rt::Decimal(7)));
  }
  // Found with a null date-time: 1, and the variable becomes null.
  Value text, number;
  // Starts with a real date-time, so the null seen afterwards must have been written by the call.
  Value moment = Value(rt::DateTime{});
  // Table and column are given in lower case here and are accepted just like the upper-case names.
  EXPECT_EQ(host::gf_getxtcs(Value::Integer(1), "ywcs", "年度结转日", "csz3", text, number, moment), 1);
  EXPECT_TRUE(moment.IsNull());
}

// A statement that fails answers -1 like a bad request, so it cannot be mistaken for the 0 of a
// parameter that is not there.
TEST_F(SystemParameterTest, FailedLookUpAnswersMinusOne) {
  sqldb::Database::AddFault(sqldb::Fault{"FROM ywcs"});
  Value text, number, moment;
  EXPECT_EQ(host::gf_getxtcs(Value::Integer(1), "YWCS", "年度结转日", "CSZ3", text, number, moment), -1);
}

TEST(ConnectTest, MissingDatabaseConnectsNothing) {
  rt::ScriptedFrontEnd frontend;
  host::Application app(frontend);
  std::string error;
  // A failed connection is reported by the result and the error text, not by an exception, and
  // leaves both transactions unconnected.
  EXPECT_FALSE(app.Connect("/nonexistent/folder/host.db", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(app.sqlca().IsConnected());
  EXPECT_FALSE(app.sqlca2().IsConnected());
}

}  // namespace

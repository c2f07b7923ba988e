// Oracle's functions and the hospital database's own on the database
// server: each Oracle expression is rewritten as the server's dialect does
// it and run on a fresh database that holds the functions, with Oracle's
// result expected. The server is the one KESTROVA_TEST_SERVER names.
// Oracle's results that every backend must give are in functions_test.cpp,
// which runs on the server too; the cases here are the server's own roads
// (its implicit conversions, masks, date reading and errors).

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "sqldb/dialect/lexer.h"
#include "sqldb/dialect/syntax_tree.h"
#include "sqldb/postgres/function_calls.h"
#include "tests/support/test_database.h"

namespace sqldb::postgres {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The moment that sysdate stands for in these tests.
constexpr const char* kServerTime = "2024-03-05 09:30:00";

// The passes of the server's dialect that come before the function calls'
// rewrite, as far as these expressions need them: host variables as $1, $2
// ..., the literal '' as NULL and sysdate as the session's fixed moment.
Nodes DialectWords(std::string_view oracle_sql) {
  Nodes nodes = FlatNodes(Tokenize(oracle_sql));
  int parameters = 0;
  for (Node& n : nodes) {
    if (n.token.kind == TokenKind::kParameter) n.token.text = "$" + std::to_string(++parameters);
    if (n.token.kind == TokenKind::kString && n.token.text == "''") n.token = {TokenKind::kWord, "NULL"};
    if (n.Is("SYSDATE")) n.token.text = "current_setting('sqldb.server_time')::timestamp(0)";
  }
  return nodes;
}

// Rewrites the calls of every level, the nested levels first, as the
// dialect does.
void RewriteEveryLevel(Nodes* level) {
  for (Node& n : *level) {
    if (n.group) RewriteEveryLevel(&n.children);
  }
  RewriteFunctionCalls(level);
}

std::string ServerText(std::string_view oracle_sql) {
  Nodes tree = Nest(DialectWords(oracle_sql));
  RewriteEveryLevel(&tree);
  return Print(tree);
}

// A value as Oracle shows it: NULL, a number without trailing zeros, a text
// quoted; an error as its first nine characters ("ORA-01843") or, for an
// error of the server's own, "SQLSTATE xxxxx".
std::string Shown(PGresult* result) {
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    std::string message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                              ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : "";
    if (message.rfind("ORA-", 0) == 0) return message.substr(0, 9);
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return std::string("SQLSTATE ") + (state ? state : "?") + " " + message;
  }
  if (PQgetisnull(result, 0, 0)) return "NULL";
  std::string value = PQgetvalue(result, 0, 0);
  constexpr Oid kNumeric = 1700, kInt4 = 23, kInt8 = 20, kFloat8 = 701;
  Oid type = PQftype(result, 0);
  if (type == kInt4 || type == kInt8 || type == kFloat8) return value;
  if (type != kNumeric) return "'" + value + "'";
  if (value.find('.') != std::string::npos) {
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.') value.pop_back();
  }
  return value;
}

struct Case {
  const char* expression;
  const char* expected;  // Shown() of Oracle's value, or "ORA-nnnnn"
};

// One fresh database on the test server for the whole suite, holding the
// functions; the session's sysdate is fixed.
class ServerFunctionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testsupport::TestsOnServer()) return;
    database_ = new testsupport::FreshDatabase("kestrova-server-functions-");
    connection_ = PQconnectdb(database_->location().c_str());
    if (PQstatus(connection_) != CONNECTION_OK) return;
    set_up_ = Run(std::string(OracleFunctionsSql())) &&
              Run(std::string("SET sqldb.server_time = '") + kServerTime + "'");
  }
  static void TearDownTestSuite() {
    if (connection_) PQfinish(connection_);
    delete database_;
    connection_ = nullptr;
    database_ = nullptr;
  }
  void SetUp() override {
    if (!testsupport::TestsOnServer()) GTEST_SKIP() << "no server named by KESTROVA_TEST_SERVER";
    ASSERT_EQ(PQstatus(connection_), CONNECTION_OK) << PQerrorMessage(connection_);
    ASSERT_TRUE(set_up_) << setup_error_;
  }

  // Runs commands; false (and the error kept) when the server refuses them.
  static bool Run(const std::string& sql) {
    Result result(PQexec(connection_, sql.c_str()), &PQclear);
    ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    setup_error_ = PQerrorMessage(connection_);
    return false;
  }

  // The value of the Oracle expression on the server, as Shown; the
  // parameters are bound as texts of no stated type, as the host variables
  // of a statement arrive.
  static std::string Evaluate(const std::string& oracle_expression, const std::vector<const char*>& parameters = {}) {
    std::string sql = "SELECT " + ServerText(oracle_expression);
    Result result(PQexecParams(connection_, sql.c_str(), static_cast<int>(parameters.size()), nullptr,
                               parameters.data(), nullptr, nullptr, 0),
                  &PQclear);
    return Shown(result.get());
  }

  static void ExpectOracleResults(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression << "\non the server: " << ServerText(c.expression);
    }
  }

  static testsupport::FreshDatabase* database_;
  static PGconn* connection_;
  static bool set_up_;
  static std::string setup_error_;
};

testsupport::FreshDatabase* ServerFunctionsTest::database_ = nullptr;
PGconn* ServerFunctionsTest::connection_ = nullptr;
bool ServerFunctionsTest::set_up_ = false;
std::string ServerFunctionsTest::setup_error_;


TEST_F(ServerFunctionsTest, NullFunctionsGiveOraclesResult) {
  ExpectOracleResults({
      {"NVL(CAST(NULL AS numeric), '0') + 1", "1"},
      {"DECODE(SUBSTR('a01', 1, 1), 'a', NVL(NULL, 0), 0)", "0"},
      {"LEAST(3, NULL, 9)", "NULL"},
      {"GREATEST((SELECT SUM(x) FROM (SELECT 1 AS x WHERE 1 = 0) AS none), -5)", "NULL"},
  });
}

TEST_F(ServerFunctionsTest, TextFunctionsGiveOraclesResult) {
  ExpectOracleResults({
      {"SUBSTR('abcdef', -3, 2)", "'de'"},
      {"SUBSTR('abcdef', 2.7, 1.9)", "'b'"},
      {"SUBSTR(12.5, 2)", "'2.5'"},
      {"SUBSTR(NULL, 1)", "NULL"},
      {"INSTR('abcabc', 'b', -3)", "2"},
      {"INSTR('abcabc', 'b', 1, 3)", "0"},
      {"INSTR('aaa', 'aa', 1, 2)", "2"},
      {"INSTR('abc', 'b', 0)", "0"},
      {"LPAD(7, 3, '0')", "'007'"},
      {"LTRIM('xx', 'x')", "NULL"},
      {"REPLACE('X', 'X')", "NULL"},
      {"CONCAT(NULL, NULL)", "NULL"},
  });
}

TEST_F(ServerFunctionsTest, NumberFunctionsGiveOraclesResult) {
  ExpectOracleResults({
      {"TO_NUMBER('12a')", "SQLSTATE 22P02 invalid input syntax for type numeric: \"12a\""},
      {"TO_NUMBER(TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyy'))", "2015"},
      {"TRUNC(NULL)", "NULL"},
      {"ROUND('2.5')", "3"},
      {"ROUND(1.25, 1.9)", "1.3"},
  });
}

TEST_F(ServerFunctionsTest, MasksFormatAsOracle) {
  ExpectOracleResults({
      {"TO_CHAR(1234.5, '9G999D9')", "' 1,234.5'"},
      {"TO_CHAR(-5, 's999')", "'  -5'"},
      {"TO_CHAR(-0.5)", "'-.5'"},
      {"TO_CHAR(2015)", "'2015'"},
      {"TO_CHAR('abc')", "'abc'"},
      {"TO_CHAR(NULL)", "NULL"},
      {"TO_CHAR(TO_DATE('2015-06-28 13:05:09', 'yyyy-mm-dd hh24:mi:ss'), 'yyyy-mm-dd hh24:mi:ss')",
       "'2015-06-28 13:05:09'"},
      {"TO_CHAR(TO_DATE('2015-06-08', 'yyyy-mm-dd'), 'fmDD fmMonth')", "'8 June     '"},
      {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'Mon mon MON')", "'Jun jun JUN'"},
      {"TO_CHAR(sysdate)", "'2024-03-05 09:30:00'"},
      {"TO_CHAR('2015-06-28 08:00:00', 'yyyy-mm-dd')", "'2015-06-28'"},
  });
}

// The staff look-up's reference date: year and quarter written with number
// masks, which keep a blank for the sign, read back with 'yyyymmdd'.
#define REFERENCE_DATE(year, quarter)                                                                   \
  "TO_CHAR(TO_DATE(TO_CHAR(" #year ", '0000') || TO_CHAR(" #quarter " * 3, '00') || '28', 'yyyymmdd'), " \
  "'yyyy-mm-dd')"

TEST_F(ServerFunctionsTest, DatesReadAndReckonAsOracle) {
  ExpectOracleResults({
      {REFERENCE_DATE(2015, 2), "'2015-06-28'"},
      {REFERENCE_DATE(2015, 4), "'2015-12-28'"},
      {REFERENCE_DATE(2015, 0), "ORA-01843"},
      {REFERENCE_DATE(2015, 5), "ORA-01843"},
      {"TO_CHAR(TO_DATE(TO_CHAR(2015) || LPAD(TO_CHAR(2 * 3), 2, '0') || '28', 'yyyymmdd'), 'yyyy-mm-dd')",
       "'2015-06-28'"},
      {"TO_DATE('2015-13-01', 'yyyy-mm-dd')", "ORA-01843"},
      {"TO_DATE('2015-02-28 12:00:60', 'yyyy-mm-dd hh24:mi:ss')", "ORA-01852"},
      {"TO_DATE('13:00', 'hh:mi')", "ORA-01849"},
      {"TO_DATE('2015', 'yyyy-zz')", "ORA-01821"},
      {"TO_DATE('28-XYZ-2015', 'DD-MON-YYYY')", "ORA-01843"},
      {"TO_CHAR(TO_DATE('28 June 2015', 'DD MONTH YYYY'), 'yyyy-mm-dd')", "'2015-06-28'"},
      {"TO_CHAR(TO_DATE('2015 179', 'YYYY DDD'), 'yyyy-mm-dd')", "'2015-06-28'"},
      {"TO_CHAR(TO_DATE('2457202', 'J'), 'yyyy-mm-dd')", "'2015-06-28'"},
      {"TO_CHAR(TO_DATE('2015-06-28 47109', 'yyyy-mm-dd sssss'), 'hh24:mi:ss')", "'13:05:09'"},
      {"TO_CHAR(TO_DATE('12:30 AM', 'hh:mi AM'), 'hh24:mi')", "'00:30'"},
      {"TO_DATE('2015-06-28', 'yyyy-mm-dd') > TO_DATE('2015-06-27 23:59:59', 'yyyy-mm-dd hh24:mi:ss')", "'t'"},
      {"TO_CHAR(ADD_MONTHS(TO_DATE('2015-03-15 10:20:30', 'yyyy-mm-dd hh24:mi:ss'), -3), 'yyyy-mm-dd hh24:mi:ss')",
       "'2014-12-15 10:20:30'"},
      {"TO_CHAR(LAST_DAY(TO_DATE('2016-02-10 08:00', 'yyyy-mm-dd hh24:mi')), 'yyyy-mm-dd hh24:mi')",
       "'2016-02-29 08:00'"},
      {"ROUND(MONTHS_BETWEEN(TO_DATE('2015-02-02', 'yyyy-mm-dd'), TO_DATE('2015-01-01', 'yyyy-mm-dd')), 4)",
       "1.0323"},
      {"TO_CHAR(ROUND(TO_DATE('2024-03-05 12:00', 'yyyy-mm-dd hh24:mi')), 'yyyy-mm-dd')", "'2024-03-06'"},
      {"TO_CHAR(ROUND(TO_DATE('2024-03-05 11:59:59', 'yyyy-mm-dd hh24:mi:ss')), 'yyyy-mm-dd')", "'2024-03-05'"},
      {"TO_CHAR(ROUND(sysdate, 'MM'), 'yyyy-mm-dd')", "'2024-03-01'"},
      {"TO_CHAR(ROUND(sysdate, 'Q'), 'yyyy-mm-dd')", "'2024-04-01'"},
  });
}

// Host variables arrive as texts of no stated type: the calls still find
// their functions, the value read as the argument's kind.
TEST_F(ServerFunctionsTest, HostVariablesOfNoStatedType) {
  struct ParameterCase {
    const char* expression;
    std::vector<const char*> parameters;
    const char* expected;
  } cases[] = {
      {"TO_CHAR(:ii_khnd, '0000')", {"2015"}, "' 2015'"},
      {"TO_CHAR(TO_DATE(TO_CHAR(:ii_khnd, '0000') || TO_CHAR(:ii_khjd * 3, '00') || '28', 'yyyymmdd'), 'yyyy-mm-dd')",
       {"2015", "2"}, "'2015-06-28'"},
      {"INSTR(:a, :b)", {"|0101|0105|", "|0105|"}, "6"},
      {"SUBSTR(:a, 2, 2)", {"abcd"}, "'bc'"},
      {"NVL(:a, 'x')", {nullptr}, "'x'"},
      {"TO_DATE(:a, 'yyyy-mm-dd hh24:mi:ss') > TO_DATE('2015-06-28', 'yyyy-mm-dd')", {"2015-06-28 08:00:00"}, "'t'"},
      {"LPAD(:a, 8, '0')", {"123"}, "'00000123'"},
      {"DECODE(:a, 1, 'one', 'other')", {"1"}, "'one'"},
      {"DECODE(:a, 1, 'one', NULL, 'none', 'other')", {nullptr}, "'none'"},
      {"TRUNC(:a)", {"2.7"}, "2"},
  };
  for (const ParameterCase& c : cases) {
    EXPECT_EQ(Evaluate(c.expression, c.parameters), c.expected) << c.expression << "\n" << ServerText(c.expression);
  }
}

// A TO_DATE of literals and a literal unit of TRUNC are read when the
// statement is planned, not again for every row.
TEST_F(ServerFunctionsTest, LiteralDatesAndUnitsAreReadOncePerStatement) {
  std::string sql = "EXPLAIN (VERBOSE) " + ServerText(
      "SELECT g FROM generate_series(1, 3) g WHERE TRUNC(make_timestamp(2015, 6, g, 0, 0, 0), 'MM') "
      "< TO_DATE('2015-06-28 08:00:00', 'yyyy-mm-dd hh24:mi:ss')");
  Result result(PQexec(connection_, sql.c_str()), &PQclear);
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << sql << "\n" << PQerrorMessage(connection_);
  std::string plan;
  for (int row = 0; row < PQntuples(result.get()); ++row) plan += std::string(PQgetvalue(result.get(), row, 0)) + "\n";
  EXPECT_EQ(plan.find("oracle_read_date"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("oracle_date_unit"), std::string::npos) << plan;
  EXPECT_NE(plan.find("'2015-06-28 08:00:00'"), std::string::npos) << plan;
}

TEST_F(ServerFunctionsTest, CreatingTheFunctionsAgainChangesNothing) {
  const std::string catalogue =
      "SELECT count(*) || E'\\n' || string_agg(p.oid || ' ' || pg_get_functiondef(p.oid), E'\\n' ORDER BY p.oid) "
      "FROM pg_proc p WHERE p.pronamespace = current_schema()::text::regnamespace";
  auto snapshot = [&]() {
    Result result(PQexec(connection_, catalogue.c_str()), &PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQerrorMessage(connection_);
    return PQntuples(result.get()) == 1 && !PQgetisnull(result.get(), 0, 0) ? std::string(PQgetvalue(result.get(), 0, 0))
                                                                             : std::string();
  };
  std::string before = snapshot();
  ASSERT_NE(before.find("oracle_read_date"), std::string::npos) << before.substr(0, 200);
  ASSERT_TRUE(Run(std::string(OracleFunctionsSql()))) << setup_error_;
  EXPECT_EQ(snapshot(), before);
}

// The staff and template tables with the server's types, and a few rows.
class ServerHospitalFunctionsTest : public ServerFunctionsTest {
 protected:
  void SetUp() override {
    ServerFunctionsTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(Run(R"(
      DROP TABLE IF EXISTS ksdmb, hl_hlryjbxx, hl_hlrybdjl, hl_hlzlpj_hlzljcmbmx;
      CREATE TABLE ksdmb (ksdm varchar(10), ksmc varchar(50));
      CREATE TABLE hl_hlryjbxx (id varchar(10), xm varchar(50), nj numeric(4), ksdm varchar(10),
                                hsjb varchar(50), xzzw varchar(50), jszc varchar(50));
      CREATE TABLE hl_hlrybdjl (id varchar(10), bdrq timestamp(0), ksdm varchar(10), hsjb varchar(50),
                                xzzw varchar(50), jszc varchar(50));
      CREATE TABLE hl_hlzlpj_hlzljcmbmx (jlxh numeric(10), pxxh numeric(4), pjxm varchar(200),
                                         pjys varchar(200), bzf numeric(5,1));
      INSERT INTO ksdmb VALUES ('0101', '内科'), ('0102', '外科');
      INSERT INTO hl_hlryjbxx VALUES ('10015', '王芳', 2005, '0102', 'N2', '护士长', '主管护师'),
                                     ('10020', '李娜', 2010, '0101', 'N1', NULL, '护师');
      INSERT INTO hl_hlrybdjl VALUES ('10015', '2015-01-01', '0101', 'N1', NULL, '护师'),
                                     ('10015', '2018-07-01', '0102', 'N2', '护士长', '主管护师');
      INSERT INTO hl_hlzlpj_hlzljcmbmx VALUES (7, 1, '环境管理', '整洁', 10), (7, 10, '护理文书', '完整', 20.5);
    )")) << setup_error_;
  }
  void TearDown() override {
    if (IsSkipped()) return;
    EXPECT_TRUE(Run("DROP TABLE IF EXISTS ksdmb, hl_hlryjbxx, hl_hlrybdjl, hl_hlzlpj_hlzljcmbmx")) << setup_error_;
  }
};

TEST_F(ServerHospitalFunctionsTest, StaffAttributesAsTheyStoodOnTheDate) {
  ExpectOracleResults({
      {"uf_get_hlryjbxx('ksdm', '10015', TO_DATE('2016-05-01', 'yyyy-mm-dd'))", "'0101'"},
      {"uf_get_hlryjbxx('ksmc', '10015', TO_DATE('2016-05-01', 'yyyy-mm-dd'))", "'内科'"},
      {"uf_get_hlryjbxx('hsjb', '10015', TO_DATE('2018-07-01', 'yyyy-mm-dd'))", "'N2'"},
      {"uf_get_hlryjbxx('xzzw', '10015', TO_DATE('2016-05-01', 'yyyy-mm-dd'))", "NULL"},
      {"uf_get_hlryjbxx('jszc', '10015', sysdate)", "'主管护师'"},
      {"uf_get_hlryjbxx('ksmc', '10015', TO_DATE('2010-01-01', 'yyyy-mm-dd'))", "'外科'"},
      {"uf_get_hlryjbxx('KSMC', '10020', sysdate)", "'内科'"},
      {"uf_get_hlryjbxx('nj', '10015', sysdate)", "2005"},
      {"uf_get_hlryjbxx('nj', '10015', sysdate) + 1", "2006"},
      {"uf_get_hlryjbxx('hsjb', '99999', sysdate)", "NULL"},
      {"uf_get_hlryjbxx('ksdm', '10015', NULL)", "'0102'"},
      {"uf_get_hlryjbxx('unknown', '10015', sysdate)", "NULL"},
      {"uf_get_hlryjbxx(NULL, '10015', sysdate)", "NULL"},
      {"(SELECT uf_get_hlryjbxx('ksmc', id, TO_DATE(TO_CHAR(2016, '0000') || TO_CHAR(2 * 3, '00') || '28', "
       "'yyyymmdd')) FROM hl_hlryjbxx WHERE id = '10015')",
       "'内科'"},
  });
}

TEST_F(ServerHospitalFunctionsTest, TemplateItemOfAGroupLetter) {
  ExpectOracleResults({
      {"uf_get_hlzljcmbmx('PJXM', 7, 'a')", "'环境管理'"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'j')", "'护理文书'"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'b')", "NULL"},
      {"uf_get_hlzljcmbmx('PJXM', 8, 'a')", "NULL"},
      {"uf_get_hlzljcmbmx('pjys', 7, 'A')", "'整洁'"},
      {"uf_get_hlzljcmbmx('BZF', 7, 'j')", "20.5"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'k')", "NULL"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'ab')", "NULL"},
      {"uf_get_hlzljcmbmx('PJXM', NULL, 'a')", "NULL"},
      {"uf_get_hlzljcmbmx('PJXM', 7, NULL)", "NULL"},
      {"uf_get_hlzljcmbmx('PJXM', 7, SUBSTR('a01', 1, 1))", "'环境管理'"},
  });
}

TEST_F(ServerHospitalFunctionsTest, StaffFunctionReportsAMissingTable) {
  ASSERT_TRUE(Run("DROP TABLE hl_hlrybdjl"));
  std::string shown = Evaluate("uf_get_hlryjbxx('ksdm', '10015', sysdate)");
  EXPECT_EQ(shown.substr(0, 14), "SQLSTATE 42P01") << shown;
}

}  // namespace
}  // namespace sqldb::postgres

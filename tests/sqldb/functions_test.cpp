// The dialect's functions, each with the Oracle cases that matter.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Show;

// Evaluates SQL expressions as SELECT ... FROM dual and compares the printed value, or the start
// of the error text, with Oracle's result. Five tables of cases feed one parameterised test, and
// the fixture shares one database among the cases of a table, which works because they select from
// dual and write nothing. The fixture also fixes the server time at 2024-03-05 09:30:00; cases
// that use sysdate, or that give a time without a date, depend on that moment.
struct Case {
  const char* expression;
  const char* expected;  // Show() of the value, or "ORA-nnnnn" for an error
  // Where the server's own function gives another result that the system
  // accepts, that result; nullptr when the server gives `expected`.
  const char* on_server = nullptr;
};

class FunctionsTest : public ::testing::TestWithParam<Case> {
 protected:
  // googletest treats each INSTANTIATE_TEST_SUITE_P below as a suite of its own, so this and
  // TearDownTestSuite run once per table of cases, and the static pointers are filled afresh each
  // time.
  static void SetUpTestSuite() {
    database_ = new testing::TestDatabase;
    // release() hands the Database over to the raw pointer, so TearDownTestSuite must delete it.
    db_ = database_->Open().release();
    Database::SetServerTime(ToJulian({2024, 3, 5, 9, 30, 0}));
  }
  static void TearDownTestSuite() {
    // The connection goes before the TestDatabase it was opened from.
    delete db_;
    delete database_;
    // The set time is static state of Database and would otherwise outlive this suite and reach
    // other tests in the same process.
    Database::SetServerTime(std::nullopt);
  }
  static testing::TestDatabase* database_;
  static Database* db_;
};

testing::TestDatabase* FunctionsTest::database_ = nullptr;
Database* FunctionsTest::db_ = nullptr;

TEST_P(FunctionsTest, GivesOraclesResult) {
  const Case& c = GetParam();
  std::string sql = std::string("SELECT ") + c.expression + " FROM dual";
  Error error;
  auto s = db_->Prepare(sql, &error);
  std::string got;
  // An error can come from Prepare, which leaves s null, or from Step; both end in the else
  // branch, where error holds the reason.
  if (s && s->Step(&error)) {
    got = Show(s->Column(0));
  } else {
    // "ORA-" and five digits make nine characters, the form in which the tables write an expected
    // error.
    got = error.text.substr(0, 9);
  }
  const char* expected = testsupport::TestsOnServer() && c.on_server ? c.on_server : c.expected;
  EXPECT_EQ(got, expected) << sql << "\n" << (s ? s->SqliteText() : "") << "\n" << error.text;
}

// NVL2(0, ...) takes the 'set' branch because 0 is not NULL, and DECODE, unlike =, lets NULL match
// NULL. GREATEST(2, '10') follows its first argument and compares numbers, giving 10.
const Case kNullCases[] = {
    {"NVL(NULL, 5)", "5"},
    {"NVL('', 'x')", "'x'"},
    {"NVL('a', 'x')", "'a'"},
    {"NVL2(NULL, 'set', 'unset')", "'unset'"},
    {"NVL2(0, 'set', 'unset')", "'set'"},
    {"DECODE(1, 1, 'one', 2, 'two')", "'one'"},
    {"DECODE(1.00, 1, 'one', 'other')", "'one'"},
    {"DECODE('1', 1, 'one', 'other')", "'one'"},
    {"DECODE(3, 1, 'one', 2, 'two')", "NULL"},
    {"DECODE(3, 1, 'one', 'other')", "'other'"},
    {"DECODE(NULL, NULL, 'null matches', 'other')", "'null matches'"},
    {"DECODE(NULL, 1, 'one', 'default')", "'default'"},
    {"GREATEST(-7, -5)", "-5"},
    {"GREATEST(3, NULL, 9)", "NULL"},
    {"LEAST('b', 'a', 'c')", "'a'"},
    {"GREATEST(2, '10')", "10"},
    // Oracle compares as the first argument's kind (texts); the server
    // takes the number's.
    {"GREATEST('10', 2)", "'2'", "10"},
};
INSTANTIATE_TEST_SUITE_P(Null, FunctionsTest, ::testing::ValuesIn(kNullCases));

// Positions count characters, not bytes, so the first bar in '护理|内科|' is at 3. SUBSTR treats start
// 0 as 1 and counts a negative start from the end; INSTR searches backwards from a negative start,
// and its fourth argument picks the occurrence. A result of no length is NULL, which joins as
// nothing: '%' || LPAD('', 8, '0') is '%'. A fraction below one loses its leading zero, so 'x' ||
// 1.5 || 0.5 || 3 gives 'x1.5.53'.
const Case kTextCases[] = {
    {"SUBSTR('abcdef', 2, 3)", "'bcd'"},
    {"SUBSTR('abcdef', 0, 2)", "'ab'"},
    {"SUBSTR('abcdef', -2)", "'ef'"},
    {"SUBSTR('abcdef', -9)", "NULL"},
    {"SUBSTR('abcdef', 7)", "NULL"},
    {"SUBSTR('abcdef', 2, 0)", "NULL"},
    {"SUBSTR('护理质量检查', 3, 2)", "'质量'"},
    {"SUBSTR('a01', 1, 1)", "'a'"},
    {"INSTR('|0101|0105|', '|0105|')", "6"},
    {"INSTR('abc', 'x')", "0"},
    {"INSTR('abc', NULL)", "NULL"},
    {"INSTR('护理|内科|', '|')", "3"},
    {"INSTR('abcabc', 'b', -1)", "5"},
    {"INSTR('abcabc', 'b', 1, 2)", "5"},
    {"INSTR('abcabc', 'b', 3)", "5"},
    {"LPAD('123', 8, '0')", "'00000123'"},
    {"LPAD('123456789', 8, '0')", "'12345678'"},
    {"LPAD('', 8, '0')", "NULL"},
    {"LPAD('ab', 5)", "'   ab'"},
    {"LPAD('ab', 0)", "NULL"},
    {"RPAD('ab', 5, 'xy')", "'abxyx'"},
    {"RPAD('内科', 1)", "'内'"},
    {"TRIM('  a b  ')", "'a b'"},
    {"TRIM('   ')", "NULL"},
    {"TRIM('')", "NULL"},
    {"LTRIM('xxaxx', 'x')", "'axx'"},
    {"RTRIM('ab   ')", "'ab'"},
    {"UPPER('number(10)')", "'NUMBER(10)'"},
    {"LOWER('AbC')", "'abc'"},
    {"LENGTH('护理abc')", "5"},
    {"LENGTH('')", "NULL"},
    {"LENGTH(12.5)", "4"},
    {"REPLACE('a' || CHR(10) || 'b' || CHR(13), CHR(10))", "'ab\r'"},
    {"REPLACE('aXbX', 'X', '')", "'ab'"},
    {"REPLACE('abc', '', 'z')", "'abc'"},
    {"CONCAT('a', NULL)", "'a'"},
    {"'%' || LPAD('', 8, '0')", "'%'"},
    {"'|' || NULL || '|'", "'||'"},
    {"NULL || NULL", "NULL"},
    {"'x' || 1.5 || 0.5 || 3", "'x1.5.53'"},
    {"'ab' LIKE 'a_'", "1"},
    {"'AB1' LIKE 'ab%'", "0"},
};
INSTANTIATE_TEST_SUITE_P(Text, FunctionsTest, ::testing::ValuesIn(kTextCases));

// Some cases sit where binary doubles stray from decimal: 0.29 * 100 comes out just under 29 and
// 1.005 is held just under its written value, yet TRUNC must give 29 and ROUND 1.01. Division of
// integers keeps its fraction (7 / 2 is 3.5). MOD takes the sign of the dividend and returns the
// dividend when the divisor is 0.
const Case kNumberCases[] = {
    {"TO_NUMBER('12')", "12"},
    {"TO_NUMBER(' 1.5 ')", "1.5"},
    {"TO_NUMBER('1,234', '9,999')", "1234"},
    {"TO_NUMBER('12a')", "ORA-01722"},
    {"TO_NUMBER(NULL)", "NULL"},
    {"TO_NUMBER('2015') + 1", "2016"},
    {"TRUNC(2.7)", "2"},
    {"TRUNC(-2.7)", "-2"},
    {"TRUNC(1.239, 2)", "1.23"},
    {"TRUNC(0.29 * 100)", "29"},
    {"TRUNC(1234, -2)", "1200"},
    {"ROUND(2.5)", "3"},
    {"ROUND(-2.5)", "-3"},
    {"ROUND(1.005, 2)", "1.01"},
    {"ROUND(1234.5678, -2)", "1200"},
    {"FLOOR(-1.5)", "-2"},
    {"CEIL(1.2)", "2"},
    {"MOD(7, 3)", "1"},
    {"MOD(-7, 3)", "-1"},
    {"MOD(7, 0)", "7"},
    {"MOD(7.5, 2)", "1.5"},
    {"SIGN(-3)", "-1"},
    {"SIGN(0)", "0"},
    {"ABS(-1.5)", "1.5"},
    {"15 / (24 * 60) * 1440", "15"},
    {"7 / 2", "3.5"},
    {"-7 / 2", "-3.5"},
    {"1 / 0", "ORA-01476"},
    {"1 / (1 - 1)", "ORA-01476"},
    {"NULL / 2", "NULL"},
    {"6 / 3 / 2", "1"},
    {"GREATEST(-12 + 0, -10)", "-10"},
    {"DECODE(SIGN(-12 + 10), -1, -10, -12)", "-10"},
};
INSTANTIATE_TEST_SUITE_P(Number, FunctionsTest, ::testing::ValuesIn(kNumberCases));

// A number mask keeps a place for the sign, hence the blank in ' 2015', unless FM removes it. From
// the fixed Tuesday 09:30, truncating to 'IW' goes back to Monday 2024-03-04. ROUND(sysdate) stays
// on the 5th, while adding 0.2 of a day (4 h 48 min) reaches 14:18, past noon, and rounds to the
// 6th.
const Case kFormatCases[] = {
    {"TO_CHAR(2015, '0000')", "' 2015'"},
    {"TO_CHAR(2 * 3, '00')", "' 06'"},
    {"TO_CHAR(-6, '00')", "'-06'"},
    {"TO_CHAR(6, 'FM00')", "'06'"},
    {"TO_CHAR(5, '999')", "'   5'"},
    {"TO_CHAR(0, '999')", "'   0'"},
    {"TO_CHAR(0.5, '99.99')", "'   .50'"},
    {"TO_CHAR(1234.5, '9,999.9')", "' 1,234.5'"},
    // The server keeps the sign's place in front of the overflow marks.
    {"TO_CHAR(12345, '999')", "'####'", "' ###'"},
    {"TO_CHAR(12.5)", "'12.5'"},
    {"TO_CHAR(0.25)", "'.25'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyy')", "'2015'"},
    {"TO_CHAR(TO_DATE('2015-06-28 13:05:09', 'yyyy-mm-dd hh24:mi:ss'), 'yyyy-mm-dd hh24:mi:ss')",
     "'2015-06-28 13:05:09'"},
    {"TO_CHAR(TO_DATE('2015-06-28 13:05:09', 'yyyy-mm-dd hh24:mi:ss'), 'hh:mi AM')", "'01:05 PM'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyymmdd')", "'20150628'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyy-01-01')", "'2015-01-01'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyy\"年\"mm\"月\"')", "'2015年06月'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'DD-MON-YYYY Day')", "'28-JUN-2015 Sunday   '"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'fmDD Month')", "'28 June'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'Q IW DDD D')", "'2 26 179 1'"},
    {"TO_CHAR(TO_DATE('2015-06-28', 'yyyy-mm-dd'), 'yyyy-xx')", "ORA-01821"},
    {"TO_CHAR(sysdate, 'yyyy-mm-dd hh24:mi:ss')", "'2024-03-05 09:30:00'"},
    {"TO_CHAR(sysdate + (15 / (24 * 60)), 'yyyy-mm-dd hh24:mi:ss')", "'2024-03-05 09:45:00'"},
    {"TO_CHAR(TRUNC(sysdate), 'yyyy-mm-dd hh24:mi:ss')", "'2024-03-05 00:00:00'"},
    {"TO_CHAR(TRUNC(sysdate, 'MM'), 'yyyy-mm-dd')", "'2024-03-01'"},
    {"TO_CHAR(TRUNC(sysdate, 'YYYY'), 'yyyy-mm-dd')", "'2024-01-01'"},
    {"TO_CHAR(TRUNC(sysdate, 'Q'), 'yyyy-mm-dd')", "'2024-01-01'"},
    {"TO_CHAR(TRUNC(sysdate, 'IW'), 'yyyy-mm-dd')", "'2024-03-04'"},
    {"TO_CHAR(TRUNC(sysdate, 'HH24'), 'hh24:mi')", "'09:00'"},
    {"TO_CHAR(ROUND(sysdate), 'yyyy-mm-dd')", "'2024-03-05'"},
    {"TO_CHAR(ROUND(sysdate + 0.2), 'yyyy-mm-dd')", "'2024-03-06'"},
    {"TRUNC(sysdate, 'XX')", "ORA-01821"},
};
INSTANTIATE_TEST_SUITE_P(Format, FunctionsTest, ::testing::ValuesIn(kFormatCases));

// The staff look-up's reference date: year and quarter written with number
// masks, which keep a blank for the sign, read back with 'yyyymmdd'.
#define REFERENCE_DATE(year, quarter)                                                                   \
  "TO_CHAR(TO_DATE(TO_CHAR(" #year ", '0000') || TO_CHAR(" #quarter " * 3, '00') || '28', 'yyyymmdd'), " \
  "'yyyy-mm-dd')"

// For quarter 2 REFERENCE_DATE builds ' 2015' || ' 06' || '28', and TO_DATE has to skip the blanks
// to read 20150628; quarters 0 and 5 give months 00 and 15 and so error 1843. A time without a
// date falls on the first of the fixed current month. ADD_MONTHS keeps a month's last day last, so
// 2015-02-28 becomes 2015-03-31. The final MONTHS_BETWEEN is one month and one day of 31: 1 + 1/31
// = 1.0323.
const Case kDateCases[] = {
    {REFERENCE_DATE(2015, 2), "'2015-06-28'"},
    {REFERENCE_DATE(2015, 4), "'2015-12-28'"},
    {REFERENCE_DATE(2015, 0), "ORA-01843"},
    {REFERENCE_DATE(2015, 5), "ORA-01843"},
    {"TO_DATE('2015-02-29', 'yyyy-mm-dd')", "ORA-01847"},
    {"TO_DATE('2015-02-28 24:00', 'yyyy-mm-dd hh24:mi')", "ORA-01850"},
    {"TO_DATE('2015-02-28 12:60', 'yyyy-mm-dd hh24:mi')", "ORA-01851"},
    {"TO_DATE('2015-02-28x', 'yyyy-mm-dd')", "ORA-01830"},
    {"TO_DATE('x015', 'yyyy')", "ORA-01858"},
    {"TO_DATE('20x5', 'yyyy')", "ORA-01830"},
    {"TO_DATE('0000-01-01', 'yyyy-mm-dd')", "ORA-01841"},
    {"TO_DATE('', 'yyyy-mm-dd')", "NULL"},
    {"TO_CHAR(TO_DATE('2015/6/8', 'yyyy-mm-dd'), 'yyyy-mm-dd')", "'2015-06-08'"},
    {"TO_CHAR(TO_DATE('28-JUN-15', 'DD-MON-RR'), 'yyyy-mm-dd')", "'2015-06-28'"},
    {"TO_CHAR(TO_DATE('28-jun-99', 'DD-MON-RR'), 'yyyy-mm-dd')", "'1999-06-28'"},
    {"TO_CHAR(TO_DATE('01:30 PM', 'hh:mi AM'), 'yyyy-mm-dd hh24:mi')", "'2024-03-01 13:30'"},
    {"TO_CHAR(TO_DATE('2015-06-28 08:00:00'), 'yyyy-mm-dd hh24:mi')", "'2015-06-28 08:00'"},
    {"TO_DATE('2015-06-28', 'yyyy-mm-dd') - TO_DATE('2015-06-01', 'yyyy-mm-dd')", "27"},
    {"TO_DATE('2015-06-28', 'yyyy-mm-dd') > TO_DATE('2015-06-27 23:59:59', 'yyyy-mm-dd hh24:mi:ss')", "1"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('2015-01-31', 'yyyy-mm-dd'), 1), 'yyyy-mm-dd')", "'2015-02-28'"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('2015-02-28', 'yyyy-mm-dd'), 1), 'yyyy-mm-dd')", "'2015-03-31'"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('2015-03-15', 'yyyy-mm-dd'), -3), 'yyyy-mm-dd')", "'2014-12-15'"},
    {"TO_CHAR(LAST_DAY(TO_DATE('2016-02-10', 'yyyy-mm-dd')), 'yyyy-mm-dd')", "'2016-02-29'"},
    {"MONTHS_BETWEEN(TO_DATE('2015-03-31', 'yyyy-mm-dd'), TO_DATE('2015-02-28', 'yyyy-mm-dd'))", "1"},
    {"MONTHS_BETWEEN(TO_DATE('2015-03-15', 'yyyy-mm-dd'), TO_DATE('2015-01-15', 'yyyy-mm-dd'))", "2"},
    {"ROUND(MONTHS_BETWEEN(TO_DATE('2015-02-02', 'yyyy-mm-dd'), TO_DATE('2015-01-01', 'yyyy-mm-dd')), 4)",
     "1.0323"},
};
INSTANTIATE_TEST_SUITE_P(Date, FunctionsTest, ::testing::ValuesIn(kDateCases));

}  // namespace
}  // namespace sqldb

// The hospital database's own functions, on the staff and template tables.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Show;
using testing::Value;

// Calls two SQL functions, uf_get_hlryjbxx and uf_get_hlzljcmbmx, through SELECT ... FROM dual on
// a small fixed set of rows. SetUp creates the tables by script; the tests then vary the arguments
// and compare the printed result. A lookup that finds nothing must give NULL, whereas a table that
// does not exist must surface as an error.
class HospitalFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    // Staff 10015 has two dated rows in hl_hlrybdjl besides the row in hl_hlryjbxx; 10020 has none
    // there, so its values can come from hl_hlryjbxx alone.
    Error error = db_->ExecuteScript(R"(
      CREATE TABLE ksdmb (ksdm VARCHAR2(10), ksmc VARCHAR2(50));
      CREATE TABLE hl_hlryjbxx (id VARCHAR2(10), xm VARCHAR2(50), nj NUMBER(4), ksdm VARCHAR2(10),
                                hsjb VARCHAR2(50), xzzw VARCHAR2(50), jszc VARCHAR2(50));
      CREATE TABLE hl_hlrybdjl (id VARCHAR2(10), bdrq DATE, ksdm VARCHAR2(10), hsjb VARCHAR2(50),
                                xzzw VARCHAR2(50), jszc VARCHAR2(50));
      CREATE TABLE hl_hlzlpj_hlzljcmbmx (jlxh NUMBER(10), pxxh NUMBER(4), pjxm VARCHAR2(200),
                                         pjys VARCHAR2(200), bzf NUMBER(5,1));
      INSERT INTO ksdmb VALUES ('0101', '内科');
      INSERT INTO ksdmb VALUES ('0102', '外科');
      INSERT INTO hl_hlryjbxx VALUES ('10015', '王芳', 2005, '0102', 'N2', '护士长', '主管护师');
      INSERT INTO hl_hlryjbxx VALUES ('10020', '李娜', 2010, '0101', 'N1', NULL, '护师');
      INSERT INTO hl_hlrybdjl VALUES ('10015', TO_DATE('2015-01-01', 'yyyy-mm-dd'), '0101', 'N1', NULL, '护师');
      INSERT INTO hl_hlrybdjl VALUES ('10015', TO_DATE('2018-07-01', 'yyyy-mm-dd'), '0102', 'N2', '护士长', '主管护师');
      INSERT INTO hl_hlzlpj_hlzljcmbmx VALUES (7, 1, '环境管理', '整洁', 10);
      INSERT INTO hl_hlzlpj_hlzljcmbmx VALUES (7, 10, '护理文书', '完整', 20.5);
    )");
    ASSERT_TRUE(error.ok()) << error.text;
  }
  // item and id are placed inside quotes, but date is pasted in as an SQL expression, which lets a
  // case pass TO_DATE(...), sysdate or NULL.
  std::string Staff(const char* item, const char* id, const char* date) {
    return Show(Value(*db_, std::string("SELECT uf_get_hlryjbxx('") + item + "', '" + id + "', " + date + ") FROM dual"));
  }
  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
};

// The latest hl_hlrybdjl row dated on or before the given date decides: 2016-05-01 picks the 2015
// row with '0101', and 2018-07-01 already picks that day's row. A NULL xzzw in the picked row
// stays NULL and is not replaced by '护士长' from hl_hlryjbxx. A date before the first row, or a NULL
// date, gives the department in hl_hlryjbxx, '0102'.
TEST_F(HospitalFunctionsTest, StaffAttributesAsTheyStoodOnTheDate) {
  struct Case {
    const char* item;
    const char* id;
    const char* date;
    const char* expected;
  } cases[] = {
      {"ksdm", "10015", "TO_DATE('2016-05-01', 'yyyy-mm-dd')", "'0101'"},
      {"ksmc", "10015", "TO_DATE('2016-05-01', 'yyyy-mm-dd')", "'内科'"},
      {"hsjb", "10015", "TO_DATE('2018-07-01', 'yyyy-mm-dd')", "'N2'"},
      {"xzzw", "10015", "TO_DATE('2016-05-01', 'yyyy-mm-dd')", "NULL"},
      {"jszc", "10015", "sysdate", "'主管护师'"},
      {"ksmc", "10015", "TO_DATE('2010-01-01', 'yyyy-mm-dd')", "'外科'"},
      {"KSMC", "10020", "sysdate", "'内科'"},
      {"nj", "10015", "sysdate", "2005"},
      {"hsjb", "99999", "sysdate", "NULL"},
      {"ksdm", "10015", "NULL", "'0102'"},
      {"unknown", "10015", "sysdate", "NULL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Staff(c.item, c.id, c.date), c.expected) << c.item << " " << c.id << " " << c.date;
  }
}

// The letter selects pxxh by its place in the alphabet: 'a' is 1 and 'j' is 10. 'b' (2) and 'k'
// (11) have no row under 7 and give NULL. Item names and letters match in either case.
TEST_F(HospitalFunctionsTest, TemplateItemOfAGroupLetter) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"uf_get_hlzljcmbmx('PJXM', 7, 'a')", "'环境管理'"}, {"uf_get_hlzljcmbmx('PJXM', 7, 'j')", "'护理文书'"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'b')", "NULL"},     {"uf_get_hlzljcmbmx('PJXM', 8, 'a')", "NULL"},
      {"uf_get_hlzljcmbmx('pjys', 7, 'A')", "'整洁'"},     {"uf_get_hlzljcmbmx('BZF', 7, 'j')", "20.5"},
      {"uf_get_hlzljcmbmx('PJXM', 7, 'k')", "NULL"},     {"uf_get_hlzljcmbmx('PJXM', NULL, 'a')", "NULL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Value(*db_, std::string("SELECT ") + c.call + " FROM dual")), c.expected) << c.call;
  }
}

TEST_F(HospitalFunctionsTest, StaffFunctionReportsAMissingTable) {
  // A second, empty database is needed because the fixture's own already holds the tables the
  // function reads.
  testing::TestDatabase other;
  auto empty = other.Open();
  Error error = testing::Failure(*empty, "SELECT uf_get_hlryjbxx('ksdm', '1', sysdate) FROM dual");
  EXPECT_EQ(error.code, 942) << error.text;
}

}  // namespace
}  // namespace sqldb

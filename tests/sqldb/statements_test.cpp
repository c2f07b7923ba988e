// Statements of the module and the log-on library as they are written,
// with what the scripts rely on.

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Failure;
using testing::Rows;
using testing::Show;
using testing::Value;

// Runs statements in the Oracle dialect on a freshly seeded database and checks the values, NULLs
// and error numbers they give. SetUp opens one session, creates and fills the tables, then pins
// the server time to 9:30 on 5 March 2024 so that sysdate has a known value; TearDown lifts the
// pin. Parameters are bound by position, and most results are compared as the text Show makes of a
// cell, so a count reads "2" whether it is held as an integer or a real.
class StatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = database_.Open();
    Error error = db_->ExecuteScript(R"(
      CREATE TABLE ksdmb (ksdm VARCHAR2(10) NOT NULL, ksmc VARCHAR2(50), qbflksdm VARCHAR2(500));
      CREATE TABLE gydmb (dmlb VARCHAR2(20), dmmc VARCHAR2(50), pxxh NUMBER(6), sycs NUMBER(10));
      CREATE TABLE hl_vomrak_dyjl (jlxh NUMBER(10), id VARCHAR2(10), dysj DATE);
      CREATE TABLE hl_hlzlpj_yjjjrmx_fp (jlxh NUMBER(10), csdm VARCHAR2(10), csz2 NUMBER(10,2));
      CREATE TABLE hl_hlzlpj_hlzljcmbmx (jlxh NUMBER(10), pxxh NUMBER(4), bzf NUMBER(5,1));
      CREATE TABLE hl_hlryjbxx (id VARCHAR2(10), xm VARCHAR2(50), xb VARCHAR2(4), ksdm VARCHAR2(10), hsjb VARCHAR2(50),
                                nj NUMBER(4), xzzw VARCHAR2(50), jszc VARCHAR2(50));
      CREATE TABLE hl_hlrybdjl (id VARCHAR2(10), bdrq DATE, ksdm VARCHAR2(10), hsjb VARCHAR2(50), xzzw VARCHAR2(50),
                                jszc VARCHAR2(50));
      CREATE TABLE gyzd_rsgl_zgda_dlkl (zggh VARCHAR2(20), dlkl VARCHAR2(32));
      CREATE TABLE security020223 (a001 VARCHAR2(64), a002 VARCHAR2(64), a003 VARCHAR2(64), a004 DATE);
      INSERT INTO ksdmb VALUES ('0101', '内科', '|0101|0105|');
      INSERT INTO ksdmb VALUES ('0102', '外科', NULL);
      INSERT INTO gydmb VALUES ('QXXZ', '一般', 1, NULL);
      INSERT INTO gydmb VALUES ('QXXZ', '严重', 2, NULL);
      INSERT INTO hl_hlzlpj_hlzljcmbmx VALUES (7, 1, 60);
      INSERT INTO hl_hlzlpj_hlzljcmbmx VALUES (7, 2, 35);
      INSERT INTO hl_hlryjbxx VALUES ('10015', '王芳', '女', '0102', 'N2', 2005, NULL, NULL);
      INSERT INTO hl_hlrybdjl VALUES ('10015', TO_DATE('2015-01-01', 'yyyy-mm-dd'), '0101', 'N1', NULL, NULL);
      INSERT INTO gyzd_rsgl_zgda_dlkl VALUES ('10015', '0cc175b9c0f1b6a831c399e269772661');
    )");
    // A fatal failure here keeps the test body from running on half-filled tables.
    ASSERT_TRUE(error.ok()) << error.text;
    Database::SetServerTime(ToJulian({2024, 3, 5, 9, 30, 0}));
  }
  // The time is pinned on the class, not on the session, so without this it would carry over to
  // later tests in the process.
  void TearDown() override { Database::SetServerTime(std::nullopt); }
  // Declared before the session so that it is destroyed after it, once the session on it is gone.
  testing::TestDatabase database_;
  std::unique_ptr<Database> db_;
};

TEST_F(StatementsTest, ServerTimeLimitIsExactlyFifteenMinutesLater) {
  // The fraction is 15 / 1440 of a day. Divided as integers it would be 0 and the limit would stay
  // at 9:30 instead of moving to 9:45.
  Cell limit = Value(*db_, "SELECT sysdate + ( 15 / ( 24 *60 ) ) FROM dual");
  ASSERT_TRUE(limit.IsReal());
  EXPECT_EQ(FromJulian(limit.AsReal()), (CivilTime{2024, 3, 5, 9, 45, 0}));
  // A sum of day fractions need not hit the exact double for 9:45:00, so equality is asked of the
  // rounded value.
  EXPECT_EQ(RoundToSecond(limit.AsReal()), ToJulian({2024, 3, 5, 9, 45, 0}));
}

TEST_F(StatementsTest, VisibleDepartmentCountWithTheLevelAndTheDepartment) {
  // The INTO target takes no bind position and a repeated name takes one, so :level is parameter 1
  // and :dept parameter 2.
  const char* sql =
      "SELECT count(*) INTO :li_count FROM ksdmb WHERE ( DECODE( :level, 1, :dept, ksdmb.ksdm ) = :dept OR "
      "INSTR( ksdmb.qbflksdm, '|' || :dept || '|' ) > 0 )";
  // Level 1 makes DECODE yield :dept itself, which equals :dept on both rows: 2. Level 1.1 is not
  // 1, so ksdm is compared; no row is '0105', but '|0101|0105|' contains '|0105|': 1. A NULL
  // department equals nothing and is found in no list: 0.
  struct Case {
    Cell level;
    Cell dept;
    const char* count;
  } cases[] = {
      {Cell::Int(1), Cell::Text("0105"), "2"},
      {Cell::Real(1.1), Cell::Text("0105"), "1"},
      {Cell::Int(2), Cell::Text("0102"), "1"},
      {Cell::Int(2), Cell::Null(), "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Value(*db_, sql, {c.level, c.dept})), c.count) << Show(c.level) << " " << Show(c.dept);
  }
}

TEST_F(StatementsTest, RankCheckFailsWhenTheReportsNameHasTwoRows) {
  const char* sql =
      "SELECT count(*) INTO :li_count FROM gydmb WHERE dmlb = 'QXXZ' AND dmmc = :ls_person AND pxxh > "
      "(SELECT pxxh FROM gydmb WHERE dmlb = 'QXXZ' AND dmmc = :ls_report)";
  // Ranks 2 > 1 give one row. For a name that is not there the subquery yields NULL, the
  // comparison is not true and the count is 0, without an error.
  EXPECT_EQ(Show(Value(*db_, sql, {Cell::Text("严重"), Cell::Text("一般")})), "1");
  EXPECT_EQ(Show(Value(*db_, sql, {Cell::Text("严重"), Cell::Text("无")})), "0");
  ASSERT_TRUE(db_->Execute("INSERT INTO gydmb VALUES ('QXXZ', '一般', 3, NULL)").ok());
  // With two rows for the name the subquery must fail with ORA-01427; SQLite by itself would take
  // the first row and return a count.
  EXPECT_EQ(Failure(*db_, sql, {Cell::Text("严重"), Cell::Text("一般")}).code, 1427);
}

TEST_F(StatementsTest, PrintLogRowWithoutAColumnList) {
  Error error;
  // Without a column list the values go in by table order: jlxh, id, dysj. The sysdate is
  // evaluated by the statement, so just two parameters are bound.
  auto s = db_->Prepare("INSERT INTO hl_vomrak_dyjl VALUES (:ll_jlxh, :ls_userid, sysdate)", &error);
  ASSERT_TRUE(s) << error.text;
  s->Bind(1, Cell::Int(1001));
  s->Bind(2, Cell::Text("10015"));
  // An insert yields no row, so success is read from the error and not from what Step returns.
  s->Step(&error);
  ASSERT_TRUE(error.ok()) << error.text;
  Cell at = Value(*db_, "SELECT dysj FROM hl_vomrak_dyjl WHERE jlxh = 1001");
  EXPECT_EQ(FromJulian(at.AsReal()), (CivilTime{2024, 3, 5, 9, 30, 0}));
}

TEST_F(StatementsTest, SumsOverNothingAreNull) {
  // SUM over no rows is NULL, and adding 100 keeps it NULL rather than making it 100.
  EXPECT_EQ(Show(Value(*db_, "SELECT SUM(csz2) + 100 INTO :ldec_df FROM hl_hlzlpj_yjjjrmx_fp WHERE jlxh = :j",
                       {Cell::Int(5)})),
            "NULL");
  const char* score =
      "SELECT (SELECT SUM(csz2) FROM hl_hlzlpj_yjjjrmx_fp WHERE jlxh = :al_jlxh) + (SELECT SUM(bzf) FROM "
      "hl_hlzlpj_hlzljcmbmx WHERE jlxh = :ll_mbjlxh) INTO :ldec_df FROM dual";
  // The second sum is 60 + 35 = 95, yet the missing first one makes the whole score NULL; once
  // rows of -3 and -2 exist it is 95 - 5 = 90.
  EXPECT_EQ(Show(Value(*db_, score, {Cell::Int(5), Cell::Int(7)})), "NULL");
  ASSERT_TRUE(db_->ExecuteScript("INSERT INTO hl_hlzlpj_yjjjrmx_fp VALUES (5, 'a01', -3);"
                                 "INSERT INTO hl_hlzlpj_yjjjrmx_fp VALUES (5, 'b01', -2);")
                  .ok());
  EXPECT_EQ(Show(Value(*db_, score, {Cell::Int(5), Cell::Int(7)})), "90");
  // COUNT, unlike SUM, gives 0 over no rows, so NVL has nothing to replace here.
  EXPECT_EQ(Show(Value(*db_, "SELECT NVL ( COUNT ( *) , 0 ) FROM hl_hlzlpj_yjjjrmx_fp WHERE jlxh = 6")), "0");
}

TEST_F(StatementsTest, StaffLookUpOnTheReferenceDateOfAQuarter) {
  // The reference date is the 28th of the quarter's last month: year 2015 and quarter 2 give month
  // 2 * 3 = 6, so 2015-06-28. Parameters are numbered by first appearance: year, quarter, id.
  const char* sql =
      "select xm , uf_get_hlryjbxx ( 'ksdm' , id , TO_DATE ( TO_CHAR ( :ii_khnd , '0000' ) || TO_CHAR ( :ii_khjd *3 "
      ", '00' ) || '28' , 'yyyymmdd' ) ) , uf_get_hlryjbxx ( 'ksmc' , id , TO_DATE ( TO_CHAR ( :ii_khnd , '0000' ) || "
      "TO_CHAR ( :ii_khjd *3 , '00' ) || '28' , 'yyyymmdd' ) ) , xb , uf_get_hlryjbxx ( 'hsjb' , id , TO_DATE ( "
      "TO_CHAR ( :ii_khnd , '0000' ) || TO_CHAR ( :ii_khjd *3 , '00' ) || '28' , 'yyyymmdd' ) ) from hl_hlryjbxx "
      "where id = :is_id";
  auto rows = Rows(*db_, sql, {Cell::Int(2015), Cell::Int(2), Cell::Text("10015")});
  ASSERT_EQ(rows.size(), 1u);
  // The hl_hlrybdjl row dated 2015-01-01 applies on that day, so its '0101' and 'N1' are expected,
  // not the '0102' and 'N2' of hl_hlryjbxx.
  EXPECT_EQ(Show(rows[0][1]), "'0101'");
  EXPECT_EQ(Show(rows[0][2]), "'内科'");
  EXPECT_EQ(Show(rows[0][4]), "'N1'");
  // Quarters 0 and 5 make months 00 and 15, which TO_DATE must refuse with ORA-01843.
  for (int quarter : {0, 5}) {
    Error error = Failure(*db_, sql, {Cell::Int(2015), Cell::Int(quarter), Cell::Text("10015")});
    EXPECT_EQ(error.code, 1843) << quarter << ": " << error.text;
  }
}

TEST_F(StatementsTest, LogOnLibraryStatements) {
  const char* check =
      "select NVL(count(*) ,0) into :b0  from gyzd_rsgl_zgda_dlkl where (zggh=trim(:b1) and dlkl=trim(:b2))";
  // Blanks around the staff number are trimmed away, but the digest is compared with case, so its
  // upper-case form finds nothing. Blank and empty inputs match no row.
  struct Case {
    Cell staff;
    Cell digest;
    const char* count;
  } cases[] = {
      {Cell::Text(" 10015 "), Cell::Text("0cc175b9c0f1b6a831c399e269772661"), "1"},
      {Cell::Text("10015"), Cell::Text("0CC175B9C0F1B6A831C399E269772661"), "0"},
      {Cell::Text("   "), Cell::Text("   "), "0"},
      {Cell::Text(""), Cell::Text(""), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(Value(*db_, check, {c.staff, c.digest})), c.count) << Show(c.staff);

  // Here :b0 is an ordinary value and so parameter 1, while in the fetch it is the INTO target and
  // the binds start at :b1.
  const char* store = "insert into security020223 (a001,a002,a003,a004) values (trim(:b0),trim(:b1),trim(:b2),sysdate)";
  const char* fetch = "select trim(a003) into :b0  from security020223 where (a001=trim(:b1) and a002=trim(:b2))";
  const char* erase = "delete  from security020223  where (a001=trim(:b0) and a002=trim(:b1))";
  std::vector<Cell> pair = {Cell::Text("ab"), Cell::Text("cd")};
  // The same pair is stored twice, which the table accepts as it has no key, to give the fetch two
  // rows.
  for (int i = 0; i < 2; ++i) {
    Error error;
    auto s = db_->Prepare(store, &error);
    ASSERT_TRUE(s) << error.text;
    s->Bind(1, pair[0]);
    s->Bind(2, pair[1]);
    s->Bind(3, Cell::Text(" ef "));
    s->Step(&error);
    ASSERT_TRUE(error.ok()) << error.text;
  }
  Error error;
  auto s = db_->Prepare(fetch, &error);
  ASSERT_TRUE(s) << error.text;
  s->Bind(1, pair[0]);
  s->Bind(2, pair[1]);
  std::vector<Cell> row;
  EXPECT_EQ(s->StepSingleRow(&row).code, 1422) << "two rows for the pair";
  // Both inserts are still uncommitted, so the rollback removes them. The fetch statement is still
  // alive at this point and must not stand in its way.
  ASSERT_TRUE(db_->Execute("ROLLBACK WORK").ok());
  EXPECT_EQ(Show(Value(*db_, "SELECT count(*) FROM security020223")), "0");
  // The delete is prepared but not run; the check is that both of its names count as parameters.
  auto d = db_->Prepare(erase, &error);
  ASSERT_TRUE(d) << error.text;
  EXPECT_EQ(d->ParameterCount(), 2);
}

}  // namespace
}  // namespace sqldb

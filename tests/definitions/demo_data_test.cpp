// The demo data of db/demo.sql loads on a fresh schema, and the sub-record
// lists read its stored records as the forms show them: every stored person
// of a record, also one whose staff number the staff table no longer holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/definitions/definition_file.h"

namespace definitions_test {
namespace {

// Runs the demo script on a newly made schema before each test, then reads the data back in two
// ways. Scalar sends plain SQL, while Retrieve runs the SELECT of a definition file for one record
// number and collects its rows. The parameterised cases go through Retrieve, pick one column by
// its position in the definition and compare its texts with an expected list, which checks row
// count and order together. The SQL thus comes from the definition files themselves, so a changed
// SELECT or changed demo data shows up here.
class DemoDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = OpenSchemaDatabase(fresh_);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests and helpers
    // use db_ without checking it.
    ASSERT_NE(db_, nullptr);
    sqldb::Error error = db_->ExecuteScript(ReadText(SourcePath("db/demo.sql")));
    ASSERT_TRUE(error.ok()) << "db/demo.sql: " << error.text;
  }

  // The rows that `object` retrieves for record `jlxh`.
  std::vector<std::vector<sqldb::Cell>> Retrieve(const DefinitionFile& object, int64_t jlxh) {
    sqldb::Error error;
    // The object must have a SELECT: one with an external source yields nullopt, which may not be
    // dereferenced.
    std::unique_ptr<sqldb::Statement> statement = db_->Prepare(*object.Select(), &error);
    EXPECT_NE(statement, nullptr) << error.text;
    std::vector<std::vector<sqldb::Cell>> rows;
    if (statement == nullptr) return rows;
    // Only this argument is bound, by name, so the SELECT has to take the record number as
    // al_jlxh.
    statement->Bind(statement->ParameterIndex("al_jlxh"), sqldb::Cell::Int(jlxh));
    while (statement->Step(&error)) {
      std::vector<sqldb::Cell> row;
      // Cells keep the order of the result columns, which lets callers index a row with
      // ColumnIndex().
      for (int i = 0; i < statement->ColumnCount(); ++i) row.push_back(statement->Column(i));
      rows.push_back(std::move(row));
    }
    // Step() returns false at the end of the rows and on failure alike; only the error tells them
    // apart.
    EXPECT_TRUE(error.ok()) << error.text;
    return rows;
  }

  // One value read by a single-row statement.
  sqldb::Cell Scalar(const std::string& sql) {
    sqldb::Error error;
    std::unique_ptr<sqldb::Statement> statement = db_->Prepare(sql, &error);
    EXPECT_NE(statement, nullptr) << error.text;
    // A result without rows is a failure here too, and the caller goes on with a NULL cell.
    if (statement == nullptr || !statement->Step(&error)) {
      ADD_FAILURE() << sql << ": " << error.text;
      return sqldb::Cell::Null();
    }
    return statement->Column(0);
  }

  // Any cell that is not text gives "<null>", numbers included, so integer columns are compared
  // through AsInt().
  static std::string Text(const sqldb::Cell& cell) { return cell.IsText() ? cell.AsText() : "<null>"; }

  testsupport::FreshDatabase fresh_{"kestrova-schema-"};  // outlives its session db_
  std::unique_ptr<sqldb::Database> db_;
};

TEST_F(DemoDataTest, StoresTheDefectReport1001) {
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM hl_hlqxsb WHERE jlxh = 1001").AsInt(), 1);
}

TEST_F(DemoDataTest, NextRecordNumberFollowsTheDemoRecords) {
  sqldb::Cell next = Scalar("SELECT SEQ_HL_vomrak.NEXTVAL FROM dual");
  sqldb::Cell highest = Scalar(
      "SELECT MAX(jlxh) FROM (SELECT jlxh FROM hl_hlqxsb UNION ALL SELECT jlxh FROM hl_hltsjfsb "
      "UNION ALL SELECT jlxh FROM hl_hlycsb UNION ALL SELECT jlxh FROM hl_ywbgsb "
      "UNION ALL SELECT jlxh FROM hl_ddzcsb UNION ALL SELECT jlxh FROM hl_hlzlpj_yjjjr "
      "UNION ALL SELECT jlxh FROM hl_hlzlpj_hlzljc)");
  // MAX over empty tables is NULL, which stops the test here before the numbers are compared.
  ASSERT_TRUE(next.IsInt() && highest.IsInt());
  EXPECT_GT(next.AsInt(), highest.AsInt());
}

struct ListCase {
  std::string object;
  int64_t jlxh;
  std::string column;                 // the column compared
  std::vector<std::string> expected;  // its values, row by row
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ListCase.
void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.object << "(" << c.jlxh << ")." << c.column;
}

class DemoListTest : public DemoDataTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(DemoListTest, ShowsTheStoredRowsInOrder) {
  const ListCase& c = GetParam();
  DefinitionFile object = DefinitionFile::Read(SourcePath("module/datawindows/" + c.object + ".json"));
  int column = object.ColumnIndex(c.column);
  // ColumnIndex() gives -1 for an unknown name, which would index outside the row below.
  ASSERT_GE(column, 0);
  std::vector<std::string> values;
  for (const auto& row : Retrieve(object, c.jlxh)) values.push_back(Text(row[column]));
  EXPECT_EQ(values, c.expected);
}

// 19999 is no longer in the staff table: its department is unknown, so it
// comes after the named departments, and the determination views name it by
// its staff number.
INSTANTIATE_TEST_SUITE_P(
    Records, DemoListTest,
    ::testing::Values(
        ListCase{"d_vomrak_hzxx", 1001, "bah", {"00012345"}},
        ListCase{"d_vomrak_fsz", 1001, "id", {"10015", "10022", "19999"}},
        ListCase{"d_vomrak_fsz_bwry", 1001, "xm", {"田小雨"}},
        ListCase{"d_vomrak_fxz", 1001, "id", {"10007"}},
        ListCase{"d_vomrak_ksrydx", 1001, "id", {"10022", "19999"}},
        ListCase{"d_vomrak_ksrydx", 1001, "xm", {"王芳", "19999"}},
        ListCase{"d_vomrak_ksrydx_all", 1001, "xm", {"李婷", "王芳", "19999"}},
        ListCase{"d_vomrak_ksrydx_all", 1001, "ksdx", {"一般缺陷", "一般缺陷", "不构成缺陷"}},
        ListCase{"d_vomrak_clrydx", 1001, "id", {"10022"}},
        ListCase{"d_vomrak_clrydx_all", 1001, "xm", {"李婷", "王芳", "19999"}},
        ListCase{"d_vomrak_clrydx_all", 1001, "cldx", {"一般缺陷", "一般缺陷", "一般缺陷"}},
        ListCase{"d_vomrak_yyfx", 1001, "yydj", {"首要原因", "次要原因"}},
        ListCase{"d_vomrak_yyfx", 1001, "syyyfl", {"<null>", "<null>"}},
        ListCase{"d_vomrak_fxz", 1002, "id", {}},
        ListCase{"d_vomrak_tsz", 1002, "tszfl", {"患者家属"}},
        ListCase{"d_vomrak_ycpg", 1003, "fsbw", {"骶尾部", "足跟"}},
        ListCase{"d_vomrak_clycpg", 1003, "fsbw", {"骶尾部"}},
        ListCase{"d_vomrak_clycpg_all", 1003, "fsbw", {"骶尾部", "足跟"}},
        ListCase{"d_vomrak_dgxx", 1004, "dgsm", {"鼻胃管"}},
        ListCase{"d_vomrak_hzpg", 1004, "pgfl", {"约束情况", "躁动程度"}},
        ListCase{"d_vomrak_pjz", 1006, "id", {"10001", "10002"}},
        ListCase{"d_vomrak_zbhs", 1006, "id", {"10015", "10022"}},
        ListCase{"d_vomrak_pjz", 1007, "id", {"10002"}},
        ListCase{"d_vomrak_fsz", 1006, "id", {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
      // Names must be unique within the suite: d_vomrak_ksrydx with 1001 occurs twice, and only
      // the column part separates ..._1001_id from ..._1001_xm.
      return info.param.object + "_" + std::to_string(info.param.jlxh) + "_" + info.param.column;
    });

TEST_F(DemoDataTest, PersonMissingFromTheStaffTableKeepsItsStoredColumns) {
  DefinitionFile fsz = DefinitionFile::Read(SourcePath("module/datawindows/d_vomrak_fsz.json"));
  std::vector<std::vector<sqldb::Cell>> rows = Retrieve(fsz, 1001);
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<sqldb::Cell>& missing = rows[2];
  EXPECT_EQ(Text(missing[fsz.ColumnIndex("id")]), "19999");
  // IsNull() is asked directly because Text() would show "<null>" for a number as well. ksdm below
  // still reads 0101, so a filled ksdm does not imply a filled ksmc2.
  EXPECT_TRUE(missing[fsz.ColumnIndex("xm")].IsNull());
  EXPECT_TRUE(missing[fsz.ColumnIndex("ksmc2")].IsNull());
  EXPECT_EQ(Text(missing[fsz.ColumnIndex("ksdx")]), "不构成缺陷");
  EXPECT_EQ(Text(missing[fsz.ColumnIndex("ksdm")]), "0101");
  EXPECT_EQ(missing[fsz.ColumnIndex("pxxh")].AsInt(), 3);
}

}  // namespace
}  // namespace definitions_test

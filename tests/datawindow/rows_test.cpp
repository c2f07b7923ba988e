// Find, sort, filter, selection, computed fields and the crosstab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/datawindow/datastore.h"
#include "runtime/runtime_error.h"
#include "tests/datawindow/engine_fixture.h"
#include "tests/datawindow/test_definitions.h"

namespace {

using rt::DwBuffer;
using rt::Value;

// Fills small datastores and checks what searching, ordering, filtering and the calculated fields
// answer. The deduction tests get their rows from script: Add appends them through InsertRow and
// SetItem, and Column reads one column back as texts, so that a whole order can be compared at
// once. The crosstab tests go through the database, because Retrieve makes the value columns from
// the groups it finds; Describe then shows the names, headings and positions of those columns. A
// crosstab's column count therefore holds until the next retrieval.
Value Dec(const char* text) { return Value(*rt::Decimal::Parse(text)); }

// The deduction list with rows (kfly, kf, bzf, pxxh) put in by script.
class DeductionTest : public dwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Define(dwtest::kDeductionList);
    list.SetDataObject("d_vomrak_kfly");
  }

  // InsertRow(0) appends and returns the new row's number. kf is set even when null, since a new
  // row starts it at the definition's initial 0. jlxh is filled because compute_1 counts it.
  void Add(const char* kfly, Value kf, Value bzf, int pxxh) {
    long row = list.InsertRow(0);
    list.SetItem(row, "kfly", Value(kfly));
    list.SetItem(row, "kf", kf);
    list.SetItem(row, "bzf", bzf);
    list.SetItem(row, "jlxh", Value(1));
    list.SetItem(row, "pxxh", Value(pxxh));
  }

  std::vector<std::string> Column(const char* name, DwBuffer buffer = DwBuffer::Primary) {
    std::vector<std::string> texts;
    long rows = buffer == DwBuffer::Primary ? list.RowCount() : list.FilteredCount();
    for (long r = 1; r <= rows; ++r) {
      Value v = list.GetItemString(r, name, buffer);
      texts.push_back(v.IsNull() ? "null" : v.AsString());
    }
    return texts;
  }

  rt::DataStore list;
};

// The null row adds nothing: -2 + -3 gives -5 and 40 + 60 gives 100, and rows 1 and 3 answer the
// same total. df_hj names the other two fields, 100 + -5 = 95, and compute_1 counts jlxh, which is
// set in all three rows.
TEST_F(DeductionTest, TotalsSkipNullsAndNameEachOther) {
  Add("a", Dec("-2"), Dec("40"), 1);
  Add("b", Dec("-3"), Dec("60"), 2);
  Add("c", Value::Null(rt::Type::Decimal), Value::Null(rt::Type::Decimal), 3);
  EXPECT_EQ(list.GetItemDecimal(1, "kf_hj"), Dec("-5"));
  EXPECT_EQ(list.GetItemDecimal(3, "KF_HJ"), Dec("-5"));
  EXPECT_EQ(list.GetItemDecimal(1, "bzf_hj"), Dec("100"));
  EXPECT_EQ(list.GetItemDecimal(1, "df_hj"), Dec("95"));
  EXPECT_EQ(list.GetItemNumber(1, "compute_1"), Value(3));
  EXPECT_EQ(list.Describe("Evaluate('sum(kf for all)', 1)"), "-5");
  EXPECT_EQ(list.Describe("kf_hj.expression"), "sum(kf for all)");
}

// Without a single value the sum is null, not 0, and the null carries on into df_hj although the
// only bzf is 10.
TEST_F(DeductionTest, ASumOverNoValueIsNull) {
  Add("a", Value::Null(rt::Type::Decimal), Dec("10"), 1);
  EXPECT_TRUE(list.GetItemDecimal(1, "kf_hj").IsNull());
  EXPECT_TRUE(list.GetItemDecimal(1, "df_hj").IsNull());
}

// c1 needs c2 and c2 needs c1; the evaluation has to break the circle and answer null instead of
// recursing without end.
TEST_F(DeductionTest, ComputedFieldsNamingEachOtherInACircleGiveNull) {
  Define(R"json({"name": "d_circle", "processing": "grid",
    "columns": [{"name": "a", "type": "number"}],
    "computes": [{"name": "c1", "expression": "c2 + 1"}, {"name": "c2", "expression": "c1 + 1"}]})json");
  rt::DataStore ds("d_circle");
  ds.InsertRow(0);
  EXPECT_TRUE(ds.GetItemNumber(1, "c1").IsNull());
}

struct FindCase {
  const char* expression;
  long start;
  long end;
  long found;
};

class FindTest : public DeductionTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, AnswersTheFirstMatchingRow) {
  Add("a", Dec("-2"), Dec("40"), 12);
  Add("b", Dec("-3"), Dec("60"), 345);
  Add("c", Dec("-3"), Dec("60"), 7);
  EXPECT_EQ(list.Find(GetParam().expression, GetParam().start, GetParam().end), GetParam().found);
}

// With start after end the search runs backwards: from 3 to 1, kf = -3 gives row 3, while forwards
// it gives row 2. An end of 99 is accepted for three rows. An incomplete expression and a text
// compared with a number give -1, but an unknown column gives 0, so 0 does not prove that the name
// exists.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FindTest,
    ::testing::Values(FindCase{"pxxh = 345", 1, 3, 2}, FindCase{"pxxh = 346", 1, 3, 0},
                      FindCase{"kf = -3", 1, 3, 2}, FindCase{"kf = -3", 3, 1, 3},
                      FindCase{"kf = -3 and pxxh = 7", 1, 3, 3}, FindCase{"kf = -3", 3, 99, 3},
                      FindCase{"pxxh = 12", 2, 3, 0}, FindCase{"pxxh =", 1, 3, -1},
                      FindCase{"kfly = 1", 1, 3, -1}, FindCase{"nosuch = 1", 1, 3, 0}));

TEST_F(DeductionTest, FindOverNoRowsFindsNothing) { EXPECT_EQ(list.Find("pxxh = 0", 1, 0), 0); }

// Sorting by kf ascending puts the null first, then b and d, both -3, in the order they had, then
// a. The second sort gives b (60), c and a (40), d (10); #1 is kfly, whose descending order puts c
// before a.
TEST_F(DeductionTest, SortOrdersByTheCriteriaAndKeepsTies) {
  Add("a", Dec("-2"), Dec("40"), 1);
  Add("b", Dec("-3"), Dec("60"), 2);
  Add("c", Value::Null(rt::Type::Decimal), Dec("40"), 3);
  Add("d", Dec("-3"), Dec("10"), 4);
  ASSERT_EQ(list.SetSort("kf A"), 1);
  list.Sort();
  EXPECT_EQ(Column("kfly"), (std::vector<std::string>{"c", "b", "d", "a"}));
  ASSERT_EQ(list.SetSort("bzf desc, #1 D"), 1);
  list.Sort();
  EXPECT_EQ(Column("kfly"), (std::vector<std::string>{"b", "c", "a", "d"}));
  EXPECT_EQ(list.Describe("DataWindow.Table.Sort"), "bzf desc, #1 D");
}

// The three refused calls leave pxxh asc in force, so Sort still puts b (1) before a (2). An empty
// text is accepted and removes the criteria, which Describe then shows as "?".
TEST_F(DeductionTest, CriteriaThatNameNoColumnAreRefusedAndKept) {
  Add("a", Dec("-2"), Dec("40"), 2);
  Add("b", Dec("-3"), Dec("60"), 1);
  ASSERT_EQ(list.SetSort("pxxh asc"), 1);
  EXPECT_EQ(list.SetSort("ksmc asc, pjrq desc"), -1);
  EXPECT_EQ(list.SetSort("NOTNULL&KSMC"), -1);
  EXPECT_EQ(list.SetSort("!"), -1);
  list.Sort();
  EXPECT_EQ(Column("kfly"), (std::vector<std::string>{"b", "a"}));
  ASSERT_EQ(list.SetSort(""), 1);
  EXPECT_EQ(list.Describe("DataWindow.Table.Sort"), "?");
  list.SetItem(1, "kfly", Value("z"));
  list.Sort();  // no criteria: the order stays
  EXPECT_EQ(Column("kfly"), (std::vector<std::string>{"z", "a"}));
}

// -2 < -2 is false and a comparison with null does not count as true, so a and c go to the filter
// buffer, where they still count as modified. Once the filter is removed they are appended behind
// the shown row, giving b, a, c and not the entry order a, b, c.
TEST_F(DeductionTest, FilterPutsRowsAsideAndBringsThemBack) {
  Add("a", Dec("-2"), Dec("40"), 1);
  Add("b", Dec("-3"), Dec("60"), 2);
  Add("c", Value::Null(rt::Type::Decimal), Dec("40"), 3);
  ASSERT_EQ(list.SetFilter("kf < -2"), 1);
  list.Filter();
  EXPECT_EQ(Column("kfly"), std::vector<std::string>{"b"});
  EXPECT_EQ(Column("kfly", DwBuffer::Filter), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list.GetItemDecimal(1, "kf_hj"), Dec("-3"));  // totals cover the shown rows
  EXPECT_EQ(list.ModifiedCount(), 3);

  EXPECT_EQ(list.SetFilter("kf <"), -1);
  ASSERT_EQ(list.SetFilter(""), 1);
  list.Filter();
  EXPECT_EQ(Column("kfly"), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(list.FilteredCount(), 0);
}

// GetSelectedRow looks behind the given row: from 0 it finds 2, from 2 it finds nothing and gives
// 0. Row 0 in SelectRow means the whole list. SetRow refuses a row out of range with -1, whereas
// ScrollToRow moves to the nearest end and answers 1.
TEST_F(DeductionTest, SelectionAndTheCurrentRow) {
  for (int i = 1; i <= 3; ++i) Add("x", Dec("0"), Dec("0"), i);
  EXPECT_EQ(list.GetRow(), 1);
  list.SelectRow(2, true);
  EXPECT_TRUE(list.IsSelected(2));
  EXPECT_EQ(list.GetSelectedRow(0), 2);
  EXPECT_EQ(list.GetSelectedRow(2), 0);
  list.SelectRow(0, true);
  EXPECT_EQ(list.GetSelectedRow(0), 1);
  list.SelectRow(0, false);
  EXPECT_EQ(list.GetSelectedRow(0), 0);
  EXPECT_EQ(list.SetRow(4), -1);
  EXPECT_EQ(list.ScrollToRow(99), 1);
  EXPECT_EQ(list.GetRow(), 3);
  EXPECT_EQ(list.ScrollToRow(0), 1);
  EXPECT_EQ(list.GetRow(), 1);
  EXPECT_EQ(list.SetColumn("KF"), 1);
  EXPECT_EQ(list.GetColumnName(), "kf");
  EXPECT_EQ(list.SetColumn("nosuch"), -1);
  EXPECT_EQ(list.GetColumn(), 2);
}

// bzf_b chooses its format by its own value: 20 is not below 10 but is below 100, so '##分' applies
// and 20分 shows. jcfl displays the text that its code table holds for the data "2".
TEST_F(DeductionTest, DisplayTextFollowsFormatsAndCodeTables) {
  Define(R"json({"name": "d_shown", "processing": "freeform",
    "columns": [
      {"name": "bzf_b", "type": "number",
       "format": {"expression": "if(bzf_b < 10,'#分',if(bzf_b < 100,'##分','###分'))",
                  "default": "[general]"}},
      {"name": "pjrq", "type": "datetime", "format": "yyyy-mm-dd    hh:mm"},
      {"name": "jcfl", "type": "char(20)", "edit": {"style": "ddlb"},
       "values": [{"display": "护理质量检查", "data": "1"}, {"display": "专项护理质量检查", "data": "2"}]},
      {"name": "kf", "type": "number", "format": "[General]"}],
    "computes": [{"name": "compute_1", "expression": "'共 ' + pageCount() + ' 页'", "format": "[GENERAL]"}]})json");
  rt::DataStore ds("d_shown");
  ds.InsertRow(0);
  const std::pair<const char*, const char*> scores[] = {{"5", "5分"}, {"20", "20分"}, {"100", "100分"}};
  for (const auto& [score, shown] : scores) {
    ds.SetItem(1, "bzf_b", Dec(score));
    EXPECT_EQ(ds.DisplayText(1, "bzf_b"), shown);
  }
  ds.SetItem(1, "pjrq", Value(rt::DateTime{*rt::Date::FromYmd(2026, 1, 2), *rt::Time::FromHms(8, 5, 0)}));
  EXPECT_EQ(ds.DisplayText(1, "pjrq"), "2026-01-02    08:05");
  ds.SetItem(1, "jcfl", Value("2"));
  EXPECT_EQ(ds.DisplayText(1, "jcfl"), "专项护理质量检查");
  ds.SetItem(1, "kf", Dec("-2.5"));
  EXPECT_EQ(ds.DisplayText(1, 4), "-2.5");
  EXPECT_EQ(ds.DisplayText(1, "compute_1"), "共 1 页");
  EXPECT_THROW(ds.DisplayText(2, "kf"), rt::RuntimeError);
}

// The crosstab built from inspections with item deductions.
class CrosstabTest : public dwtest::EngineTest {
 protected:
  // Inspection 1 has two deductions in group A, to be summed; inspection 2 has a null one in group
  // B; inspection 3 has bzf 10, so an argument of 50 leaves it out.
  void SetUp() override {
    EngineTest::SetUp();
    Exec(dwtest::kInspectionTable);
    const char* rows[] = {
        "1, '内科', 'A 基础护理', -2, 100", "1, '内科', 'A 基础护理', -1, 100",
        "1, '内科', 'C 病区管理', -3, 100", "2, '外科', 'B 专科护理', NULL, 90",
        "2, '外科', 'A 基础护理', -4, 90",  "3, '儿科', 'A 基础护理', 0, 10",
    };
    for (const char* values : rows) {
      Exec(std::string("INSERT INTO hl_jc (jlxh, ksmc, pjxm, kf, bzf) VALUES (") + values + ")");
    }
    Define(dwtest::kInspectionCrosstab);
    crosstab.SetDataObject("d_jc_cx");
    crosstab.SetTransObject(sqlca);
  }

  rt::DataStore crosstab;
};

// Before the retrieval just the three row columns exist; three groups make six. Inspection 1 gets
// -2 + -1 = -3 under A, nothing under B and -3 under C, so compute_kf is -6 and compute_df 100 - 6
// = 94. Inspection 2 has -4 and a null, which the total skips: 90 - 4 = 86.
TEST_F(CrosstabTest, BuildsOneRowPerInspectionAndOneColumnPerGroup) {
  EXPECT_EQ(crosstab.Describe("DataWindow.Column.Count"), "3");
  ASSERT_EQ(crosstab.Retrieve(Value(50)), 2);
  EXPECT_EQ(crosstab.Describe("DataWindow.Column.Count"), "6");
  EXPECT_EQ(crosstab.Describe("#4.name #5.name #6.name"), "kf\nkf_1\nkf_2");
  EXPECT_EQ(crosstab.Describe("kf_t.text kf_1_t.text kf_2_t.text"),
            "A 基础护理\nB 专科护理\nC 病区管理");
  EXPECT_EQ(crosstab.Describe("#5.coltype"), "number");
  // Rows in the order of the SELECT: jlxh descending.
  EXPECT_EQ(crosstab.GetItem(1, "jlxh"), Dec("2"));
  EXPECT_EQ(crosstab.GetItem(1, "kf"), Dec("-4"));
  EXPECT_TRUE(crosstab.GetItem(1, "kf_1").IsNull());  // a group whose deduction is null
  EXPECT_TRUE(crosstab.GetItem(1, "kf_2").IsNull());  // a group without rows
  EXPECT_EQ(crosstab.GetItem(2, "ksmc"), Value("内科"));
  EXPECT_EQ(crosstab.GetItem(2, "kf"), Dec("-3"));
  EXPECT_EQ(crosstab.GetItem(2, "kf_2"), Dec("-3"));
  EXPECT_EQ(crosstab.GetItemDecimal(2, "compute_kf"), Dec("-6"));
  EXPECT_EQ(crosstab.GetItemDecimal(2, "compute_df"), Dec("94"));
  EXPECT_EQ(crosstab.GetItemDecimal(1, "compute_df"), Dec("86"));
  EXPECT_EQ(crosstab.Find("jlxh = 1", 1, crosstab.RowCount()), 2);
}

// Without group C the second retrieval builds five columns, and kf_2 and its heading answer "!" as
// unknown names. An empty answer from Modify means success.
TEST_F(CrosstabTest, EveryBuiltColumnCanBeProtectedAndIsBuiltAgain) {
  ASSERT_EQ(crosstab.Retrieve(Value(0)), 3);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(crosstab.Modify("#" + std::to_string(i) + ".Protect = 1"), "");
  }
  EXPECT_EQ(crosstab.Describe("kf_2.protect"), "1");
  EXPECT_EQ(crosstab.Describe("kf_2.update"), "no");
  Exec("DELETE FROM hl_jc WHERE pjxm = 'C 病区管理'");
  ASSERT_EQ(crosstab.Retrieve(Value(0)), 3);
  EXPECT_EQ(crosstab.Describe("DataWindow.Column.Count"), "5");
  EXPECT_EQ(crosstab.Describe("kf_2.name kf_2_t.text"), "!\n!");
  EXPECT_EQ(crosstab.Describe("ksmc.protect"), "1");  // a row column keeps its change
}

// The crosstab of the inspections laid out as a list: three row columns
// 9 units apart with their headings, the total score after them.
constexpr const char* kPlacedCrosstab = R"json({
  "name": "d_jc_cx_placed",
  "processing": "crosstab",
  "select": "SELECT jlxh, ksmc, bzf, pjxm, kf FROM hl_jc WHERE bzf >= :al_min ORDER BY jlxh DESC",
  "arguments": [{"name": "al_min", "type": "number"}],
  "columns": [
    {"name": "jlxh", "dbname": "hl_jc.jlxh", "type": "decimal(0)", "x": 9, "width": 200, "height": 112},
    {"name": "ksmc", "dbname": "hl_jc.ksmc", "type": "char(40)", "x": 218, "width": 420, "height": 112},
    {"name": "bzf", "dbname": "hl_jc.bzf", "type": "number", "x": 647, "width": 200, "height": 112},
    {"name": "pjxm", "dbname": "hl_jc.pjxm", "type": "char(40)", "visible": 0},
    {"name": "kf", "dbname": "hl_jc.kf", "type": "number", "visible": 0}
  ],
  "texts": [
    {"name": "st_title", "text": "检查", "band": "foreground", "x": 9, "width": 3346, "height": 100},
    {"name": "jlxh_t", "text": "NO", "band": "header", "x": 9, "y": 416, "width": 200, "height": 112,
     "border": 2},
    {"name": "ksmc_t", "text": "科室名称", "band": "header", "x": 218, "y": 416, "width": 420,
     "height": 112, "border": 2},
    {"name": "df_t", "text": "得分", "band": "header", "x": 856, "y": 416, "width": 220, "height": 112}
  ],
  "computes": [{"name": "compute_df", "expression": "bzf + compute_kf", "x": 856, "width": 220,
                "height": 112}],
  "crosstab": {
    "rows": ["jlxh", "ksmc", "bzf"],
    "columns": "pjxm",
    "values": [{"name": "kf", "expression": "sum(kf for crosstab)", "type": "number",
                "width": 260, "height": 112}],
    "totals": [{"name": "compute_kf", "value": "kf"}]
  }
})json";

// bzf ends at 647 + 200 = 847, and the gap of 9 puts the first built column at 856. The next ones
// follow 260 + 9 = 269 further on, at 1125 and 1394. compute_df and df_t, designed at 856, move by
// three such steps to 1663, and by two to 1394 once group C is gone. Shifting must start from the
// designed position, or repeated retrievals would drift to the right.
TEST_F(CrosstabTest, BuiltColumnsFollowTheRowColumnsAndPushTheTotalsRight) {
  Define(kPlacedCrosstab);
  rt::DataStore placed;
  placed.SetDataObject("d_jc_cx_placed");
  placed.SetTransObject(sqlca);
  ASSERT_EQ(placed.Retrieve(Value(0)), 3);
  EXPECT_EQ(placed.Describe("kf.x kf_1.x kf_2.x"), "856\n1125\n1394");
  EXPECT_EQ(placed.Describe("kf_1_t.x kf_1_t.width kf_1_t.y kf_1_t.height kf_1_t.border kf_1_t.band"),
            "1125\n260\n416\n112\n2\nheader")
      << "a heading above its column in the look of the first heading";
  EXPECT_EQ(placed.Describe("kf_1_t.text"), "B 专科护理");
  EXPECT_EQ(placed.Describe("compute_df.x df_t.x"), "1663\n1663");
  EXPECT_EQ(placed.Describe("ksmc.x st_title.x"), "218\n9") << "row columns and titles stay";
  Exec("DELETE FROM hl_jc WHERE pjxm = 'C 病区管理'");
  ASSERT_EQ(placed.Retrieve(Value(0)), 3);
  EXPECT_EQ(placed.Describe("compute_df.x df_t.x"), "1394\n1394")
      << "placed for the columns of this retrieval, not moved again";
}

TEST_F(CrosstabTest, TheSourceSelectIsWhatDescribeAndModifyReach) {
  std::string stored = crosstab.Describe("DataWindow.Table.Select");
  EXPECT_EQ(stored.rfind("SELECT jlxh, ksmc, bzf, pjxm, kf FROM hl_jc", 0), 0u);
  std::string changed = stored;
  // The condition has to stand before ORDER BY to join the WHERE. If the text held no ORDER BY,
  // find would give npos and insert would throw. Of the three inspections one belongs to 外科, so
  // one row remains.
  changed.insert(changed.find("ORDER BY"), "AND ksmc = '外科' ");
  ASSERT_EQ(crosstab.Modify("DataWindow.Table.Select = \"" + changed + "\""), "");
  EXPECT_EQ(crosstab.Retrieve(Value(0)), 1);
}

}  // namespace

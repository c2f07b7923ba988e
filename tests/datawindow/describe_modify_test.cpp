// The property language: what Describe answers, what Modify changes or
// refuses, and property expressions evaluated on rows.
#include <gtest/gtest.h>

#include <string>

#include "runtime/builtins.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/runtime_error.h"
#include "tests/datawindow/engine_fixture.h"
#include "tests/datawindow/test_definitions.h"

namespace {

using rt::Value;

// Drives a DataStore through its property language: Describe reads a property as text, Modify
// changes it, and EvaluateProperty works out its value for one row. A test first registers its
// definition with Define; those that retrieve rows or replace a SELECT also create the table with
// Exec and bind the store to sqlca. Modify works on the store's own copy of the definition, and
// SetDataObject starts again from the stored one. The parameterised tests build a new store for
// each case, so no change reaches the next.
class PropertyTest : public dwtest::EngineTest {};

struct DescribeCase {
  const char* text;
  // "!" stands for an object or property that does not exist, "?" for a known property that has no
  // value.
  const char* answer;
};

class DescribeTest : public dwtest::EngineTest,
                     public ::testing::WithParamInterface<DescribeCase> {};

TEST_P(DescribeTest, AnswersAFreshCopyOfTheList) {
  Define(dwtest::kPatientList);
  rt::DataStore ds("d_vomrak_hzxx");
  EXPECT_EQ(ds.Describe(GetParam().text), GetParam().answer);
}

// Columns are numbered from 1, so with eight columns both #0 and #9 answer "!". Several properties
// in one text are answered in order with a line feed between them, as in "202\n16" for x and y.
// Each retrieval argument is a name, a tab, its type and a line feed.
INSTANTIATE_TEST_SUITE_P(
    PatientList, DescribeTest,
    ::testing::Values(
        DescribeCase{"DataWindow.Column.Count", "8"}, DescribeCase{"#1.name", "bah"},
        DescribeCase{"#4.ColType", "datetime"}, DescribeCase{"#1.ColType", "char(20)"},
        DescribeCase{"BAH_t.text", "病案号"}, DescribeCase{"bah_t.tag", "病案号："},
        DescribeCase{"xm_t.tag", "?"}, DescribeCase{"brxh_t.text", "!"},
        DescribeCase{"nosuch.x", "!"}, DescribeCase{"bah.nosuch", "!"},
        DescribeCase{"#4.EditMask.mask", "yyyy-mm-dd"}, DescribeCase{"#1.editmask.mask", "?"},
        DescribeCase{"#6.visible", "1"}, DescribeCase{"#7.dbname", "hl_vomrak_hz.jlxh"},
        DescribeCase{"#9.name", "!"}, DescribeCase{"#0.name", "!"},
        DescribeCase{"bah.TabSequence", "10"}, DescribeCase{"brxh.tabsequence", "0"},
        DescribeCase{"cb_bah.x", "9"}, DescribeCase{"cb_BAH.height", "156"},
        DescribeCase{"cb_bah.type", "button"}, DescribeCase{"bah.id", "1"},
        DescribeCase{"bah.key", "no"}, DescribeCase{"jlxh.Key", "yes"},
        DescribeCase{"xm.initial", "?"}, DescribeCase{"bah.x bah.y", "202\n16"},
        DescribeCase{"datawindow.zoom", "100"}, DescribeCase{"datawindow.header.height", "0"},
        DescribeCase{"DataWindow.Detail.Height", "188"}, DescribeCase{"DataWindow.Processing", "0"},
        DescribeCase{"DataWindow.Table.UpdateTable", "hl_vomrak_hz"},
        DescribeCase{"DataWindow.Table.Arguments", "al_jlxh\tnumber\n"},
        DescribeCase{"datawindow.nosuch", "!"}, DescribeCase{"Evaluate('1 + 2', 0)", "3"},
        DescribeCase{"Evaluate('1 +', 0)", "!"}, DescribeCase{"", "!"}));

TEST_F(PropertyTest, DescribeAnswersTheKindOfProcessing) {
  Define(dwtest::kInspectionCrosstab);
  Define(R"json({"name": "d_sheet", "processing": "grid",
                 "columns": [{"name": "kf", "type": "number"}]})json");
  EXPECT_EQ(rt::DataStore("d_jc_cx").Describe("DataWindow.Processing"), "4");
  EXPECT_EQ(rt::DataStore("d_sheet").Describe("DataWindow.Processing"), "1");
  EXPECT_EQ(rt::DataStore("d_sheet").Describe("kf.coltype"), "number");
  // An object without a SELECT answers the empty text here and not "!", because the property
  // itself exists.
  EXPECT_EQ(rt::DataStore("d_sheet").Describe("DataWindow.Table.Select"), "");
}

TEST_F(PropertyTest, AnObjectWithoutDefinitionAnswersNothing) {
  rt::DataStore ds;
  EXPECT_EQ(ds.SetDataObject("d_undefined"), -1);
  // The name is kept although the definition was not found, so a failed SetDataObject cannot be
  // told from DataObject; only its return value shows it.
  EXPECT_EQ(ds.DataObject(), "d_undefined");
  EXPECT_EQ(ds.Describe("DataWindow.Column.Count"), "!");
  EXPECT_NE(ds.Modify("#1.Protect = 1"), "");
  EXPECT_EQ(ds.Retrieve(), -1);
  // An empty name is no failure: it answers 1, unlike an unknown name.
  EXPECT_EQ(ds.SetDataObject(""), 1);
}

struct ModifyCase {
  const char* text;
  bool refused;
  // Often spelled differently from the change itself: a property set through #5 is read back as
  // ycfxd, which shows that both lead to the same column.
  const char* described;  // what Describe answers afterwards
  const char* answer;
};

class ModifyTest : public dwtest::EngineTest, public ::testing::WithParamInterface<ModifyCase> {};

TEST_P(ModifyTest, ChangesOrRefusesWithoutThrowing) {
  Define(dwtest::kReportForm);
  rt::DataStore ds("d_hlycsb");
  std::string answer = ds.Modify(GetParam().text);
  // Any text that is not empty means a refusal; its wording is not checked. The Describe below
  // runs in both cases, so a refused change must also leave the old value in place.
  if (GetParam().refused) {
    EXPECT_NE(answer, "");
  } else {
    EXPECT_EQ(answer, "");
  }
  EXPECT_EQ(ds.Describe(GetParam().described), GetParam().answer);
}

// A text with several changes is taken whole or not at all: after the good fssj.tag and the
// unknown nosuch.tag, the first tag is still "?". Inside quotes a tilde keeps the next quote as a
// character, so it~'s becomes it's. A value with a tab holds a constant before it and an
// expression after it, and an expression that does not parse is refused at once.
INSTANTIATE_TEST_SUITE_P(
    ReportForm, ModifyTest,
    ::testing::Values(
        ModifyCase{"#2.TabSequence = 0", false, "#2.tabsequence", "0"},
        ModifyCase{"ycfxd.TabSequence = 100", false, "YCFXD.tabsequence", "100"},
        ModifyCase{"#5.Protect = 1", false, "ycfxd.protect", "1"},
        ModifyCase{"bb_hszqm.text = '取消签名'", false, "bb_hszqm.text", "取消签名"},
        ModifyCase{"FSSJ.color = 255", false, "fssj.Color", "255"},
        ModifyCase{"#3.background.mode='0'", false, "hzxx.background.mode", "0"},
        ModifyCase{"cb_ksmc.visible = False", false, "cb_ksmc.visible", "0"},
        ModifyCase{"fssj.tag = 'NOTNULL' fsjg.tag='NOTNULL'", false, "fsjg.tag", "NOTNULL"},
        ModifyCase{"datawindow.color = 15780518", false, "DataWindow.Color", "15780518"},
        ModifyCase{"st_user.text = 'it~'s ~\"x~\"'", false, "st_user.text", "it's \"x\""},
        ModifyCase{"fssj.color = '0\tif(getrow() = 1, 255, 0)'", false, "fssj.color",
                   "0\tif(getrow() = 1, 255, 0)"},
        ModifyCase{"wb_nosuch.visible = 1", true, "wb_nosuch.visible", "!"},
        ModifyCase{"hzxx_t.color = 255", true, "hzxx_.color", "0"},
        ModifyCase{"fssj.tabsequence = abc", true, "fssj.tabsequence", "10"},
        ModifyCase{"datawindow.zoom = 'large'", true, "datawindow.zoom", "100"},
        ModifyCase{"fssj.coltype = 'number'", true, "fssj.coltype", "datetime"},
        ModifyCase{"fssj.tag = 'A' nosuch.tag = 'B'", true, "fssj.tag", "?"},
        ModifyCase{"bb_hszqm.text = '未完", true, "bb_hszqm.text", "护士长签名"},
        ModifyCase{"fssj.color 255", true, "fssj.color", "0"},
        ModifyCase{"fssj.color = '0\tif(getrow() = ,1)'", true, "fssj.color", "0"},
        ModifyCase{"", true, "fssj.color", "0"}));

TEST_F(PropertyTest, ModifyOfTheSelectChecksItAgainstTheDatabase) {
  // The table has to exist first, because a new SELECT is tried against the connection that
  // SetTransObject gives the store.
  Exec(dwtest::kPatientTable);
  Define(dwtest::kPatientList);
  rt::DataStore ds("d_vomrak_hzxx");
  ds.SetTransObject(sqlca);
  std::string stored = ds.Describe("DataWindow.Table.Select");

  // The inner double quote ends the quoted value too early, so this text fails before the SELECT
  // counts as one. The next one is refused for giving one column where the object has eight.
  EXPECT_NE(ds.Modify("DataWindow.Table.Select = \"select 'a\"b' from dual\""), "");
  EXPECT_NE(ds.Modify("DataWindow.Table.Select = \"SELECT bah FROM hl_vomrak_hz\""), "");
  EXPECT_NE(ds.Modify("DataWindow.Table.Select = \"SELECT nosuch FROM hl_vomrak_hz\""), "");
  EXPECT_EQ(ds.Describe("DataWindow.Table.Select"), stored);

  std::string filtered = stored;
  // The condition goes in before ORDER BY and begins with AND, so it relies on the stored SELECT
  // having both a WHERE and an ORDER BY. If ORDER BY were missing, find would answer npos and
  // insert would throw.
  filtered.insert(filtered.find("ORDER BY"), "AND hl_vomrak_hz.xb = '男' ");
  EXPECT_EQ(ds.Modify("DataWindow.Table.Select = \"" + filtered + "\""), "");
  EXPECT_EQ(ds.Describe("DataWindow.Table.Select"), filtered);

  ds.SetDataObject("d_vomrak_hzxx");  // the same name again: the stored SELECT
  EXPECT_EQ(ds.Describe("DataWindow.Table.Select"), stored);
}

TEST_F(PropertyTest, AFreshCopyForgetsEveryModify) {
  Define(dwtest::kReportForm);
  rt::DataStore ds("d_hlycsb");
  ds.Modify("#1.TabSequence = 0");
  ds.Modify("bb_hszqm.text = '取消签名'");
  // The row is there to show that setting the object again drops the data along with the changed
  // properties.
  ds.InsertRow(0);
  // Another letter case finds the same definition, and DataObject then answers the spelling given
  // here.
  ds.SetDataObject("D_HLYCSB");
  EXPECT_EQ(ds.DataObject(), "D_HLYCSB");
  EXPECT_EQ(ds.Describe("#1.tabsequence"), "10");
  EXPECT_EQ(ds.Describe("bb_hszqm.text"), "护士长签名");
  EXPECT_EQ(ds.RowCount(), 0);
}

// The report form, retrieved with a level and a signature.
class ReportExpressionTest : public dwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Exec(dwtest::kReportTable);
    Define(dwtest::kReportForm);
    // The definition has to be registered before this, since SetDataObject answers -1 for a name
    // it cannot find.
    form.SetDataObject("d_hlycsb");
    form.SetTransObject(sqlca);
  }

  // Stores report 1 signed with `signature` and retrieves it at `level`.
  void Load(const Value& level, const char* signature) {
    // Clears the report of an earlier Load, so a test may call it again and still retrieve exactly
    // one row.
    Exec("DELETE FROM hl_hlycsb");
    std::string sql = "INSERT INTO hl_hlycsb (jlxh, ksdm, hszqm) VALUES (1, '0101', ";
    // A null pointer stores SQL NULL and an empty text stores '', so the cases can tell the two
    // apart.
    Exec(sql + (signature ? "'" + std::string(signature) + "')" : "NULL)"));
    // The level is the second retrieval argument, and the form's expressions read it from there. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(form.Retrieve(Value(1), level, Value("0101")), 1);
  }

  rt::DataStore form;
};

struct SignatureCase {
  const char* level;  // nullptr: no level
  const char* signature;
  const char* visible;
};

class SignatureButtonTest : public ReportExpressionTest,
                            public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureButtonTest, FollowsLevelAndSignature) {
  Value level = GetParam().level ? Value(*rt::Decimal::Parse(GetParam().level))
                                 : Value::Null(rt::Type::Decimal);
  Load(level, GetParam().signature);
  EXPECT_EQ(form.EvaluateProperty("bb_hszqm", "visible", 1), GetParam().visible);
}

// The button is hidden only when the level is 2 and a signature is there. An empty signature
// counts as none, just like a null one, and a missing level does not hide the button.
INSTANTIATE_TEST_SUITE_P(Levels, SignatureButtonTest,
                         ::testing::Values(SignatureCase{"1", "x", "1"},
                                           SignatureCase{"2", "x", "0"},
                                           SignatureCase{"2", "", "1"},
                                           SignatureCase{"2", nullptr, "1"},
                                           SignatureCase{nullptr, nullptr, "1"}));

TEST_F(ReportExpressionTest, AConstantReplacesTheVisibleExpression) {
  Load(Value(2), "x");
  // Level 2 with a signature hides the button, so the "1" after Modify can only come from the
  // constant and not from the old expression.
  ASSERT_EQ(form.EvaluateProperty("bb_hszqm", "visible", 1), "0");
  EXPECT_EQ(form.Modify("bb_hszqm.visible = 1"), "");
  EXPECT_EQ(form.EvaluateProperty("bb_hszqm", "visible", 1), "1");
  EXPECT_EQ(form.Describe("bb_hszqm.visible"), "1");
}

TEST_F(ReportExpressionTest, LevelOnePointOneOpensReviewButNotHandling) {
  Load(Value(*rt::Decimal::Parse("1.1")), "x");
  // The level has to keep its fraction: rounded to 1, it could no longer open one field while
  // leaving the other closed.
  EXPECT_EQ(form.RetrievalArguments()[1], Value(*rt::Decimal::Parse("1.1")));
  EXPECT_EQ(form.EvaluateProperty("ycfxd", "protect", 1), "0");
  EXPECT_EQ(form.EvaluateProperty("clbm", "protect", 1), "1");
  // IsEditable takes the row and the column number; column 5 is ycfxd, so its answer has to agree
  // with the protect value above.
  EXPECT_TRUE(form.IsEditable(1, 5));
  EXPECT_FALSE(form.IsEditable(1, 6));
}

TEST_F(ReportExpressionTest, AnUnretrievedFormReadsAsNoLevelAboveOne) {
  // A row that was only inserted leaves the form without retrieval arguments, and the expressions
  // still have to give an answer: the button shows and clbm stays protected.
  form.InsertRow(0);
  EXPECT_EQ(form.EvaluateProperty("bb_hszqm", "visible", 1), "1");
  EXPECT_EQ(form.EvaluateProperty("clbm", "protect", 1), "1");
}

TEST_F(ReportExpressionTest, DescribeInsideAnExpressionSeesTheCurrentTabOrder) {
  form.InsertRow(0);
  EXPECT_EQ(form.EvaluateProperty("cb_ksmc", "visible", 1), "1");
  // The button's expression asks Describe for tab orders, so it hides only after all nine columns
  // are set to 0. One column with an order again is enough to bring it back.
  for (int i = 1; i <= 9; ++i) form.Modify("#" + std::to_string(i) + ".TabSequence = 0");
  EXPECT_EQ(form.EvaluateProperty("cb_ksmc", "visible", 1), "0");
  form.Modify("fssj.TabSequence = 100");
  EXPECT_EQ(form.EvaluateProperty("cb_ksmc", "visible", 1), "1");
}

TEST_F(ReportExpressionTest, ANullScoreHidesTheReEvaluationButton) {
  form.InsertRow(0);
  // Only a score above zero shows the button. A null is not an error in the expression: it gives
  // "0", like 0 and -1.
  const std::pair<Value, const char*> cases[] = {
      {Value::Null(rt::Type::Decimal), "0"}, {Value(0), "0"}, {Value(-1), "0"},
      {Value(*rt::Decimal::Parse("92.5")), "1"}};
  for (const auto& [score, visible] : cases) {
    ASSERT_EQ(form.SetItem(1, "FPDF", score), 1);
    EXPECT_EQ(form.EvaluateProperty("wb_fpdf", "visible", 1), visible) << rt::DebugString(score);
  }
}

TEST_F(PropertyTest, ColourExpressionsFollowTheRowAndTheCurrentRow) {
  Define(dwtest::kDeductionList);
  rt::DataStore ds("d_vomrak_kfly");
  for (int i = 0; i < 3; ++i) ds.InsertRow(0);
  EXPECT_EQ(ds.EvaluateProperty("kf", "background.color", 1), "16777215");
  EXPECT_EQ(ds.EvaluateProperty("kf", "background.color", 2), "16380652");

  // The new expression tells two rows apart: getrow() is the row being evaluated, currentRow() the
  // one last scrolled to. With row 1 current, row 1 gives 111 and row 3 gives 222; after scrolling
  // to row 3 the answers change places. The 0 before the tab does not show while the expression
  // gives a value.
  EXPECT_EQ(ds.Modify("#2.background.color = '0\tIf( getrow()=currentRow(),111,222)'"), "");
  ds.ScrollToRow(1);
  EXPECT_EQ(ds.EvaluateProperty("#2", "background.color", 1), "111");
  EXPECT_EQ(ds.EvaluateProperty("#2", "background.color", 3), "222");
  ds.ScrollToRow(3);
  EXPECT_EQ(ds.EvaluateProperty("#2", "background.color", 1), "222");
  EXPECT_EQ(ds.EvaluateProperty("#2", "background.color", 3), "111");
}

TEST_F(PropertyTest, TheObjectNotationReadsAndWritesProperties) {
  Define(dwtest::kReportForm);
  Define(dwtest::kDeductionList);
  rt::DataStore form("d_hlycsb");
  EXPECT_EQ(form.GetObjectProperty("st_user", "Text"), "Velmora");
  form.SetObjectProperty("st_user", "Text", Value("护理部"));
  EXPECT_EQ(form.Describe("st_user.text"), "护理部");
  // Unlike Describe, which answers "!", and Modify, which answers an error text, the object
  // notation throws for an object the form does not have.
  EXPECT_THROW(form.GetObjectProperty("st_tjtj", "Text"), rt::RuntimeError);
  EXPECT_THROW(form.SetObjectProperty("st_tjtj", "Text", Value("x")), rt::RuntimeError);

  rt::DataStore bar("d_vomrak_kfly");
  bar.InsertRow(0);
  bar.InsertRow(0);
  bar.SetObjectProperty("kf", "Color", Value("0\tIF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))"));
  // A colour is red + green * 256 + blue * 65536, so Rgb(255,128,128) is 255 + 32768 + 8388608 =
  // 8421631. Row 2 takes the other branch: 109 + 26880 + 12320768 = 12347757.
  EXPECT_EQ(bar.EvaluateProperty("kf", "color", 1), "8421631");
  EXPECT_EQ(bar.EvaluateProperty("kf", "color", 2), "12347757");
}

}  // namespace

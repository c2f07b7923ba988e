// The evaluation forms and the template forms as definitions: the column
// numbers the save walks, the scores the forms compute, the buttons that
// follow the locks and the signature, and the template items' totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::Dec;

// Works on one shared datastore, form_: Form gives it a definition and a single row, and Value and
// Visible then read that row 1, so a test must call Form before either of them. Tests that need
// only a definition, or stored rows, build their own local datastore instead.
class EvaluationFormsTest : public testing::EvaluationTest {
 protected:
  // Can be called repeatedly: the new row must be number 1, so rows of the previous definition may
  // not survive the switch. It uses EXPECT because a gtest ASSERT cannot stand in a function that
  // returns a value.
  rt::DataStore& Form(const std::string& dataobject) {
    form_.SetDataObject(dataobject);
    EXPECT_EQ(form_.InsertRow(0), 1) << dataobject;
    return form_;
  }

  // The expression is worked out for row 1, so both the row's values and the definition's current
  // locks count. Any answer other than "1" is taken as hidden.
  bool Visible(const std::string& button) {
    return form_.EvaluateProperty(button, "visible", 1) == "1";
  }

  // Gives the debug text, in which a null reads null and a string stands in single quotes;
  // expected values have to be written the same way.
  std::string Value(const std::string& column) { return rt::DebugString(form_.GetItem(1, column)); }

  rt::DataStore form_;
};

// Ties a column's position to both of its names, since a position alone would still look right
// after two columns had been swapped.
struct ColumnCase {
  const char* form;
  int number;
  const char* name;
  const char* dbname;
};

TEST_F(EvaluationFormsTest, ColumnsStandWhereTheSaveWalksThem) {
  // The name and the dbname are separate: a011 has db_a011, and fpdf has the dbname fpdf in one
  // rectification form but name_1 in the other.
  const ColumnCase cases[] = {
      {"d_hlzlpj_yjjjr", 8, "a011", "db_a011"},       {"d_hlzlpj_yjjjr", 29, "d039", "db_d039"},
      {"d_hlzlpj_yjjjr", 34, "flag", "flag"},         {"d_hlzlpj_yjjjr_zgcs", 8, "a011", "db_a011"},
      {"d_hlzlpj_yjjjr_zgcs", 35, "fpdf", "fpdf"},    {"d_hlzlpj_yjjjr_zgcs", 36, "flag", "flag"},
      {"d_hlzlpj_bljc", 1, "jlxh", "jlxh"},           {"d_hlzlpj_bljc", 8, "a011", "db_a011"},
      {"d_hlzlpj_bljc", 17, "e019", "db_e019"},       {"d_hlzlpj_bljc", 18, "flag", "flag"},
      {"d_hlzlpj_hlzljc", 11, "a011", "db_a011"},     {"d_hlzlpj_hlzljc", 12, "a019", "db_a019"},
      {"d_hlzlpj_hlzljc", 57, "j019", "db_j019"},     {"d_hlzlpj_hlzljc", 62, "flag", "flag"},
      {"d_hlzlpj_hlzljc_zgcs", 63, "fpdf", "name_1"}, {"d_hlzlpj_hlzljc_zgcs", 64, "flag", "flag"},
  };
  for (const ColumnCase& c : cases) {
    rt::DataStore form(c.form);
    const std::string n = "#" + std::to_string(c.number);
    EXPECT_EQ(form.Describe(n + ".name"), c.name) << c.form << " " << n;
    EXPECT_EQ(form.Describe(n + ".dbname"), c.dbname) << c.form << " " << n;
  }
  // Each count equals the number of flag in the table above, for example 62 in d_hlzlpj_hlzljc, so
  // flag must stay the last column. A column added behind it breaks this check even though the
  // numbered cases still hold.
  for (const auto& [form, count] :
       {std::pair{"d_hlzlpj_yjjjr", "34"}, std::pair{"d_hlzlpj_yjjjr_zgcs", "36"},
        std::pair{"d_hlzlpj_bljc", "18"}, std::pair{"d_hlzlpj_hlzljc", "62"},
        std::pair{"d_hlzlpj_hlzljc_zgcs", "64"}}) {
    EXPECT_EQ(rt::DataStore(form).Describe("DataWindow.Column.Count"), count) << form;
  }
}

// The expected scores are debug texts, so "null" can be told from "0". The total has its own field
// name because d_hlzlpj_bljc computes it in compute_hj and the other forms in compute_df.
struct ScoreCase {
  const char* name;
  const char* form;
  std::vector<std::pair<std::string, rt::Value>> values;
  const char* subtotal;  // 扣分小计
  const char* total;     // 得分
  const char* total_field;
};

// gtest finds this by the parameter's type and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class Scores : public EvaluationFormsTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Scores, AreThePlainSumsOfTheForm) {
  const ScoreCase& c = GetParam();
  rt::DataStore& form = Form(c.form);
  for (const auto& [column, value] : c.values)
    ASSERT_EQ(form.SetItem(1, column, value), 1) << column;
  EXPECT_EQ(Value("compute_xj"), c.subtotal);
  EXPECT_EQ(Value(c.total_field), c.total);
}

// A null is not a zero deduction: in d_hlzlpj_bljc one null turns subtotal and total into null,
// while the inspection forms leave it out of the sum.
const rt::Value kEmpty = rt::Value::Null(rt::Type::Decimal);

// Deductions are stored as negative numbers and added. The night and record forms start from 100,
// so -2 and -3 give 95. The inspection forms start from the sum of their bzf points: 20 + 30 + 50
// - 5 = 95, and 0 while no points are set. Nothing is clamped: 20 points with -25 give -5.
INSTANTIATE_TEST_SUITE_P(
    Forms, Scores,
    ::testing::Values(
        ScoreCase{"NightNew", "d_hlzlpj_yjjjr", {}, "0", "100", "compute_df"},
        ScoreCase{"NightDeductions",
                  "d_hlzlpj_yjjjr",
                  {{"a011", Dec("-2")}, {"d021", Dec("-3")}},
                  "-5",
                  "95",
                  "compute_df"},
        ScoreCase{"NightSectionWeightLimitsNothing",
                  "d_hlzlpj_yjjjr_zgcs",
                  {{"a011", Dec("-45")}},
                  "-45",
                  "55",
                  "compute_df"},
        ScoreCase{"RecordDeductions",
                  "d_hlzlpj_bljc",
                  {{"a011", Dec("-2")}, {"e011", Dec("-3")}},
                  "-5",
                  "95",
                  "compute_hj"},
        ScoreCase{"RecordWithAnEmptyDeduction",
                  "d_hlzlpj_bljc",
                  {{"c011", kEmpty}},
                  "null",
                  "null",
                  "compute_hj"},
        ScoreCase{"InspectionNew", "d_hlzlpj_hlzljc", {}, "0", "0", "compute_df"},
        ScoreCase{"InspectionPointsAndDeductions",
                  "d_hlzlpj_hlzljc",
                  {{"bzf_a", Dec("20")},
                   {"bzf_b", Dec("30")},
                   {"bzf_c", Dec("50")},
                   {"a011", Dec("-2")},
                   {"c011", Dec("-3")}},
                  "-5",
                  "95",
                  "compute_df"},
        ScoreCase{
            "InspectionEmptyDeductionCountsNothing",
            "d_hlzlpj_hlzljc_zgcs",
            {{"bzf_a", Dec("20")}, {"bzf_c", Dec("80")}, {"a011", kEmpty}, {"c011", Dec("-3")}},
            "-3",
            "97",
            "compute_df"},
        ScoreCase{"InspectionDeductionBeyondItsPoints",
                  "d_hlzlpj_hlzljc",
                  {{"bzf_a", Dec("20")}, {"a011", Dec("-25")}},
                  "-25",
                  "-5",
                  "compute_df"}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// DisplayText is read here, not GetItem, because the unit belongs to the display only; the stored
// value stays the plain number.
TEST_F(EvaluationFormsTest, StandardPointsShowWithTheirUnit) {
  rt::DataStore& form = Form("d_hlzlpj_hlzljc");
  for (const auto& [points, shown] :
       {std::pair{"5", "5分"}, std::pair{"20", "20分"}, std::pair{"100", "100分"}}) {
    form.SetItem(1, "bzf_b", Dec(points));
    EXPECT_EQ(form.DisplayText(1, "bzf_b"), shown);
  }
}

// The shown buttons are checked before and after the lock, which proves that the lock left them
// alone; the hidden ones are checked only after it.
struct LockCase {
  const char* form;
  const char* locked;  // the column taken out of the tab order
  std::vector<std::string> hidden;
  std::vector<std::string> shown;
};

TEST_F(EvaluationFormsTest, ButtonsHideWithTheFieldsTheyServe) {
  const LockCase cases[] = {
      {"d_hlzlpj_yjjjr", "pjrq", {"cb_pbmc", "calendar_pjrq", "tb_pjz", "tb_zbhs"}, {"cb_ksmc"}},
      {"d_hlzlpj_yjjjr", "ksmc", {"cb_ksmc"}, {"cb_pbmc", "tb_zbhs"}},
      {"d_hlzlpj_bljc", "pjrq", {"cb_blfl", "calendar_pjrq", "tb_pjz", "wb_hzxx"}, {"cb_ksmc"}},
      {"d_hlzlpj_hlzljc", "pjrq", {"tb_pjz", "calendar_pjrq", "ib_jcmc"}, {"cb_ksmc"}},
      {"d_hlzlpj_hlzljc_zgcs", "ksmc", {"cb_ksmc"}, {"ib_jcmc", "bb_hszqm"}},
      {"d_hlzlpj_yjjjr_zgcs", "zgksrq", {"bb_hszqm"}, {"wb_zgcs", "calendar_zgksrq"}},
      {"d_hlzlpj_hlzljc_zgcs", "zgksrq", {"bb_hszqm"}, {"wb_zgcs", "calendar_zgjsrq"}},
  };
  for (const LockCase& c : cases) {
    // Loading the form anew drops the lock of the case before. The second case needs this: it
    // expects cb_pbmc shown in the same form where the first case has just locked pjrq.
    Form(c.form);
    for (const std::string& button : c.shown)
      EXPECT_TRUE(Visible(button)) << c.form << " " << button;
    // Tab order 0 is how a column is locked, and the buttons' visible expressions react to it
    // without any change to the row.
    ASSERT_EQ(form_.Modify(std::string(c.locked) + ".tabsequence = 0"), "");
    for (const std::string& button : c.hidden)
      EXPECT_FALSE(Visible(button)) << c.form << " " << button;
    for (const std::string& button : c.shown)
      EXPECT_TRUE(Visible(button)) << c.form << " " << button;
  }
}

// The buttons follow the row's values here, with no lock set: a null hszqm leaves the three
// rectification buttons shown and a name hides them.
TEST_F(EvaluationFormsTest, SignatureHidesTheRectificationButtons) {
  for (const char* form : {"d_hlzlpj_yjjjr_zgcs", "d_hlzlpj_hlzljc_zgcs"}) {
    Form(form);
    for (const auto& [hszqm, shown] :
         {std::pair{rt::Value::Null(rt::Type::String), true}, std::pair{rt::Value(""), true},
          std::pair{rt::Value("陈丽华"), false}}) {
      form_.SetItem(1, "hszqm", hszqm);
      for (const char* button : {"wb_zgcs", "calendar_zgksrq", "calendar_zgjsrq"}) {
        EXPECT_EQ(Visible(button), shown) << form << " " << button << " " << rt::DebugString(hszqm);
      }
    }
    // The row still holds the name set last in the loop above, so wb_fpdf is checked on a signed
    // form. Only a score above zero shows it among these cases: 85 does, while null, 0 and -1 do
    // not.
    for (const auto& [fpdf, shown] : {std::pair{kEmpty, false}, std::pair{Dec("0"), false},
                                      std::pair{Dec("-1"), false}, std::pair{Dec("85"), true}}) {
      form_.SetItem(1, "fpdf", fpdf);
      EXPECT_EQ(Visible("wb_fpdf"), shown) << form << " " << rt::DebugString(fpdf);
    }
  }
}

TEST_F(EvaluationFormsTest, InspectionTabOrderRunsThroughTheGroups) {
  rt::DataStore form("d_hlzlpj_hlzljc");
  std::vector<std::pair<int, std::string>> order;
  // 62 is the column count of this form; a column added to it would go unseen here until the bound
  // is raised.
  for (int n = 1; n <= 62; ++n) {
    const std::string column = "#" + std::to_string(n);
    const int tab = std::stoi(form.Describe(column + ".tabsequence"));
    // Columns with tab order 0 cannot be entered and are left out, so locking or opening a column
    // by default also changes the expected list.
    if (tab > 0) order.emplace_back(tab, form.Describe(column + ".name"));
  }
  // Pairs sort by tab number first, which turns definition order into the order in which the
  // cursor travels.
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (const auto& entry : order) names.push_back(entry.second);
  std::vector<std::string> expected = {"ksmc", "pjrq"};
  // Ten groups with two columns each, the deduction before its remark, make 20 names between pjrq
  // and jlxh.
  for (char g = 'a'; g <= 'j'; ++g) {
    expected.push_back(std::string(1, g) + "011");
    expected.push_back(std::string(1, g) + "019");
  }
  expected.push_back("jlxh");
  EXPECT_EQ(names, expected);
}

// Template 10 is there to prove that the retrieval argument filters: with its row included, the
// count would be 3 and the sum 100.5 instead of 2 and 50.5.
TEST_F(EvaluationFormsTest, TemplateFormsReadOneTemplate) {
  StoreTemplate(9, {{2, "基础护理", "清洁", "30.5"}, {1, "病区管理", "整洁", "20"}}, "综合检查");
  StoreTemplate(10, {{1, "专科护理", "落实", "50"}});
  rt::DataStore header("d_hlzlpj_hlzljcmb");
  header.SetTransObject(app->sqlca());
  ASSERT_EQ(header.Retrieve(rt::Value(9)), 1);
  EXPECT_EQ(rt::DebugString(header.GetItem(1, "jcmc")), "'综合检查'");
  // Each entry of the code table is the display text, a tab and the stored value, closed by a
  // slash; here both halves are the same.
  EXPECT_EQ(header.Describe("jcfl.values"),
            "护理质量检查\t护理质量检查/专项护理质量检查\t专项护理质量检查/");
  rt::DataStore items("d_hlzlpj_hlzljcmbmx");
  items.SetTransObject(app->sqlca());
  ASSERT_EQ(items.Retrieve(rt::Value(9)), 2);
  EXPECT_EQ(rt::DebugString(items.GetItem(1, "compute_1")), "2");
  EXPECT_EQ(rt::DebugString(items.GetItem(1, "compute_2")), "50.5");
  EXPECT_EQ(items.Describe("DataWindow.Table.UpdateTable"), "hl_hlzlpj_hlzljcmbmx");
  // Both columns must be keys, because pxxh starts again at 1 in each template and so does not
  // identify an item row by itself.
  EXPECT_EQ(items.Describe("pxxh.Key") + items.Describe("jlxh.Key"), "yesyes");
}

}  // namespace
}  // namespace kestrova

// The evaluation lists: the scores they compute from the stored item values,
// the rows they show in red, the inspection crosstab's columns, and the list
// of the staff post assessments.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/forms/forms_fixture.h"

namespace kestrova::forms_test {
namespace {

// The period that RowOf retrieves. StoreEvaluation dates its headers 2026-09-10, inside it, so a
// record missing from a list is missing for another reason than its date.
const rt::Value kYearFrom = Moment(2026, 1, 1);
const rt::Value kYearTo = Moment(2026, 12, 31, 23, 59, 59);
// Colours are compared as text, the form in which EvaluateProperty returns them.
constexpr const char* kRed = "255";
constexpr const char* kBlack = "0";

// One stored item value: its code and its deduction (nullptr: null).
struct Item {
  // The leading letter places the item in a section of the score and the digits tell items of one
  // section apart: c01 and c02 share one limit.
  const char* csdm;
  // Goes into the INSERT without quotes, so it must be the text of a number.
  const char* csz2;
};

class EvaluationListTest : public FormsTest {
 protected:
  // Stores an evaluation header of `table` in department 0101 on
  // 2026-09-10 and its number items in `items_table`.
  void StoreEvaluation(const std::string& table, const std::string& items_table, int jlxh,
                       const std::vector<Item>& items, const std::string& extra_columns = "",
                       const std::string& extra_values = "") {
    // The extra columns and values are appended as they are, so each string must begin with its
    // own comma and both must name the same number of entries, such as ", mbjlxh" with ", 1".
    Exec("INSERT INTO " + table + " (jlxh, ksdm, pjrq" + extra_columns + ") VALUES (" +
         std::to_string(jlxh) + ", '0101', " + SqlMoment("2026-09-10 21:00:00") + extra_values + ")");
    StoreItems(items_table, jlxh, items);
  }

  // Writes item rows only. Called directly, it adds rows to a record whose header already exists,
  // as the re-evaluation tables (_fp) need.
  void StoreItems(const std::string& items_table, int jlxh, const std::vector<Item>& items) {
    for (const Item& item : items) {
      Exec("INSERT INTO " + items_table + " (jlxh, csdm, cslx, csz2) VALUES (" + std::to_string(jlxh) +
           ", '" + item.csdm + "', 'number', " + (item.csz2 ? item.csz2 : "NULL") + ")");
    }
  }

  // The list retrieved for the whole hospital and the year, and the row of
  // record `jlxh` in it.
  long RowOf(rt::DataStore& list, int jlxh) {
    // Each call retrieves the list again, so records must be stored before it. At least one row is
    // expected even when the wanted record is not among them.
    EXPECT_GE(list.Retrieve(0, Level("1"), "0900", kYearFrom, kYearTo, "10007"), 1);
    // Gives 0 when the record is not listed; callers that go on to read the row check for that
    // first or rely on the record being there.
    return list.Find("jlxh = " + std::to_string(jlxh), 1, list.RowCount());
  }

  // A null becomes the word "null", which keeps a missing score apart from a score of 0.
  static std::string Number(const rt::DataStore& list, long row, const char* column) {
    rt::Value value = list.GetItem(row, column);
    return value.IsNull() ? "null" : value.AsDecimal().ToString();
  }
};

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores only. The colour is the one expected for the whole row.
struct ScoreCase {
  std::string name;
  std::vector<Item> items;
  std::string score;
  const char* color;
};

// Night and holiday sections weigh 10, 20, 30 and 40 points: a section's
// deductions count down to minus its weight and no further.
const ScoreCase kNightScores[] = {
    {"Plain", {{"a01", "-2"}, {"b01", "-3"}, {"c01", "0"}, {"d01", "0"}}, "95", kBlack},
    {"SectionFlooredAtItsWeight", {{"a01", "-15"}}, "90", kRed},
    {"ItemsOfOneSectionAddUp", {{"c01", "-20"}, {"c02", "-20"}}, "70", kRed},
    {"NinetyOneIsNotRed", {{"a01", "-9"}}, "91", kBlack},
    {"NullCountsAsNothing", {{"a01", nullptr}, {"b01", "-1"}}, "99", kBlack},
};

class NightListScore : public EvaluationListTest, public ::testing::WithParamInterface<ScoreCase> {};

// The score is 100 plus the limited sums of the sections. In SectionFlooredAtItsWeight, -15 in
// section a counts as -10 and gives 90; in ItemsOfOneSectionAddUp, -20 and -20 make -40, which
// section c limits to -30, giving 70. Limiting each item instead of the sum would give 60.
TEST_P(NightListScore, FloorsEachSectionAtItsWeight) {
  const ScoreCase& c = GetParam();
  StoreEvaluation("hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx", 6001, c.items);
  // a reason text is no deduction
  Exec("INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1) VALUES (6001, 'a09', 'char(1000)', '杂物')");
  auto list = Store("d_hlzlpj_yjjjrcx");
  long row = RowOf(*list, 6001);
  ASSERT_GT(row, 0);
  EXPECT_EQ(Number(*list, row, "compute_df"), c.score);
  // One column beside the score is checked too, because the colour belongs to the row and not just
  // to the score.
  EXPECT_EQ(list->EvaluateProperty("pbmc", "color", row), c.color);
  EXPECT_EQ(list->EvaluateProperty("compute_df", "color", row), c.color);
}

INSTANTIATE_TEST_SUITE_P(Scores, NightListScore, ::testing::ValuesIn(kNightScores),
                         [](const auto& info) { return info.param.name; });

TEST_F(EvaluationListTest, NightListShowsTheReEvaluationScoreOnceACopyExists) {
  StoreEvaluation("hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx", 6001, {{"a01", "-12"}});
  StoreEvaluation("hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx", 6002, {{"a01", "-12"}});
  // The copy's -1 replaces the original -12 rather than adding to it, so the re-evaluation scores
  // 99, and the null item takes nothing off.
  StoreItems("hl_hlzlpj_yjjjrmx_fp", 6001, {{"a01", "-1"}, {"b01", nullptr}});
  auto list = Store("d_hlzlpj_yjjjrcx");
  EXPECT_EQ(Number(*list, RowOf(*list, 6001), "fpdf"), "99");
  // Without copied items the score stays null; 100 would claim a re-evaluation that found nothing.
  EXPECT_EQ(Number(*list, RowOf(*list, 6002), "fpdf"), "null");
}

// Medical-record sections weigh 5, 5, 10, 10 and 70 points.
TEST_F(EvaluationListTest, MedicalRecordListFloorsItsFiveSections) {
  // Section e stops at -70, so with -1 from section a the subtotal is -71 and the score 29. In the
  // next record -7 stops at -5, and with -2 the subtotal is -7 and the score 93.
  StoreEvaluation("hl_hlzlpj_bljc", "hl_hlzlpj_bljcmx", 6101, {{"e01", "-80"}, {"a01", "-1"}});
  StoreEvaluation("hl_hlzlpj_bljc", "hl_hlzlpj_bljcmx", 6102, {{"a01", "-7"}, {"b01", "-2"}});
  auto list = Store("d_hlzlpj_bljccx");
  long first = RowOf(*list, 6101);
  EXPECT_EQ(Number(*list, first, "compute_xj"), "-71");
  EXPECT_EQ(Number(*list, first, "compute_df"), "29");
  long second = RowOf(*list, 6102);
  EXPECT_EQ(Number(*list, second, "compute_xj"), "-7");
  EXPECT_EQ(Number(*list, second, "compute_df"), "93");
}

// An evaluation without any number item is not listed: the list starts from
// its deductions.
TEST_F(EvaluationListTest, EvaluationWithoutDeductionsIsNotListed) {
  StoreEvaluation("hl_hlzlpj_yjjjr", "hl_hlzlpj_yjjjrmx", 6001, {});
  auto list = Store("d_hlzlpj_yjjjrcx");
  // The demo data's own night record keeps the retrieval from being empty, so RowOf's row check
  // holds while this record is not found.
  EXPECT_EQ(RowOf(*list, 6001), 0);
}

class InspectionListTest : public EvaluationListTest {
 protected:
  // The built deduction columns of row `row`: heading -> deduction.
  static std::map<std::string, std::string> Deductions(const rt::DataStore& list, long row) {
    // Keyed by heading, so two built columns with the same heading would leave a single entry.
    std::map<std::string, std::string> cells;
    // The columns are built from the retrieved data, so the count is read from the list and
    // Deductions has to be called after Retrieve.
    int count = std::stoi(list.Describe("DataWindow.Column.Count"));
    for (int n = 1; n <= count; ++n) {
      std::string name = list.Describe("#" + std::to_string(n) + ".name");
      // The built columns are named kf or begin with kf_. The search is tied to the start of the
      // name, so compute_kf would not match.
      if (name != "kf" && name.rfind("kf_", 0) != 0) continue;
      cells[list.Describe(name + "_t.text")] = Number(list, row, name.c_str());
    }
    return cells;
  }
};

TEST_F(InspectionListTest, BuildsOneDeductionColumnPerItemGroup) {
  // The list shows only that a rectification measure exists, as 有, and not its text.
  Exec("INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (1007, 1, '治疗室物品定位放置')");
  StoreItems("hl_hlzlpj_hlzljcmx_fp", 1007, {{"a01", "-1"}});
  auto list = Store("d_hlzlpj_hlzljccx");
  EXPECT_EQ(list->Describe("DataWindow.Processing"), "4");
  // The record's item groups become columns, so its several deductions still come back as one row.
  ASSERT_EQ(list->Retrieve(0, Level("2"), "0202", Moment(2026, 8, 1), Moment(2026, 8, 31), "10007"), 1);
  EXPECT_EQ(list->Describe("DataWindow.Column.Count"), "12");
  EXPECT_EQ(Deductions(*list, 1),
            (std::map<std::string, std::string>{{"病区管理", "-3"}, {"基础护理", "-2"}, {"专科护理", "0"}}));
  EXPECT_EQ(list->GetItemString(1, "jcmc").AsString(), "病区护理质量综合检查");
  EXPECT_EQ(Number(*list, 1, "bzf"), "100");
  // The three groups add up to -3 - 2 + 0 = -5, which leaves 95 of the 100 points. The
  // re-evaluation's single -1 gives 99 independently of them.
  EXPECT_EQ(Number(*list, 1, "compute_kf"), "-5");
  EXPECT_EQ(Number(*list, 1, "compute_df"), "95");
  EXPECT_EQ(Number(*list, 1, "fpdf"), "99");
  EXPECT_EQ(list->GetItemString(1, "zgcs").AsString(), "有");
  EXPECT_EQ(list->GetItemString(1, "compute_2").AsString(),
            "合计记录数：1 条  统计日期：2026年08月01日 至 2026年08月31日");
}

// Red below 91 % of the template's points, not below 91 points.
TEST_F(InspectionListTest, ShowsRowsRedBelowNinetyOnePercentOfTheirPoints) {
  // A second template worth 50 points in all, so that a percentage and a fixed number of points
  // give different answers.
  Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (3, " +
       SqlMoment("2026-01-01 00:00:00") + ", '护理质量检查', '病区安全检查')");
  Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (3, 1, '病区管理', "
       "'安全设施完好', 50)");
  struct Case {
    int jlxh;
    int template_;
    const char* deduction;
    const char* color;
  };
  // Template 1 turns red between 91 and 90 points. For template 3 the limit is 45.5: 46 points
  // stay black, though a fixed limit of 91 would make them red, and 45 points are red.
  const Case cases[] = {{6201, 1, "-9", kBlack}, {6202, 1, "-10", kRed},
                        {6203, 3, "-4", kBlack}, {6204, 3, "-5", kRed}};
  for (const Case& c : cases) {
    StoreEvaluation("hl_hlzlpj_hlzljc", "hl_hlzlpj_hlzljcmx", c.jlxh, {{"a01", c.deduction}},
                    ", mbjlxh", ", " + std::to_string(c.template_));
  }
  auto list = Store("d_hlzlpj_hlzljccx");
  for (const Case& c : cases) {
    long row = RowOf(*list, c.jlxh);
    ASSERT_GT(row, 0) << c.jlxh;
    EXPECT_EQ(list->EvaluateProperty("ksmc", "color", row), c.color) << c.jlxh;
    // The colour must also reach a deduction column that is built at retrieval, not just the fixed
    // columns.
    EXPECT_EQ(list->EvaluateProperty("kf", "color", row), c.color) << c.jlxh;
  }
}

// The inspection query window joins its conditions into the stored text by
// its lines and keywords.
TEST_F(InspectionListTest, StoresItsSelectAsTheQueryWindowReadsIt) {
  for (const char* object : {"d_hlzlpj_hlzljccx", "d_hlzlpj_zxhlzljccx"}) {
    auto list = Store(object);
    const std::string select = list->Describe("DataWindow.Table.Select");
    EXPECT_NE(select.find("\r\n"), std::string::npos) << object;
    // The first line feed directly follows the first carriage return, so the first line ends in
    // the pair.
    EXPECT_EQ(select.find('\n', 0) - 1, select.find('\r', 0)) << object;
    size_t group = select.find("GROUP BY");
    ASSERT_NE(group, std::string::npos) << object;
    // A condition is inserted before the first GROUP BY, so a second one would make the place
    // ambiguous.
    EXPECT_EQ(select.find("GROUP BY", group + 1), std::string::npos) << object;
    const std::string last_term = "LIKE 'DECIMAL%')\r\n";
    // The WHERE clause's last term must end right before GROUP BY; only then does an inserted "
    // AND " condition extend that clause.
    EXPECT_EQ(select.substr(group - last_term.size(), last_term.size()), last_term) << object;
    const std::string order = "ORDER BY hl_hlzlpj_hlzljc.pjrq DESC,ksdmb.ksmc ASC";
    EXPECT_EQ(select.substr(select.size() - order.size()), order) << object;
    EXPECT_EQ(select.find("AND 1 = 1"), std::string::npos) << object;
  }
}

class AssessmentListTest : public EvaluationListTest {
 protected:
  void SetUp() override {
    EvaluationListTest::SetUp();
    if (HasFatalFailure()) return;
    // The two templates are worth 40 and 60 points, so an assessment starts from 100.
    Exec("INSERT INTO ywbdmb (jlxh, dmlb, mbfl, bzf, kssj) VALUES (1, 'YJJJR', '夜班职责', 40, " +
         SqlMoment("2025-01-01 00:00:00") + ")");
    Exec("INSERT INTO ywbdmb (jlxh, dmlb, mbfl, bzf, kssj) VALUES (2, 'YJJJR', '节假日职责', 60, " +
         SqlMoment("2025-01-01 00:00:00") + ")");
  }

  // Stores the assessment `jlxh` of nurse 10015 for a quarter of 2026 with
  // the deductions `kf` on the items of templates 1 and 2.
  void StoreAssessment(int jlxh, const std::string& ksdm, int quarter,
                       const std::vector<std::pair<int, int>>& kf) {
    Exec("INSERT INTO hl_hlryjdkh (jlxh, id, ksdm, khnd, khjd, hsjb) VALUES (" + std::to_string(jlxh) +
         ", '10015', '" + ksdm + "', 2026, " + std::to_string(quarter) + ", 'N2')");
    // Numbered on across the templates, so the rows of one assessment have distinct item numbers:
    // {1, -2}, {2, -3}, {2, 0} become items 1, 2 and 3. An empty list stores the header alone.
    int item = 0;
    for (const auto& [mbjlxh, deduction] : kf) {
      Exec("INSERT INTO hl_hlryjdkhmx_gzgw (jlxh, mbjlxh, mbmxjlxh, csdm, cslx, csz2) VALUES (" +
           std::to_string(jlxh) + ", " + std::to_string(mbjlxh) + ", " + std::to_string(++item) +
           ", 'kf', 'number', " + std::to_string(deduction) + ")");
    }
  }
};

TEST_F(AssessmentListTest, ScoresTheTemplatesOnceWithTheirDeductions) {
  // Template 2 has two items on purpose. Counting its points once per item would start from 40 +
  // 60 + 60 = 160; counting each template once gives 100 - 5 = 95.
  StoreAssessment(11, "0101", 1, {{1, -2}, {2, -3}, {2, 0}});
  auto list = Store("d_hlzlpj_yjjjrcx2");
  ASSERT_EQ(list->Retrieve(0, Level("2"), "0101", Moment(2026, 3, 1), Moment(2026, 3, 31), "10007"), 1);
  EXPECT_EQ(Number(*list, 1, "jlxh"), "11");
  EXPECT_EQ(Number(*list, 1, "compute_df"), "95");
  EXPECT_EQ(list->GetItemString(1, "xm").AsString(), "李婷");
  EXPECT_EQ(Number(*list, 1, "khjd"), "1");
}

// A quarter is dated on the 28th of its last month.
TEST_F(AssessmentListTest, KeepsTheQuartersOfThePeriodInTheDepartmentScope) {
  StoreAssessment(11, "0101", 1, {{1, -2}});
  StoreAssessment(12, "0101", 2, {{1, 0}});
  StoreAssessment(13, "0201", 2, {{2, -1}});
  StoreAssessment(14, "0101", 3, {});  // no item rows: no stored assessment
  struct Case {
    rt::Value from, to;
    const char* level;
    std::string ksdm;
    std::vector<std::string> shown;
  };
  // The first period begins and ends exactly on the dates of quarters 1 and 2, and both are kept;
  // the second is a day shorter at each end and keeps neither. The third covers quarter 3 and
  // department 0101, so record 14 is absent there only because it has no items.
  const Case cases[] = {
      {Moment(2026, 3, 28), Moment(2026, 6, 28), "1", "0900", {"12", "13", "11"}},
      {Moment(2026, 3, 29), Moment(2026, 6, 27), "1", "0900", {}},
      {Moment(2026, 1, 1), Moment(2026, 12, 31), "2", "0102", {"12", "11"}},
      {Moment(2026, 1, 1), Moment(2026, 12, 31), "2", "0202", {"13"}},
  };
  for (const Case& c : cases) {
    auto list = Store("d_hlzlpj_yjjjrcx2");
    // Zero rows is a valid result here, and only a failed retrieval stops the test.
    ASSERT_GE(list->Retrieve(0, Level(c.level), c.ksdm, c.from, c.to, "10007"), 0);
    std::vector<std::string> shown;
    for (long row = 1; row <= list->RowCount(); ++row) shown.push_back(Number(*list, row, "jlxh"));
    // Compared as a sequence, so the order counts too: quarter 2 comes before quarter 1.
    EXPECT_EQ(shown, c.shown) << c.ksdm;
  }
}

}  // namespace
}  // namespace kestrova::forms_test

// Loading a stored evaluation into its form: the header with its names, the
// item values by their kind, a quality inspection's template before its
// values, the re-evaluation score of a rectification form, the form a list
// row opens in, and what a record that cannot be read gives instead of a
// form.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::TemplateRow;

// Shared by the tests of a missing header and of a failed read, because the person sees the same
// notice for both.
constexpr std::string_view kGone = "该记录已不存在，可能已被删除！";

// The store helpers write header rows only, and each test adds the items it needs. Load calls the
// window's load directly, so the choice of form by score is left to the ListRow tests.
class LoadingTest : public testing::EvaluationTest {
 protected:
  // Opens stored record `jlxh` in `form`, as a click on its list row does
  // after the bar item `type` was chosen.
  void Load(int type, const std::string& form, int jlxh) {
    // The load is given only the record's key, so the bar item, the form and its transaction are
    // put in place on the window first.
    window->dw_bar->ii_iconid = static_cast<int16_t>(type);
    window->dw_1->SetDataObject(form);
    window->dw_1->of_settransobject(host::sqlca());
    // True does not mean that the form is shown: the tests of a missing record and of refused
    // reads pass here too. They tell the outcome from the DataWindow object and the messages.
    ASSERT_TRUE(window->wf_jsxx(rt::Value(jlxh)));
  }

  // One row holds both forms of an empty date, 1900-01-01 08:00 in zgksrq and NULL in zgjsrq,
  // along with NULL texts, so that a single load covers them all.
  void StoreNight(int jlxh, const std::string& ksdm = "0101") {
    Exec(
        "INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pbmc, pjrq, zgksrq, zgjsrq, hszqm, hszqmrq) "
        "VALUES (" +
        std::to_string(jlxh) + ", '" + ksdm +
        "', NULL, TO_DATE('2026-03-20 22:30', 'yyyy-mm-dd hh24:mi'), TO_DATE('1900-01-01 08:00', "
        "'yyyy-mm-dd hh24:mi'), NULL, NULL, TO_DATE('2026-03-21 09:00', 'yyyy-mm-dd hh24:mi'))");
  }

  // Only the number mbjlxh ties the record to its template, which the test stores itself.
  void StoreInspection(int jlxh, int mbjlxh) {
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh, hszqm) VALUES (" +
         std::to_string(jlxh) + ", '0202', TO_DATE('2026-08-15', 'yyyy-mm-dd'), " +
         std::to_string(mbjlxh) + ", '陈丽华')");
  }
};

TEST_F(LoadingTest, NightEvaluationShowsItsHeaderAndEveryItemByItsKind) {
  StoreNight(7001);
  const std::string items = "hl_hlzlpj_yjjjrmx";
  StoreItem(items, 7001, "a011", "number", "csz2", "-2");
  StoreItem(items, 7001, "b021", "NUMB", "csz2", "-3");
  StoreItem(items, 7001, "c011", "decimal(1)", "csz2", "-1.5");
  StoreItem(items, 7001, "a019", "char(1000)", "csz1", "'走廊杂物'");
  StoreItem(items, 7001, "b029", "char", "csz1", "'未保护隐私'");
  StoreItem(items, 7001, "d011", "blob", "csz2", "-9");    // a type of no kind
  StoreItem(items, 7001, "x011", "number", "csz2", "-9");  // no column of the form
  Load(501, "d_hlzlpj_yjjjr", 7001);

  ASSERT_EQ(window->dw_1->RowCount(), 1);
  EXPECT_EQ(Shown("jlxh"), "7001");
  // A loaded record carries flag 1, which makes a later save update its header instead of
  // inserting a second one.
  EXPECT_EQ(Shown("flag"), "1");
  EXPECT_EQ(Shown("ksdm"), "'0101'");
  EXPECT_EQ(Shown("ksmc"), "'心内科病区'");
  EXPECT_EQ(Shown("pbmc"), "''");
  EXPECT_EQ(Shown("hszqm"), "''");
  EXPECT_EQ(Shown("pjrq"), "2026-03-20 22:30:00");
  EXPECT_EQ(Shown("zgksrq"), "null");  // 1900-01-01 at any time is no date
  EXPECT_EQ(Shown("zgjsrq"), "null");
  EXPECT_EQ(Shown("hszqmrq"), "2026-03-21 09:00:00");
  EXPECT_EQ(Shown("a011"), "-2");
  EXPECT_EQ(Shown("b021"), "-3");
  EXPECT_EQ(Shown("c011"), "-1.5");
  EXPECT_EQ(Shown("a019"), "'走廊杂物'");
  EXPECT_EQ(Shown("b029"), "'未保护隐私'");
  EXPECT_EQ(Shown("d011"), "0");  // the form's initial deduction
  // 100 - 2 - 3 - 1.5 = 93.5. Had the d011 row of type "blob" counted, its -9 would have brought
  // this down to 84.5.
  EXPECT_EQ(Shown("compute_df"), "93.5");
  EXPECT_TRUE(person.database_errors().empty());
  EXPECT_FALSE(window->cb_save->enabled);
}

// No department has the code 9999. The record must still load with its code and an empty name, so
// a missing department may not drop the header row from the read.
TEST_F(LoadingTest, DepartmentWithoutItsRowLoadsWithoutAName) {
  StoreNight(7001, "9999");
  Load(501, "d_hlzlpj_yjjjr", 7001);
  EXPECT_EQ(Shown("ksdm"), "'9999'");
  EXPECT_EQ(Shown("ksmc"), "''");
}

TEST_F(LoadingTest, MedicalRecordInspectionShowsAnEmptyCategory) {
  Exec(
      "INSERT INTO hl_hlzlpj_bljc (jlxh, ksdm, blfl, pjrq) VALUES (7001, '0101', NULL, "
      "TO_DATE('1900-01-01', 'yyyy-mm-dd'))");
  // This is the row that the save of an emptied number leaves behind. It has to come back as null
  // and not as a deduction of 0.
  StoreItem("hl_hlzlpj_bljcmx", 7001, "e011", "number", "csz2", "NULL");
  StoreItem("hl_hlzlpj_bljcmx", 7001, "a011", "number", "csz2", "-8");
  Load(505, "d_hlzlpj_bljc", 7001);
  EXPECT_EQ(Shown("blfl"), "''");
  EXPECT_EQ(Shown("pjrq"), "null");
  EXPECT_EQ(Shown("a011"), "-8");
  EXPECT_EQ(Shown("e011"), "null");
  // A sum with an empty deduction is empty on the form.
  EXPECT_EQ(Shown("compute_hj"), "null");
}

// The layout gives each group of the template a deduction of 0, so running it after the items
// would wipe out the stored -2 of b011. The template has two rows, which fill groups a and b; c is
// left null and out of the tab order. The score is 60 + 40 - 2 = 98.
TEST_F(LoadingTest, InspectionIsLaidOutFromItsTemplateBeforeItsValues) {
  StoreTemplate(9, {{1, "病区管理", "整洁", "60"}, {2, "基础护理", "清洁", "40"}}, "综合检查");
  StoreInspection(7001, 9);
  StoreItem("hl_hlzlpj_hlzljcmx", 7001, "b011", "number", "csz2", "-2");
  StoreItem("hl_hlzlpj_hlzljcmx", 7001, "b019", "char(1000)", "csz1", "'皮肤清洁不到位'");
  Load(510, "d_hlzlpj_hlzljc", 7001);

  EXPECT_EQ(Shown("mbjlxh"), "9");
  EXPECT_EQ(Shown("jcmc"), "'综合检查'");
  EXPECT_EQ(Shown("hszqm"), "'陈丽华'");
  EXPECT_EQ(Shown("pjxm_a"), "'病区管理'");
  EXPECT_EQ(Shown("a011"), "0");   // a group of the template without a stored value
  EXPECT_EQ(Shown("b011"), "-2");  // the stored value, not the layout's 0
  EXPECT_EQ(Shown("b019"), "'皮肤清洁不到位'");
  EXPECT_EQ(TabOrder("c011"), "0");
  EXPECT_EQ(Shown("c011"), "null");
  EXPECT_EQ(Shown("compute_df"), "98");
}

TEST_F(LoadingTest, InspectionWhoseTemplateHeaderIsGoneKeepsItsGroups) {
  StoreTemplate(9, {{1, "病区管理", "整洁", "60"}});
  // Only the template's name is lost with this row. The groups come from the template's own item
  // rows, so the form can still be laid out.
  Exec("DELETE FROM hl_hlzlpj_hlzljcmb WHERE jlxh = 9");
  StoreInspection(7001, 9);
  Load(510, "d_hlzlpj_hlzljc", 7001);
  EXPECT_EQ(Shown("jcmc"), "''");
  EXPECT_EQ(TabOrder("a011"), "30");
  EXPECT_EQ(Shown("pjxm_a"), "'病区管理'");
}

// fpdf is the score as the form shows it, with "null" for a record that has no re-evaluation.
struct ScoreCase {
  const char* name;
  int type;
  const char* form;
  std::vector<std::pair<std::string, std::string>>
      copy;  // csdm and csz2 literal of the copy's rows
  const char* fpdf;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class ReEvaluationScore : public LoadingTest, public ::testing::WithParamInterface<ScoreCase> {};

// The record itself gets no item rows, so a score can only come from the copy's table.
TEST_P(ReEvaluationScore, ComesFromTheCopysDeductions) {
  const ScoreCase& c = GetParam();
  const bool night = c.type == 501;
  if (night) {
    StoreNight(7001);
  } else {
    // The points add up to 95 and not 100, so the expected 95 - 3 - 2 = 90 proves that the score
    // starts from the template's total. Starting from 100 would give 95.
    StoreTemplate(9, {{1, "病区管理", "整洁", "60"}, {2, "基础护理", "清洁", "35"}});
    StoreInspection(7001, 9);
  }
  for (const auto& [csdm, csz2] : c.copy) {
    // The last digit tells the two sorts of item apart: a019 is a reason, stored as text in csz1,
    // and a011 is a deduction in csz2.
    const bool reason = csdm.back() == '9';
    StoreItem(night ? "hl_hlzlpj_yjjjrmx_fp" : "hl_hlzlpj_hlzljcmx_fp", 7001, csdm,
              reason ? "char(1000)" : "number", reason ? "csz1" : "csz2", csz2);
  }
  Load(c.type, c.form, 7001);
  EXPECT_EQ(Shown("fpdf"), c.fpdf);
}

// A copy that holds only reasons gives null, the same as no copy at all, and not a full score of
// 100.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReEvaluationScore,
    ::testing::Values(
        ScoreCase{"NightNeverReEvaluated", 501, "d_hlzlpj_yjjjr_zgcs", {}, "null"},
        ScoreCase{"NightCopyDeductions",
                  501,
                  "d_hlzlpj_yjjjr_zgcs",
                  {{"a011", "-3"}, {"b011", "-2"}},
                  "95"},
        ScoreCase{
            "NightCopyOfReasonsOnly", 501, "d_hlzlpj_yjjjr_zgcs", {{"a019", "'理由'"}}, "null"},
        ScoreCase{"InspectionNeverReEvaluated", 510, "d_hlzlpj_hlzljc_zgcs", {}, "null"},
        ScoreCase{"InspectionCopyDeductions",
                  510,
                  "d_hlzlpj_hlzljc_zgcs",
                  {{"a011", "-3"}, {"b011", "-2"}},
                  "90"}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, PlainFormsReadNoReEvaluationScore) {
  StoreNight(7001);
  StoreTemplate(9, {{1, "病区管理", "整洁", "60"}});
  StoreInspection(7002, 9);
  sqldb::Database::EnableLog(true);
  // Cleared after the records are stored, so the log holds the statements of the two loads alone.
  sqldb::Database::ClearLog();
  Load(501, "d_hlzlpj_yjjjr", 7001);
  Load(510, "d_hlzlpj_hlzljc", 7002);
  sqldb::Database::EnableLog(false);
  for (const std::string& statement : sqldb::Database::Log()) {
    // "mx_fp" ends the name of both copy item tables, so one search covers the night form and the
    // inspection.
    EXPECT_EQ(statement.find("mx_fp"), std::string::npos) << statement;
  }
}

struct ThresholdCase {
  const char* name;
  int type;
  const char* deduction;  // the one deduction of the stored record
  const char* form;       // the form its list row opens
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class ListRow : public LoadingTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Goes the person's way, from bar item to list to row, so the score that picks the form is the one
// the list works out.
TEST_P(ListRow, OpensTheRectificationFormBelowNinetyOne) {
  const ThresholdCase& c = GetParam();
  if (c.type == 501) {
    StoreNight(7001);
    StoreItem("hl_hlzlpj_yjjjrmx", 7001, "c011", "number", "csz2", c.deduction);
  } else {
    // The points add up to 100, so the same deductions give the same scores as on the night form.
    StoreTemplate(9, {{1, "病区管理", "整洁", "60"}, {2, "基础护理", "清洁", "40"}});
    StoreInspection(7001, 9);
    StoreItem("hl_hlzlpj_hlzljcmx", 7001, "a011", "number", "csz2", c.deduction);
  }
  // The list is opened only after the record is stored, as it has to contain it.
  ClickItem(c.type);
  const long row = RowOf(7001);
  ASSERT_GT(row, 0);
  OpenRow(row);
  EXPECT_EQ(window->dw_1->DataObject(), c.form);
  EXPECT_EQ(Shown("jlxh"), "7001");
}

// The limit is exact: -9 leaves 91 and opens the plain form, while -9.5 leaves 90.5, which must
// not be rounded up to 91.
INSTANTIATE_TEST_SUITE_P(
    Scores, ListRow,
    ::testing::Values(ThresholdCase{"NightAt90", 501, "-10", "d_hlzlpj_yjjjr_zgcs"},
                      ThresholdCase{"NightAt91", 501, "-9", "d_hlzlpj_yjjjr"},
                      ThresholdCase{"NightJustBelow91", 501, "-9.5", "d_hlzlpj_yjjjr_zgcs"},
                      ThresholdCase{"InspectionAt90", 510, "-10", "d_hlzlpj_hlzljc_zgcs"},
                      ThresholdCase{"InspectionAt91", 510, "-9", "d_hlzlpj_hlzljc"}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) {
      return std::string(info.param.name);
    });

// No row 7999 is stored. The window goes back to its list form and il_jlxh returns to 0, so no
// record stays current.
TEST_F(LoadingTest, RecordWithoutHeaderGivesANoticeInsteadOfABlankForm) {
  Load(501, "d_hlzlpj_yjjjr", 7999);
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.title, "提示");
  EXPECT_EQ(person.message_boxes().back().request.text, kGone);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx");
  EXPECT_EQ(window->il_jlxh, 0);
}

// A read of the load that the database refuses.
struct FailingRead {
  const char* name;
  // Part of the text of the statement to be refused.
  const char* match;
  const char* form;
  bool loads;  // the form is shown all the same
};

void PrintTo(const FailingRead& c, std::ostream* os) { *os << c.name; }

class FailingLoad : public LoadingTest, public ::testing::WithParamInterface<FailingRead> {};

// A form shown after a failed item read would hold 0 where -2 is stored, and saving it with flag 1
// would write that 0 over the record. A failed header, template or item read therefore ends at the
// list.
TEST_P(FailingLoad, IsReportedAndNeverLeavesAFormToSaveOverTheStoredOne) {
  const FailingRead& c = GetParam();
  StoreTemplate(9, {{1, "病区管理", "整洁", "60"}});
  StoreInspection(7001, 9);
  StoreItem("hl_hlzlpj_hlzljcmx", 7001, "a011", "number", "csz2", "-2");
  // Set after the rows are stored, so it can only strike the load.
  sqldb::Database::AddFault({.match = c.match});
  Load(510, c.form, 7001);
  // One refused read gives one report, even where the notice follows it.
  ASSERT_EQ(person.database_errors().size(), 1u);
  EXPECT_EQ(person.database_errors()[0].text, "ORA-00900: injected fault");
  // The re-evaluation score is only shown beside the record, so losing it leaves fpdf null and the
  // form usable, with its own deduction in place.
  if (c.loads) {
    EXPECT_EQ(window->dw_1->DataObject(), c.form);
    EXPECT_EQ(Shown("a011"), "-2");
    EXPECT_EQ(Shown("fpdf"), "null");
    EXPECT_TRUE(person.message_boxes().empty());
  } else {
    EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljccx");
    ASSERT_FALSE(person.message_boxes().empty());
    EXPECT_EQ(person.message_boxes().back().request.text, kGone);
  }
}

// Some table names begin with another's whole name, so the alias is part of the match:
// "hl_hlzlpj_hlzljcmx b" hits the item read but not the one from hl_hlzlpj_hlzljcmx_fp. The score
// case needs the rectification form, as the plain one never reads the copy.
INSTANTIATE_TEST_SUITE_P(
    Reads, FailingLoad,
    ::testing::Values(
        FailingRead{"Header", "FROM hl_hlzlpj_hlzljc a, ksdmb b", "d_hlzlpj_hlzljc", false},
        FailingRead{"Template", "FROM hl_hlzlpj_hlzljcmbmx a WHERE", "d_hlzlpj_hlzljc", false},
        FailingRead{"Items", "hl_hlzlpj_hlzljcmx b", "d_hlzlpj_hlzljc", false},
        FailingRead{"ReEvaluationScore", "FROM hl_hlzlpj_hlzljcmx_fp", "d_hlzlpj_hlzljc_zgcs",
                    true}),
    [](const ::testing::TestParamInfo<FailingRead>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova

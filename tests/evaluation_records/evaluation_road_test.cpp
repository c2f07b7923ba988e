// The road of a quality inspection through the main window, as a person
// takes it: a new inspection on a demo template, scored below 91 and saved;
// reopened in its rectification form, signed and re-evaluated in the
// re-evaluation editor; saved again with its copy. The list shows both
// scores. A copy whose save fails takes the record's own rows with it.
#include <gtest/gtest.h>

#include <string>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/w_security.h"
#include "module/host/w_select.h"
#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::At;
using testing::Dec;

class EvaluationRoadTest : public testing::EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    SetPermissions("10001", {"qx_hlzlpj", "qx_hlzlpj_hlzljc", "qx_hlzlpj_hlzljc_new",
                             "qx_hlzlpj_hlzljc_edit"});
    app->login().today = rt::Value(At(2026, 12, 31, 9, 0));
    app->login().username = rt::Value("周雅琴");
  }

  void Set(const std::string& column, const rt::Value& value) {
    ASSERT_EQ(window->dw_1->SetItem(1, column, value), 1) << column;
    window->cb_save->enabled = true;
  }

  // The messages and reports the person was shown, for a failure's text.
  std::string Told() {
    std::string shown;
    for (const auto& box : person.message_boxes()) shown += "[" + box.request.text + "] ";
    for (const auto& error : person.database_errors()) shown += "{" + error.text + "} ";
    for (const auto& error : person.runtime_errors()) shown += "(" + error.text + ") ";
    return shown;
  }
  int32_t Save() { return window->cb_save->TriggerEvent("clicked"); }

  // Types `text` into `column` of the form in dw_1 and leaves the cell.
  void Type(const char* column, const char* text) {
    window->dw_1->SetColumn(column);
    window->dw_1->PersonType(text);
    window->dw_1->AcceptText();
  }

  // Chooses the template named `jcmc` from the pick list of the inspection
  // name, as the person does.
  void ChooseTemplate(const std::string& jcmc) {
    person.InModal("w_select", [jcmc](rt::Window& shown) {
      auto& list = dynamic_cast<host::w_select&>(shown);
      for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
        if (rt::DebugString(list.dw_1->GetItem(row, 2)) == "'" + jcmc + "'") list.PickRow(row);
      }
      list.Confirm();
    });
    window->dw_1->PersonClick(1, "ib_jcmc");
    ASSERT_EQ(Shown("jcmc"), "'" + jcmc + "'");
  }

  // The list row of record `jlxh` after the inspection list is shown again.
  long ListRow(int32_t jlxh) {
    ClickItem(510);
    return RowOf(jlxh);
  }
};

TEST_F(EvaluationRoadTest, InspectionIsScoredRectifiedAndReEvaluated) {
  ClickItem(510);
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  Set("pjrq", rt::Value(At(2026, 12, 30, 10, 0)));
  Set("pjz", rt::Value("周雅琴"));
  // The template, chosen from the pick list of the inspection name.
  person.InModal("w_select", [](rt::Window& shown) {
    auto& list = dynamic_cast<host::w_select&>(shown);
    list.PickRow(1);
    list.Confirm();
  });
  window->dw_1->PersonClick(1, "ib_jcmc");
  ASSERT_EQ(Shown("jcmc"), "'病区护理质量综合检查'");
  ASSERT_EQ(Shown("compute_df"), "100");
  Set("a011", Dec("-5"));
  Set("b011", Dec("-6"));
  Set("b019", rt::Value("压疮高危患者未按时翻身"));

  ASSERT_EQ(Save(), 0) << Told();
  const int32_t jlxh =
      static_cast<int32_t>(window->dw_1->GetItemNumber(1, "jlxh").ToDecimal()->Truncated());
  long row = ListRow(jlxh);
  ASSERT_GT(row, 0);
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(row, "compute_df")), "89");

  // Below 91: the rectification form, signed by the head nurse.
  OpenRow(row);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc_zgcs");
  EXPECT_EQ(Shown("b011"), "-6");
  EXPECT_EQ(Shown("fpdf"), "null");
  Set("pjz", rt::Value("周雅琴"));
  Set("zgksrq", rt::Value(At(2026, 12, 30)));
  Set("zgjsrq", rt::Value(At(2026, 12, 31)));
  Set("hszqm", rt::Value("陈丽华"));
  Set("hszqmrq", rt::Value(At(2026, 12, 31, 8, 0)));
  ASSERT_EQ(Save(), 0) << Told();
  OpenRow(ListRow(jlxh));
  ASSERT_EQ(window->dw_1->EvaluateProperty("wb_fpdf", "visible", 1), "1");

  // The re-evaluation: the copy starts from the template, then its own
  // deductions; its score comes back into the form.
  person.InModal("w_hlzlpj_fp", [](rt::Window& shown) {
    auto& editor = dynamic_cast<w_hlzlpj_fp&>(shown);
    editor.dw_1->SetItem(1, "a011", Dec("-2"));
    editor.dw_1->SetItem(1, "pjz", rt::Value("周雅琴"));
    editor.dw_1->SetItem(1, "pjrq", rt::Value(At(2026, 12, 31, 8, 30)));
    editor.cb_save->enabled = true;
    editor.cb_save->TriggerEvent("clicked");
  });
  window->dw_1->PersonClick(1, "wb_fpdf");
  EXPECT_EQ(Shown("fpdf"), "98");
  ASSERT_TRUE(window->ids_hlzlpj_hlzljc_fp.IsValid());
  Set("pjz", rt::Value("周雅琴"));
  ASSERT_EQ(Save(), 0) << Told();
  EXPECT_FALSE(window->ids_hlzlpj_hlzljc_fp.IsValid());
  EXPECT_EQ(Number(app->host_session(),
                   "SELECT count(*) FROM hl_hlzlpj_hlzljc_fp WHERE jlxh = " + std::to_string(jlxh)),
            1);
  EXPECT_EQ(
      Number(app->host_session(), "SELECT count(*) FROM hl_hlzlpj_hlzljcmx_fp WHERE jlxh = " +
                                      std::to_string(jlxh) + " AND csdm = 'a011' AND csz2 = -2"),
      1);

  row = ListRow(jlxh);
  ASSERT_GT(row, 0);
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(row, "compute_df")), "89");
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(row, "fpdf")), "98");
  OpenRow(row);
  EXPECT_EQ(Shown("fpdf"), "98");
}

TEST_F(EvaluationRoadTest, AnotherTemplateLeavesNoDeductionOfItsClosedGroups) {
  StoreTemplate(8, {{1, "一", "1", "20"},
                    {2, "二", "2", "20"},
                    {3, "三", "3", "20"},
                    {4, "四", "4", "20"},
                    {5, "五", "5", "20"}},
                "五项检查");
  StoreTemplate(9, {{1, "甲", "1", "30"}, {2, "乙", "2", "30"}, {3, "丙", "3", "40"}}, "三项检查");
  ClickItem(510);
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  Set("pjrq", rt::Value(At(2026, 12, 30, 10, 0)));
  Set("pjz", rt::Value("周雅琴"));
  ChooseTemplate("五项检查");
  Set("b011", Dec("-3"));
  Set("d011", Dec("-4"));
  Set("e011", rt::Value::Null(rt::Type::Decimal));
  ChooseTemplate("三项检查");
  // Groups d and e are closed: the -4 no longer counts, and the emptied
  // e011 is not asked for.
  EXPECT_EQ(Shown("compute_df"), "100");
  Set("b011", Dec("-3"));
  ASSERT_EQ(Shown("compute_df"), "97");
  ASSERT_EQ(Save(), 0) << Told();
  const int32_t jlxh =
      static_cast<int32_t>(window->dw_1->GetItemNumber(1, "jlxh").ToDecimal()->Truncated());
  const long row = ListRow(jlxh);
  ASSERT_GT(row, 0);
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(row, "compute_df")), "97");
}

TEST_F(EvaluationRoadTest, ADeductionBeyondTheGroupsPointsIsRefusedAtTheSave) {
  ClickItem(510);
  OpenRow(RowOf(1007));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  Type("a011", "-99999999999");
  Set("pjz", rt::Value("周雅琴"));

  EXPECT_EQ(Save(), -1);
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.title, "错误");
  EXPECT_EQ(person.message_boxes().back().request.text,
            "【病区管理】扣分值不能超过项目分20分，请输入准确的扣分值！");
  EXPECT_EQ(window->dw_1->GetColumnName(), "a011");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(Number(app->host_session(),
                   "SELECT count(*) FROM hl_hlzlpj_hlzljcmx WHERE jlxh = 1007 AND csdm = 'a011' "
                   "AND csz2 = -3"),
            1);
}

TEST_F(EvaluationRoadTest, AStoredInspectionMovedOutOfAClosedYearAsksForAnAuthorisation) {
  Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (7301, '0202', "
       "TO_DATE('2025-06-01 10:00:00', 'yyyy-mm-dd hh24:mi:ss'), 1)");
  StoreItem("hl_hlzlpj_hlzljcmx", 7301, "a011", "number", "csz2", "-3");
  // After this year's carry-over day: 2025 is a closed year.
  app->login().today = rt::Value(At(2026, 3, 10));
  window->uo_1->em_1->text = "2025-01-01";
  ClickItem(510);
  OpenRow(RowOf(7301));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  Type("pjrq", "2026-03-01");
  Set("pjz", rt::Value("周雅琴"));
  person.InModal("w_security",
                 [](rt::Window& security) { dynamic_cast<host::w_security&>(security).Cancel(); });

  EXPECT_EQ(Save(), -1) << Told();
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.text,
            "2025年的护理人员档案已进行年度结转，您无权修改！");
  EXPECT_EQ(Number(app->host_session(),
                   "SELECT count(*) FROM hl_hlzlpj_hlzljc WHERE jlxh = 7301 AND "
                   "pjrq = TO_DATE('2025-06-01 10:00:00', 'yyyy-mm-dd hh24:mi:ss')"),
            1);
}

TEST_F(EvaluationRoadTest, FailedCopySaveKeepsNothingOfTheRecordsSave) {
  ClickItem(510);
  OpenRow(RowOf(1007));
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  Set("a011", Dec("-1"));
  rt::DataStore& copy = window->ids_hlzlpj_hlzljc_fp.Create("d_hlzlpj_hlzljc");
  ASSERT_EQ(copy.InsertRow(0), 1);
  copy.SetItem(1, "jlxh", rt::Value(1007));
  copy.SetItem(1, "mbjlxh", rt::Value(1));
  copy.SetItem(1, "a011", Dec("-4"));
  const std::vector<std::string> items =
      Rows(app->host_session(), "hl_hlzlpj_hlzljcmx", "jlxh, csdm");
  sqldb::Database::AddFault({.match = "INSERT INTO hl_hlzlpj_hlzljcmx_fp"});
  const auto& shown = WatchDbError();

  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(shown.first, "数据保存不成功！");
  EXPECT_EQ(Rows(app->host_session(), "hl_hlzlpj_hlzljcmx", "jlxh, csdm"), items);
  EXPECT_EQ(Number(app->host_session(), "SELECT count(*) FROM hl_hlzlpj_hlzljc_fp"), 0);
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(window->ids_hlzlpj_hlzljc_fp.IsValid());
}

}  // namespace
}  // namespace kestrova

// A quality inspection stores the item groups of its template only: a group
// the template no longer has loses its stored rows, so that the lists never
// count it, while columns locked by the user's rights keep theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::Dec;

class InspectionGroupsSaveTest : public testing::EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    StoreTemplate(8, {{1, "一", "1", "20"},
                      {2, "二", "2", "20"},
                      {3, "三", "3", "20"},
                      {4, "四", "4", "20"},
                      {5, "五", "5", "20"}});
    StoreTemplate(9, {{1, "甲", "1", "30"}, {2, "乙", "2", "30"}, {3, "丙", "3", "40"}});
    // Inspection 7001, stored on template 8 with a deduction in every group.
    Exec(
        "INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (7001, '0202', "
        "TO_DATE('2026-08-15', 'yyyy-mm-dd'), 8)");
    for (const char* g : {"a", "b", "c", "d", "e"}) {
      StoreItem("hl_hlzlpj_hlzljcmx", 7001, std::string(g) + "011", "number", "csz2", "-1");
      StoreItem("hl_hlzlpj_hlzljcmx", 7001, std::string(g) + "019", "char(1000)", "csz1", "'理由'");
    }
  }

  // The item codes stored for 7001 in `table`, as sqlca sees them.
  std::vector<std::string> Stored(const std::string& table = "hl_hlzlpj_hlzljcmx") {
    std::vector<std::string> codes;
    rt::Value csdm = rt::Value::Null(rt::Type::String);
    rt::Cursor cursor = app->sqlca().DeclareCursor("SELECT csdm FROM " + table +
                                                   " WHERE jlxh = 7001 ORDER BY csdm");
    cursor.Open();
    while (cursor.Fetch({csdm}) == 0) codes.push_back(csdm.AsString());
    cursor.Close();
    return codes;
  }

  // Inspection 7001 in dw_1 as the loader leaves it.
  void Open() {
    window->dw_bar->ii_iconid = 510;
    window->dw_1->SetDataObject("d_hlzlpj_hlzljc");
    window->dw_1->of_settransobject(host::sqlca());
    ASSERT_TRUE(window->wf_jsxx(rt::Value(7001)));
    ASSERT_EQ(window->dw_1->RowCount(), 1);
  }
};

const std::vector<std::string> kFirstThreeGroups = {"a011", "a019", "b011", "b019", "c011", "c019"};

TEST_F(InspectionGroupsSaveTest, AnotherTemplateTakesTheRowsOfTheGroupsItLacks) {
  Open();
  window->dw_1->SetItem(1, "mbjlxh", rt::Value(9));
  ASSERT_TRUE(window->wf_set_hlzljcmb(rt::Value(9), *window->dw_1));
  ASSERT_EQ(window->wf_update_hlzljc(*window->dw_1), 0);
  EXPECT_EQ(Stored(), kFirstThreeGroups);
  EXPECT_EQ(Item("hl_hlzlpj_hlzljcmx", 7001, "a011"), "'number'|null|0|null");
}

TEST_F(InspectionGroupsSaveTest, AGroupWhoseTemplateGivesNoPointsTakesAnyDeduction) {
  StoreTemplate(10, {{1, "甲", "1", ""}, {2, "乙", "2", "0"}});
  Open();
  window->dw_1->SetItem(1, "mbjlxh", rt::Value(10));
  ASSERT_TRUE(window->wf_set_hlzljcmb(rt::Value(10), *window->dw_1));
  window->dw_1->SetItem(1, "a011", Dec("-50"));
  window->dw_1->SetItem(1, "b011", Dec("-7"));
  ASSERT_EQ(window->wf_update_hlzljc(*window->dw_1), 0);
  EXPECT_EQ(Item("hl_hlzlpj_hlzljcmx", 7001, "a011"), "'number'|null|-50|null");
  EXPECT_EQ(Item("hl_hlzlpj_hlzljcmx", 7001, "b011"), "'number'|null|-7|null");
}

TEST_F(InspectionGroupsSaveTest, ColumnsLockedByRightsKeepTheirRows) {
  Open();
  const int columns = window->dw_1->ColumnCount();
  for (int n = 1; n <= columns; ++n)
    window->dw_1->Modify("#" + std::to_string(n) + ".TabSequence = 0");
  window->dw_1->SetItem(1, "a011", Dec("-9"));
  ASSERT_EQ(window->wf_update_hlzljc(*window->dw_1), 0);
  EXPECT_EQ(Stored().size(), 10u);
  EXPECT_EQ(Item("hl_hlzlpj_hlzljcmx", 7001, "a011"), "'number'|null|-1|null");
}

TEST_F(InspectionGroupsSaveTest, CopyStoresOnlyTheGroupsOfItsTemplate) {
  // The copy's datastore has every field in the tab order.
  rt::DataStore copy("d_hlzlpj_hlzljc");
  ASSERT_EQ(copy.InsertRow(0), 1);
  copy.SetItem(1, "jlxh", rt::Value(7001));
  copy.SetItem(1, "mbjlxh", rt::Value(9));
  copy.SetItem(1, "a011", Dec("-2"));
  ASSERT_EQ(window->wf_update_hlzljc_fp(copy), 0);
  EXPECT_EQ((std::vector<std::string>{"a011", "b011", "c011"}), Stored("hl_hlzlpj_hlzljcmx_fp"));
}

TEST_F(InspectionGroupsSaveTest, TheListCountsOnlyTheTemplatesGroups) {
  Open();
  window->dw_1->SetItem(1, "mbjlxh", rt::Value(9));
  ASSERT_TRUE(window->wf_set_hlzljcmb(rt::Value(9), *window->dw_1));
  window->dw_1->SetItem(1, "b011", Dec("-4"));
  ASSERT_EQ(window->wf_update_hlzljc(*window->dw_1), 0);
  ASSERT_EQ(app->sqlca().of_commit(), 0);
  ClickItem(510);
  const long row = RowOf(7001);
  ASSERT_GT(row, 0);
  // 100 points of template 9 and -4; the stored -1 of groups d and e are gone.
  EXPECT_EQ(rt::DebugString(window->dw_1->GetItemDecimal(row, "compute_df")), "96");
}

}  // namespace
}  // namespace kestrova

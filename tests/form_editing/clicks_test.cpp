// Clicks and double clicks on the record grid: the one selected list row and
// the delete button, the click height on a form, the header sort, opening a
// listed record and the template list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/w_ywcsmb_modify.h"
#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

class ClicksTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
  }

  // The defect list with three reports of the user's scope, the latest
  // first: 9003 of cardiology, 9002 of intensive care, 9001 of cardiology.
  void ShowDefects() {
    AddDefect(9001, "0101", "2026-12-01");
    AddDefect(9002, "0301", "2026-12-02");
    AddDefect(9003, "0101", "2026-12-03");
    ClickItem(10);
    ASSERT_EQ(Grid().DataObject(), "d_hlqxsbcx");
  }

  int32_t Event(const std::string& event, long row, const std::string& object, int32_t ypos = 0) {
    return Grid().TriggerEvent(event, {Value::Integer(0), Value::Integer(ypos), Value::Long(row),
                                       Value(object)});
  }

  std::vector<long> Selected() {
    std::vector<long> rows;
    for (long row = Grid().GetSelectedRow(0); row > 0; row = Grid().GetSelectedRow(row)) {
      rows.push_back(row);
    }
    return rows;
  }

  // The record numbers of the listed rows 9001 to 9003, in list order.
  std::vector<int32_t> Mine() {
    std::vector<int32_t> mine;
    for (int32_t jlxh : Listed()) {
      if (jlxh >= 9001 && jlxh <= 9003) mine.push_back(jlxh);
    }
    return mine;
  }
};

TEST_F(ClicksTest, AClickTogglesTheOneSelectedListRowAndTheDeleteButton) {
  ShowDefects();
  const long first = RowOf(9001);
  const long second = RowOf(9002);
  EXPECT_EQ(Event("clicked", first, "ksmc"), 1);
  EXPECT_EQ(Selected(), std::vector<long>{first});
  EXPECT_TRUE(window->cb_delete->enabled);

  EXPECT_EQ(Event("clicked", second, "fssj"), 1);
  EXPECT_EQ(Selected(), std::vector<long>{second});
  EXPECT_TRUE(window->cb_delete->enabled);

  EXPECT_EQ(Event("clicked", second, "fssj"), 1);
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(window->cb_delete->enabled);
  EXPECT_EQ(Grid().GetRow(), second);
}

TEST_F(ClicksTest, ClicksOffTheRowsOrObjectsChangeNothing) {
  ShowDefects();
  Event("clicked", RowOf(9001), "ksmc");
  EXPECT_EQ(Event("clicked", RowOf(9002), "datawindow"), 1);
  EXPECT_EQ(Event("clicked", 0, "ksmc_t"), 1);
  EXPECT_EQ(Selected(), std::vector<long>{RowOf(9001)});
  EXPECT_TRUE(window->cb_delete->enabled);
}

// On a form the click height is kept at 100 % zoom below the header band,
// and nothing is selected.
TEST_F(ClicksTest, AClickOnAFormKeepsItsHeightWhateverTheZoom) {
  NewForm("d_hlqxsb", 10);
  window->cb_delete->enabled = false;
  EXPECT_EQ(Event("clicked", 1, "fsjg", 100), 0);
  EXPECT_EQ(window->ii_y, 400 - 252);
  ASSERT_EQ(Grid().Modify("datawindow.zoom = 200"), "");
  EXPECT_EQ(Event("clicked", 1, "fsjg", 200), 0);
  EXPECT_EQ(window->ii_y, 400 - 252);
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(window->cb_delete->enabled);
}

// A double click on a header sorts by the criteria of its column's tag that
// the list can apply, once, and opens nothing.
TEST_F(ClicksTest, AHeaderDoubleClickSortsByTheColumnsTag) {
  ShowDefects();
  EXPECT_EQ(Mine(), (std::vector<int32_t>{9003, 9002, 9001}));
  ASSERT_EQ(Grid().Modify("ksmc.tag = 'nosuch D, ksmc A, jlxh A'"), "");
  Grid().PersonDoubleClick(0, "ksmc_t");
  EXPECT_EQ(Grid().DataObject(), "d_hlqxsbcx");
  EXPECT_EQ(Mine(), (std::vector<int32_t>{9001, 9003, 9002}));  // 心内科 before 重症

  // A header whose column has no tag leaves the order.
  Grid().PersonDoubleClick(0, "fssj_t");
  EXPECT_EQ(Mine(), (std::vector<int32_t>{9001, 9003, 9002}));
}

TEST_F(ClicksTest, ADoubleClickOnAListRowOpensItsRecord) {
  ShowDefects();
  Grid().PersonDoubleClick(RowOf(9002), "jlxh");
  ASSERT_EQ(Grid().DataObject(), "d_hlqxsb");
  EXPECT_EQ(Grid().GetItemNumber(1, "jlxh"), Value(rt::Decimal(9002)));
  EXPECT_FALSE(window->cb_save->enabled);

  // On the form, a label's double click opens nothing.
  EXPECT_EQ(Event("doubleclicked", 1, "fssj_t"), 0);
  EXPECT_EQ(Grid().DataObject(), "d_hlqxsb");
}

// Templates are edited only by a user whom New lets add them.
TEST_F(ClicksTest, OnlyAUserWhoMayAddTemplatesEditsOne) {
  ClickItem(520);
  ASSERT_EQ(Grid().DataObject(), "d_hlzlpj_hlzljcmbcx");
  ASSERT_GE(Grid().RowCount(), 1);
  Grid().PersonDoubleClick(1, "jcmc");
  EXPECT_FALSE(Opened("w_ywcsmb_modify"));
  EXPECT_EQ(Notices(), std::vector<std::string>{"\r\n 您没有权限添加新记录！"});
}

// The nursing department edits a template from its list; a saved template
// is selected in the list shown afresh, a cancelled edit changes nothing.
TEST_F(ClicksTest, ASavedTemplateIsSelectedInTheListShownAgain) {
  OpenAs("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_hlzljcmb"});
  Exec("INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (2, TO_DATE('2026-06-01', "
       "'yyyy-mm-dd'), '护理质量检查', '夏季专项检查')");
  Exec("INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (2, 1, '病区管理', "
       "'整洁', 100)");
  ClickItem(520);
  const long row = RowOf(1);
  ASSERT_GT(row, 0);
  // A mark of this showing of the list, which a new retrieval would lose.
  ASSERT_EQ(Grid().SetItem(RowOf(2), "jcmc", Value("本次显示")), 1);

  int32_t edited = 0;
  person.InModal("w_ywcsmb_modify", [&edited](rt::Window& window) {
    auto& editor = dynamic_cast<host::w_ywcsmb_modify&>(window);
    edited = editor.TemplateNumber();
    editor.Cancel();
  });
  Grid().PersonDoubleClick(row, "jcmc");
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(Grid().GetItemString(RowOf(2), "jcmc"), Value("本次显示"));

  person.InModal("w_ywcsmb_modify", [](rt::Window& window) {
    auto& editor = dynamic_cast<host::w_ywcsmb_modify&>(window);
    ASSERT_EQ(editor.TypeHead("jcmc", "病区护理质量综合检查（修订）"), 1);
    ASSERT_EQ(editor.Save(), 1);
  });
  Grid().PersonDoubleClick(row, "jcmc");
  EXPECT_EQ(Grid().DataObject(), "d_hlzlpj_hlzljcmbcx");
  EXPECT_EQ(Grid().GetItemString(RowOf(2), "jcmc"), Value("夏季专项检查"));
  EXPECT_EQ(Selected(), std::vector<long>{RowOf(1)});
  EXPECT_TRUE(window->cb_delete->enabled);
  EXPECT_EQ(Grid().GetItemString(RowOf(1), "jcmc"), Value("病区护理质量综合检查（修订）"));
}

}  // namespace
}  // namespace kestrova::testing

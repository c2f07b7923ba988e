// The edit pop-up menu: which objects of the form open it, where it opens,
// and that its commands reach the form's edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "module/host/m_edit.h"
#include "runtime/environment.h"
#include "tests/form_editing/form_editing_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

class PopupMenuTest : public FormEditingTest {
 protected:
  void SetUp() override {
    FormEditingTest::SetUp();
    if (HasFatalFailure()) return;
    OpenHeadNurse();
    NewForm("d_hlqxsb", 10);
    window->MovePointer(100, 300);
  }

  long MenusOpened() {
    return std::count(person.opened().begin(), person.opened().end(), std::string("m_edit"));
  }

  // The next menu chooses `item` after noting where it opened.
  void ChooseNext(const std::string& item) {
    person.InModal("m_edit", [this, item](rt::Window& menu) {
      at_x = menu.x;
      at_y = menu.y;
      EXPECT_EQ(dynamic_cast<host::m_edit_popup&>(menu).Choose(item), 1);
    });
  }

  int32_t at_x = 0;
  int32_t at_y = 0;
};

// A right click on a text column the tab key reaches opens the menu at the
// pointer, raised by the toolbar's height and 200 units; its commands act on
// the form's edit.
TEST_F(PopupMenuTest, ATextColumnOpensTheMenuAtThePointer) {
  Type("fsjg", "护理经过");
  ChooseNext("m_selectall");
  Grid().PersonRightClick(1, "fsjg");
  EXPECT_EQ(at_x, 100 + window->x);
  EXPECT_EQ(at_y, 300 + window->y - 200);
  EXPECT_EQ(Grid().SelectedText(), "护理经过");

  ChooseNext("m_copy");
  Grid().PersonRightClick(1, "fsjg");
  EXPECT_EQ(rt::Env().clipboard(), "护理经过");
  EXPECT_EQ(MenusOpened(), 2);
}

// A protected text column still qualifies: only the tab order and the type
// count.
TEST_F(PopupMenuTest, AProtectedTextColumnInTheTabOrderQualifies) {
  ASSERT_EQ(Grid().EvaluateProperty("clyj", "protect", 1), "1");
  ChooseNext("m_copy");
  Grid().PersonRightClick(1, "clyj");
  EXPECT_EQ(MenusOpened(), 1);
}

TEST_F(PopupMenuTest, OtherObjectsOpenNothing) {
  // A locked text column, a number, a date-time, a label, a button and the
  // grid's background.
  for (const char* object : {"hszqm", "jlxh", "fssj", "fssj_t", "cb_ksmc", "datawindow"}) {
    Grid().PersonRightClick(1, object);
    EXPECT_EQ(MenusOpened(), 0) << object;
  }
}

}  // namespace
}  // namespace kestrova::testing

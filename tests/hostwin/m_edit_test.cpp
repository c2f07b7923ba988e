// The edit menu m_edit popped up over a window, a person's part played by
// the scripted front end.

#include "module/host/m_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_base.h"
#include "runtime/object.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/support/module_fixture.h"
#include "tests/support/w_editor.h"

namespace {

using host::m_edit;
using host::m_edit_popup;

using kestrova::testing::w_editor;

// Every test here starts with an open w_editor, whose `commands` list shows which commands reached
// it. A test first scripts the person's part with person.InModal, then calls popmenu. The script
// runs while the pop-up stands, and popmenu returns once it is gone.
class MEditTest : public kestrova::testing::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Registration must come before the Open below, which finds the window class by its name.
    app->environment().registry().Register<w_editor>("w_editor");
    window = rt::Open("w_editor").As<w_editor>();
  }

  rt::Ref<w_editor> window;
};

TEST_F(MEditTest, AChosenItemRaisesItsCommandOnTheWindowBeforePopmenuReturns) {
  struct Case {
    const char* item;
    const char* command;
  };
  const std::vector<Case> cases = {{"m_cut", "yrb_cut"},
                                   {"m_copy", "yrb_copy"},
                                   {"m_paste", "yrb_paste"},
                                   {"m_selectall", "yrb_selectall"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.item);
    // One window serves all four cases. Without this, the second case would find yrb_cut and
    // yrb_copy where only yrb_copy is expected.
    window->commands.clear();
    person.InModal("m_edit", [&](rt::Window& popup) {
      EXPECT_EQ(popup.x, 300);
      EXPECT_EQ(popup.y, 140);
      // Read before the click, so that merely popping up is shown to raise no command.
      EXPECT_TRUE(window->commands.empty());
      EXPECT_TRUE(rt::PersonClick(popup, test.item));
    });
    rt::Owner<m_edit> lm_edit;
    lm_edit.Create();
    EXPECT_EQ(lm_edit->popmenu(300, 140), 1);
    EXPECT_EQ(window->commands, std::vector<std::string>{test.command});
    // The pop-up's own instance may go at once; the window stays.
    lm_edit.Destroy();
    EXPECT_TRUE(window.IsValid());
  }
}

TEST_F(MEditTest, ADismissedMenuRaisesNothing) {
  const std::vector<std::function<void(rt::Window&)>> ways = {
      [](rt::Window& popup) { EXPECT_TRUE(rt::PersonPressEscape(popup)); },
      [](rt::Window& popup) { EXPECT_EQ(rt::Close(popup), 1); },
      [](rt::Window& popup) { EXPECT_EQ(dynamic_cast<m_edit_popup&>(popup).Choose("m_undo"), -1); },
  };
  for (size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(i);
    person.InModal("m_edit", ways[i]);
    m_edit lm_edit;
    // The answer is 1 here as it is after a chosen item, so it does not tell the two apart; only
    // the window's commands do.
    EXPECT_EQ(lm_edit.popmenu(0, 0), 1);
  }
  // Nothing empties the list between the three ways, so one check after the loop catches a command
  // raised by any of them.
  EXPECT_TRUE(window->commands.empty());
}

TEST_F(MEditTest, TheMenuShowsItsFourItemsInOrder) {
  std::vector<std::string> captions;
  person.InModal("m_edit", [&](rt::Window& popup) {
    for (const char* item : {"m_cut", "m_copy", "m_paste", "m_selectall"}) {
      auto button = popup.FindControl(item).As<rt::CommandButton>();
      // A failed ASSERT leaves only this lambda. The comparison after popmenu still runs, then
      // with too few captions.
      ASSERT_TRUE(button.IsValid());
      captions.push_back(button->text);
    }
    dynamic_cast<m_edit_popup&>(popup).Dismiss();
  });
  m_edit lm_edit;
  lm_edit.popmenu(0, 0);
  EXPECT_EQ(captions, (std::vector<std::string>{"剪切(&T)", "复制(&C)", "粘贴(&P)", "全选(&A)"}));
}

TEST_F(MEditTest, WithoutAnOpenWindowNothingPopsUp) {
  // SetUp has opened the only window, so closing it leaves the menu without a window to work on.
  rt::Close(*window);
  m_edit lm_edit;
  EXPECT_EQ(lm_edit.popmenu(0, 0), -1);
  // The closed w_editor is still listed, so this is a history of openings; m_edit is missing from
  // it because popmenu gave up before opening anything.
  EXPECT_EQ(person.opened(), std::vector<std::string>{"w_editor"});
}

}  // namespace

// The edit pop-up on the desktop: a pop-up menu of the edit commands at the
// place given over the window below it; the item chosen raises its command
// on that window, Esc raises none.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "module/host/m_edit.h"
#include "module/host/w_base.h"
#include "runtime/environment.h"
#include "runtime/object.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/w_editor.h"

namespace kestrova::gui_testing {
namespace {

using kestrova::testing::w_editor;

// Once a pop-up menu is shown, `act` is given it.
void WhenPoppedUp(std::function<void(QMenu*)> act, int turns_left = 200) {
  // A zero-delay timer fires only when an event loop runs, so this can be queued before the menu
  // exists. Each miss queues another turn: with the default 200, the 201st miss records the
  // failure.
  QTimer::singleShot(0, [act = std::move(act), turns_left] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      act(menu);
      return;
    }
    if (turns_left == 0) {
      ADD_FAILURE() << "no pop-up menu was shown";
      return;
    }
    WhenPoppedUp(act, turns_left - 1);
  });
}

class EditPopup : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    app->environment().registry().Register<w_editor>("w_editor");
    frame->OpenModuleWindow("w_editor");
    Settle();
    window = rt::Env().FindOpenWindow("w_editor").As<w_editor>();
    ASSERT_TRUE(window.IsValid());
  }

  rt::Ref<w_editor> window;
};

TEST_F(EditPopup, TheItemChosenRaisesItsCommandAndEscNone) {
  struct Case {
    const char* item;  // "" presses Esc
    std::vector<std::string> commands;
  };
  const Case cases[] = {{"m_copy", {"yrb_copy"}}, {"m_selectall", {"yrb_selectall"}}, {"", {}}};
  for (const Case& c : cases) {
    // All three cases share one window, so commands left by the case before would spoil the
    // comparison.
    window->commands.clear();
    QStringList items;
    QRect shown;
    WhenPoppedUp([&](QMenu* menu) {
      // Read before any key is sent, because Esc or Return closes the menu.
      shown = menu->geometry();
      for (QAction* action : menu->actions()) items << action->objectName();
      if (*c.item == '\0') {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
      }
      Screenshot(*menu, "edit-popup");
      // Return triggers the active action, so the item is made active first, found by the same
      // object name that `items` collects.
      menu->setActiveAction(menu->findChild<QAction*>(c.item));
      QTest::keyClick(menu, Qt::Key_Return);
    });
    int popped = 0;
    person->board().Act("w_editor.rbuttondown", [&] {
      rt::Owner<host::m_edit> lm_edit;
      lm_edit.Create();
      popped = lm_edit->popmenu(300, 140);
      lm_edit.Destroy();
    });
    Settle();
    EXPECT_EQ(popped, 1) << c.item;
    // The whole list is compared: a command raised twice fails m_copy, and any command at all
    // fails Esc.
    EXPECT_EQ(window->commands, c.commands) << c.item;
    EXPECT_EQ(items, (QStringList{"m_cut", "m_copy", "m_paste", "m_selectall"})) << c.item;
    const app::gui::WindowView* view = ViewOf("w_editor");
    ASSERT_NE(view, nullptr);
    // The menu's geometry is in screen coordinates, so the view's rectangle is mapped there too.
    // Overlap is enough; the exact spot is not checked.
    EXPECT_TRUE(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersects(shown)) << c.item;
    EXPECT_FALSE(rt::Env().FindOpenWindow("m_edit").IsValid()) << c.item;
  }
}

}  // namespace
}  // namespace kestrova::gui_testing

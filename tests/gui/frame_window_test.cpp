// The frame window's menus: the main window and the inspection query open
// from the program's menu into the work space, and the Window menu lists
// the open windows and brings the one chosen forward.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "runtime/environment.h"
#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {
namespace {

class FrameMenus : public GuiTest {
 protected:
  QMdiArea& Area() { return *frame->findChild<QMdiArea*>(); }
  // The Window menu as it is when the person opens it.
  QMenu& WindowMenu() {
    auto* menu = frame->findChild<QMenu*>("windows");
    frame->ListWindows(*menu);
    return *menu;
  }
  // The Window menu's entry for the window of that class.
  QAction* Entry(const std::string& class_name) {
    return WindowMenu().findChild<QAction*>(QString::fromStdString("switch_" + class_name));
  }
  app::gui::WindowView* ActiveView() {
    QMdiSubWindow* active = Area().activeSubWindow();
    return active == nullptr ? nullptr : dynamic_cast<app::gui::WindowView*>(active->widget());
  }
};

TEST_F(FrameMenus, BothWindowsOpenFromTheMenuAndTheWindowMenuSwitchesBetweenThem) {
  LogOn("10007", "0101", "2");
  EXPECT_EQ(Entry("w_vomrak"), nullptr);
  const char* const classes[] = {"w_vomrak", "w_hlzlpj_hlzljccx"};
  for (const char* class_name : classes) {
    QAction* open = frame->findChild<QAction*>(class_name);
    ASSERT_NE(open, nullptr) << class_name;
    open->trigger();
    Settle();
    ASSERT_TRUE(rt::Env().FindOpenWindow(class_name).IsValid()) << class_name;
    ASSERT_NE(ViewOf(class_name), nullptr) << class_name;
    EXPECT_EQ(ActiveView(), ViewOf(class_name)) << class_name;
  }
  EXPECT_EQ(Area().subWindowList().size(), 2);
  Screenshot(*frame, "frame-two-windows");

  for (const char* class_name : {"w_vomrak", "w_hlzlpj_hlzljccx", "w_vomrak"}) {
    QAction* entry = Entry(class_name);
    ASSERT_NE(entry, nullptr) << class_name;
    EXPECT_FALSE(entry->isChecked()) << class_name;
    entry->trigger();
    Settle();
    EXPECT_EQ(ActiveView(), ViewOf(class_name)) << class_name;
    EXPECT_TRUE(Entry(class_name)->isChecked()) << class_name;
  }

  // What the person does in the query keeps it forward, however the
  // window behind is redrawn.
  Entry("w_hlzlpj_hlzljccx")->trigger();
  person->board().Act("w_hlzlpj_hlzljccx.test", [] {});
  Settle();
  EXPECT_EQ(ActiveView(), ViewOf("w_hlzlpj_hlzljccx"));

  // Opening a window that is open brings it forward instead of a second one.
  Entry("w_vomrak")->trigger();
  frame->findChild<QAction*>("w_hlzlpj_hlzljccx")->trigger();
  Settle();
  EXPECT_EQ(Area().subWindowList().size(), 2);
  EXPECT_EQ(ActiveView(), ViewOf("w_hlzlpj_hlzljccx"));
}

// Tiling and cascading the open windows arranges them within the work
// space: the frame stays as it is, within the screen, its status bar
// (the staff member at its right) on it; a window larger than its share
// of the work space is scrolled to rather than widening the frame.
TEST_F(FrameMenus, TileAndCascadeKeepTheFrameWithinTheScreen) {
  LogOn("10007", "0101", "2");
  for (const char* class_name : {"w_vomrak", "w_hlzlpj_hlzljccx"}) {
    frame->OpenModuleWindow(class_name);
    Settle();
  }
  ASSERT_EQ(Area().subWindowList().size(), 2);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect before = frame->frameGeometry();
  for (const char* arrangement : {"tile", "cascade"}) {
    QAction* arrange = WindowMenu().findChild<QAction*>(arrangement);
    ASSERT_NE(arrange, nullptr) << arrangement;
    arrange->trigger();
    Settle();
    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << arrangement << " " << QTest::toString(frame->frameGeometry());
    EXPECT_EQ(frame->frameGeometry().size(), before.size()) << arrangement;
    QWidget* staff = frame->findChild<QWidget*>("staff");
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(screen.contains(QRect(staff->mapToGlobal(QPoint(0, 0)), staff->size()))) << arrangement;
    Screenshot(*frame, std::string("frame-") + arrangement);
  }
}

}  // namespace
}  // namespace kestrova::gui_testing

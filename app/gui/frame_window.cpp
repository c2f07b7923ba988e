#include "app/gui/frame_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTime>

#include "app/gui/desktop_look.h"
#include "app/gui/frame_place.h"
#include "app/gui/staff_label.h"
#include "app/gui/window_view.h"
#include "app/window_menu.h"
#include "module/host/application.h"
#include "runtime/environment.h"
#include "runtime/window.h"

namespace app::gui {

namespace {

// What the status bar says while no action has told anything.
const QString kReady = QStringLiteral("就绪");

// A window's frame in the work space: its close box is the person's close.
class WindowFrame : public QMdiSubWindow {
 public:
  explicit WindowFrame(WindowView* view) : view_(view) {
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(view->windowTitle());
    setWindowIcon(ProgramIcon());
  }
  WindowView* view() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    view_->PersonClose();
  }
  // The work space gives the window's frame the focus as it becomes active
  // again (after a dialog) when the widget it kept has been drawn anew in
  // between: the focus goes on to where the person was in the window.
  void focusInEvent(QFocusEvent* event) override {
    QMdiSubWindow::focusInEvent(event);
    QWidget* inside = view_->focusWidget();
    if (inside != nullptr && view_->isAncestorOf(inside) && inside->isVisible()) inside->setFocus(event->reason());
  }

 private:
  WindowView* view_;
};

}  // namespace

FrameWindow::FrameWindow(QtFrontEnd& person, const std::string& hospital)
    : person_(person), area_(new QMdiArea(this)), staff_(new QLabel(this)) {
  setObjectName("frame");
  setWindowIcon(ProgramIcon());
  setWindowTitle(QString::fromStdString(hospital) + " 护理质量管理");
  setCentralWidget(area_);
  // A window larger than its share of the work space (tiled, cascaded, or
  // larger than the screen) is scrolled to: without scroll bars the work
  // space would ask for the largest window's size and widen the frame
  // beyond the screen.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QMenu* menu = menuBar()->addMenu("护理质量(&N)");
  int number = 0;
  for (const MenuEntry& entry : MenuEntries()) {
    const std::string class_name(entry.class_name);
    const QString caption = QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
    menu->addAction(QString("%1(&%2)").arg(caption).arg(++number), this,
                    [this, class_name] { OpenModuleWindow(class_name); })
        ->setObjectName(QString::fromStdString(class_name));
  }
  menu->addSeparator();
  menu->addAction("退出(&X)", this, [this] { close(); });
  QMenu* windows = menuBar()->addMenu("窗口(&W)");
  windows->setObjectName("windows");
  // Listed afresh each time it opens, so that it names the windows open then.
  connect(windows, &QMenu::aboutToShow, this, [this, windows] { ListWindows(*windows); });
  ListWindows(*windows);
  statusBar()->showMessage(kReady);
  staff_->setObjectName("staff");
  statusBar()->addPermanentWidget(staff_);
  ShowStaff();
  RestorePlace(*this, settings_);
  person_.SetPlace(this);
  // The status bar tells of the last action only.
  connect(&person_.board(), &ViewBoard::ActionStarts, this, [this] { statusBar()->showMessage(kReady); });
}

void FrameWindow::ShowStaff() { staff_->setText(StaffText(host::login(), host::App().host_session())); }

void FrameWindow::ShowNotice(const QString& text) {
  // With the time it was told, and marked when it tells the same as the
  // last notice (the same record saved again).
  const QString time = QTime::currentTime().toString("HH:mm:ss");
  const bool again = text == last_notice_;
  last_notice_ = text;
  statusBar()->showMessage(text + (again ? "（再次，" : "（") + time + "）");
}

void FrameWindow::Choose(QMdiSubWindow* sub) { area_->setActiveSubWindow(sub); }

void FrameWindow::OpenModuleWindow(const std::string& class_name) {
  person_.board().Act(class_name + ".open", [&] { rt::Open(class_name); });
  // A window that was open already comes forward.
  rt::Ref<rt::Window> open = rt::Env().FindOpenWindow(class_name);
  WindowView* view = open.IsValid() ? person_.ViewOf(*open) : nullptr;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (view != nullptr && static_cast<WindowFrame*>(sub)->view() == view) Choose(sub);
  }
}

void FrameWindow::ListWindows(QMenu& menu) {
  menu.clear();
  menu.addAction("层叠(&C)", area_, &QMdiArea::cascadeSubWindows)->setObjectName("cascade");
  menu.addAction("平铺(&T)", area_, &QMdiArea::tileSubWindows)->setObjectName("tile");
  const QList<QMdiSubWindow*> open = area_->subWindowList();
  if (!open.isEmpty()) menu.addSeparator();
  int number = 0;
  for (QMdiSubWindow* sub : open) {
    ++number;
    QAction* choose = menu.addAction(QString("&%1 %2").arg(number).arg(sub->windowTitle()));
    const rt::Window* window = static_cast<WindowFrame*>(sub)->view()->window();
    if (window != nullptr) choose->setObjectName("switch_" + QString::fromStdString(window->ClassName()));
    choose->setCheckable(true);
    choose->setChecked(sub == area_->activeSubWindow());
    QPointer<QMdiSubWindow> target = sub;
    connect(choose, &QAction::triggered, this, [this, target] {
      if (!target.isNull()) Choose(target);
    });
  }
}

void FrameWindow::Show(WindowView* view) {
  auto* frame = new WindowFrame(view);
  area_->addSubWindow(frame);
  frame->showMaximized();
  Choose(frame);
}

void FrameWindow::TakeBack(WindowView* view) {
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    auto* frame = static_cast<WindowFrame*>(sub);
    if (frame->view() != view) continue;
    area_->removeSubWindow(frame);
    frame->hide();
    frame->deleteLater();
  }
}

void FrameWindow::closeEvent(QCloseEvent* event) {
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    rt::Window* window = static_cast<WindowFrame*>(sub)->view()->window();
    if (window == nullptr) continue;
    rt::Ref<rt::Window> open(*window);
    person_.board().Act(window->ClassName() + ".close", [&] { rt::Close(*open); });
    if (open.IsValid()) {
      event->ignore();
      return;
    }
  }
  person_.SetPlace(nullptr);
  KeepPlace(*this, settings_);
  event->accept();
}

}  // namespace app::gui

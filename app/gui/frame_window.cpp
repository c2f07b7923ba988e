#include "app/gui/frame_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "app/gui/window_view.h"
#include "runtime/window.h"

namespace app::gui {

namespace {

// A window's frame in the work space: its close box is the person's close.
class WindowFrame : public QMdiSubWindow {
 public:
  explicit WindowFrame(WindowView* view) : view_(view) {
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(view->windowTitle());
  }
  WindowView* view() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    view_->PersonClose();
  }

 private:
  WindowView* view_;
};

}  // namespace

FrameWindow::FrameWindow(QtFrontEnd& person, const std::string& hospital)
    : person_(person), area_(new QMdiArea(this)) {
  setObjectName("frame");
  setWindowTitle(QString::fromStdString(hospital) + " 护理质量管理");
  setCentralWidget(area_);
  QMenu* menu = menuBar()->addMenu("护理质量(&N)");
  menu->addAction("护理质控(&M)", this, [this] { OpenModuleWindow("w_vomrak"); })
      ->setObjectName("w_vomrak");
  menu->addAction("护理质量检查查询(&Q)", this, [this] { OpenModuleWindow("w_hlzlpj_hlzljccx"); })
      ->setObjectName("w_hlzlpj_hlzljccx");
  menu->addSeparator();
  menu->addAction("退出(&X)", this, [this] { close(); });
  QMenu* windows = menuBar()->addMenu("窗口(&W)");
  windows->addAction("层叠(&C)", area_, &QMdiArea::cascadeSubWindows);
  windows->addAction("平铺(&T)", area_, &QMdiArea::tileSubWindows);
  statusBar()->showMessage("就绪");
  resize(1280, 860);
  person_.SetPlace(this);
}

void FrameWindow::OpenModuleWindow(const std::string& class_name) {
  person_.board().Act(class_name + ".open", [&] { rt::Open(class_name); });
}

void FrameWindow::Show(WindowView* view) {
  auto* frame = new WindowFrame(view);
  area_->addSubWindow(frame);
  frame->showMaximized();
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
  event->accept();
}

}  // namespace app::gui

#include "app/gui/qt_frontend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <iostream>
#include <vector>

#include "app/gui/desktop_look.h"
#include "app/gui/edit_popup_menu.h"
#include "app/gui/pick_list_keys.h"
#include "app/gui/print_preview.h"
#include "app/gui/response_dialog.h"
#include "app/gui/window_view.h"
#include "runtime/environment.h"
#include "runtime/window.h"

namespace app::gui {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The picture of a box: the one asked for, except that a box that asks
// the person to choose (several buttons) shows the question's picture where
// it was asked to inform.
QMessageBox::Icon IconOf(rt::Icon icon, rt::Buttons buttons) {
  if (icon == rt::Icon::Information && buttons != rt::Buttons::Ok) return QMessageBox::Question;
  switch (icon) {
    case rt::Icon::Information: return QMessageBox::Information;
    case rt::Icon::StopSign: return QMessageBox::Critical;
    case rt::Icon::Exclamation: return QMessageBox::Warning;
    case rt::Icon::Question: return QMessageBox::Question;
    case rt::Icon::None: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// The captions of a button set, in its order.
std::vector<QString> Captions(rt::Buttons buttons) {
  switch (buttons) {
    case rt::Buttons::Ok: return {"确定"};
    case rt::Buttons::OkCancel: return {"确定", "取消"};
    case rt::Buttons::YesNo: return {"是(&Y)", "否(&N)"};
    case rt::Buttons::YesNoCancel: return {"是(&Y)", "否(&N)", "取消"};
    case rt::Buttons::RetryCancel: return {"重试(&R)", "取消"};
    case rt::Buttons::AbortRetryIgnore: return {"终止(&A)", "重试(&R)", "忽略(&I)"};
  }
  return {"确定"};
}

// The folder a save-file chooser opens in: the person's documents folder,
// or the home folder when the desktop has no documents folder.
QString StartingFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// The chooser's filter of a file kind: its name with the pattern of its
// extension, unless the name carries the pattern already.
QString NameFilterOf(const rt::SaveFileRequest& request) {
  const QString pattern = "(*." + Text(request.extension) + ")";
  const QString name = Text(request.filter);
  return name.contains(pattern) ? name : name + " " + pattern;
}

}  // namespace

QtFrontEnd::~QtFrontEnd() {
  for (auto& [window, view] : views_) delete view.data();
  delete busy_.data();
}

int QtFrontEnd::MessageBox(const rt::MessageBoxRequest& request) {
  QMessageBox box(IconOf(request.icon, request.buttons), Text(request.title), Text(request.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  std::vector<QPushButton*> buttons;
  for (const QString& caption : Captions(request.buttons)) {
    buttons.push_back(box.addButton(caption, QMessageBox::AcceptRole));
  }
  const int count = static_cast<int>(buttons.size());
  box.setDefaultButton(buttons[static_cast<size_t>(std::clamp(request.default_button, 1, count) - 1)]);
  box.setEscapeButton(buttons.back());
  board_.NoteDialogShown();
  box.exec();
  for (int i = 0; i < count; ++i) {
    if (box.clickedButton() == buttons[static_cast<size_t>(i)]) return i + 1;
  }
  return count;
}

void QtFrontEnd::WindowOpened(rt::Window& window) {
  auto* view = new WindowView(board_, window);
  views_[&window] = view;
  if (window.IsResponse()) return;  // RunModal shows it
  if (place_ != nullptr) {
    place_->Show(view);
  } else {
    view->show();
  }
}

void QtFrontEnd::WindowClosed(rt::Window& window) {
  auto loop = modal_loops_.find(&window);
  if (loop != modal_loops_.end()) loop->second->quit();
  auto found = views_.find(&window);
  if (found == views_.end()) return;
  QPointer<WindowView> view = found->second;
  views_.erase(found);
  if (view.isNull()) return;
  board_.Remove(view);
  if (place_ != nullptr && !window.IsResponse()) {
    place_->TakeBack(view);
  } else if (!window.IsResponse()) {
    view->hide();
    view->deleteLater();
  }
}

void QtFrontEnd::RunModal(rt::Window& window) {
  WindowView* view = ViewOf(window);
  if (view == nullptr || window.state() != rt::Window::State::Open) return;
  board_.NoteDialogShown();
  if (IsEditPopup(window)) {
    // A menu rather than a dialog: its view is not shown.
    QPointer<WindowView> unshown = view;
    RunEditPopup(board_, window, OpenerOf(window));
    views_.erase(&window);
    if (!unshown.isNull()) board_.Remove(unshown);
    delete unshown.data();
    return;
  }
  // The pick list opens with the row shown current picked, so that Enter
  // takes it.
  if (auto* list = dynamic_cast<host::w_select*>(&window)) PickCurrentRow(*list);
  view->Redraw();  // as its open event has filled it
  ResponseDialog dialog(board_, view, OpenerOf(window));
  QEventLoop loop;
  modal_loops_[&window] = &loop;
  dialog.show();
  loop.exec();
  modal_loops_.erase(&window);
  // The dialog owns the view: let the map forget it before both go.
  views_.erase(&window);
  board_.Remove(view);
}

bool QtFrontEnd::PrintSetup(const rt::PrintSetupRequest& request) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("printsetup");
  dialog.setWindowTitle("打印设置");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("打印到文件夹：" + Text(request.folder)));
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  MakeDefault(*ok);
  FrameFixedDialog(dialog);
  return dialog.exec() == QDialog::Accepted;
}

void QtFrontEnd::Printed(const std::string& pdf_path) {
  PrintPreview preview(Text(pdf_path), QApplication::activeWindow());
  preview.exec();
  Notice("已打印：" + pdf_path);
}

std::optional<std::string> QtFrontEnd::SaveFile(const rt::SaveFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), Text(request.title));
  dialog.setObjectName("savefile");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDirectory(StartingFolder());
  dialog.setNameFilter(NameFilterOf(request));
  dialog.setDefaultSuffix(Text(request.extension));
  dialog.selectFile(Text(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().front();
  if (QFileInfo(path).suffix().isEmpty()) path += "." + Text(request.extension);
  return path.toStdString();
}

void QtFrontEnd::Notice(const std::string& text) {
  if (place_ != nullptr) {
    place_->ShowNotice(Text(text));
  } else {
    std::cerr << "kestrova: " << text << "\n";
  }
}

void QtFrontEnd::ShowBusy(const std::string& text) {
  // Drawn over the window at work, so that the work keeps the focus; a
  // small window of its own when no window is at work.
  QWidget* over = QApplication::activeWindow();
  // The box of its own, shown while no window was at work, is then the
  // active window: the box stays itself, not drawn over itself.
  if (over != nullptr && over == busy_.data()) over = busy_->parentWidget();
  if (busy_.isNull() || busy_->parentWidget() != over) {
    delete busy_.data();
    busy_ = new QLabel(over);
    busy_->setObjectName("busy");
    busy_->setMargin(24);
    busy_->setFrameStyle(QFrame::Box | QFrame::Raised);
    busy_->setAutoFillBackground(true);
  }
  busy_->setText(Text(text));
  busy_->adjustSize();
  if (over != nullptr) busy_->move((over->width() - busy_->width()) / 2, (over->height() - busy_->height()) / 2);
  busy_->show();
  busy_->raise();
  busy_->repaint();
}

void QtFrontEnd::HideBusy() {
  if (!busy_.isNull()) busy_->hide();
}

void QtFrontEnd::ReportRuntimeError(const rt::RuntimeErrorReport& report) {
  QMessageBox box(QMessageBox::Critical, "运行错误", Text(report.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setInformativeText("发生在：" + Text(report.where));
  box.addButton("确定", QMessageBox::AcceptRole);
  box.exec();
}

void QtFrontEnd::ReportDatabaseError(const rt::DatabaseErrorReport& report) {
  const std::string summary = rt::DatabaseErrorSummary(report.code);
  QMessageBox box(QMessageBox::Critical, "数据库错误",
                  Text(summary.empty() ? "" : summary + "\n") + "错误号：" + QString::number(report.code) + "\n" +
                      Text(report.text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setInformativeText("发生在：" + Text(report.where));
  if (!report.sql.empty()) box.setDetailedText(Text(report.sql));
  box.addButton("确定", QMessageBox::AcceptRole);
  box.exec();
}

WindowView* QtFrontEnd::OpenerOf(const rt::Window& window) const {
  WindowView* below = nullptr;
  for (const rt::Ref<rt::Window>& open : rt::Env().OpenWindows()) {
    if (open.Peek() == &window) return below;
    if (WindowView* view = ViewOf(*open)) below = view;
  }
  return below;
}

WindowView* QtFrontEnd::ViewOf(const rt::Window& window) const {
  auto found = views_.find(&window);
  return found == views_.end() ? nullptr : found->second.data();
}

}  // namespace app::gui

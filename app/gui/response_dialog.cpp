#include "app/gui/response_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "app/gui/desktop_look.h"
#include "app/gui/layout_style.h"
#include "app/gui/view_board.h"
#include "app/gui/window_place.h"
#include "app/gui/window_view.h"
#include "module/host/w_select.h"
#include "runtime/scripted_frontend.h"

namespace app::gui {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The child of the view with that name as drawn now: a redraw leaves the
// drawing it replaced beside the new one until it is deleted.
template <class T>
T* Drawn(const QWidget* view, const QString& name) {
  const QList<T*> found = view->findChildren<T*>(name);
  return found.isEmpty() ? nullptr : found.back();  // the newest
}

}  // namespace

ResponseDialog::ResponseDialog(ViewBoard& board, WindowView* view, WindowView* opener)
    : QDialog(opener != nullptr ? opener->topLevelWidget() : nullptr),
      board_(board),
      view_(view),
      window_(*view->window()) {
  setModal(true);
  setObjectName(Text(window_->ClassName()));
  // A window without a control menu is left through its own buttons.
  if (!window_->controlmenu) setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  FollowWindow();
  QObject::connect(&board_, &ViewBoard::Redrawn, this, [this] { FollowWindow(); });
  Place(opener);
  setWindowIcon(ProgramIcon());
  // A dialog of fields and buttons is laid out at its size; one that shows
  // a list may be made larger to see more of it.
  if (view_->findChild<QTableWidget*>() == nullptr) {
    setFixedSize(size());
    FrameFixedDialog(*this);
  }
  // The person starts where the window puts its focus as it opens; in the
  // pick list, in its search field, to type the input code at once.
  view_->TakeFocus();
  auto* list = dynamic_cast<host::w_select*>(window_.Peek());
  if (list != nullptr && list->sle_srm->visible) {
    if (auto* search = Drawn<QWidget>(view_, Text(list->sle_srm->name()))) search->setFocus();
  }
}

void ResponseDialog::FollowWindow() {
  if (!window_.IsValid()) return;
  setWindowTitle(Text(window_->title));
  for (const rt::Ref<rt::Control>& ref : window_->control()) {
    auto* button = dynamic_cast<rt::CommandButton*>(ref.Peek());
    if (button == nullptr || !button->default_) continue;
    if (auto* drawn = Drawn<QPushButton>(view_, Text(button->name()))) drawn->setDefault(true);
  }
}

void ResponseDialog::Place(WindowView* opener) {
  const QScreen* screen =
      parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen->availableGeometry();
  const QSize own(PixelsAcross(window_->width), PixelsDown(window_->height));
  const QSize size = sizeHint().expandedTo(own).boundedTo(room.size());
  resize(size);
  QPoint at;
  if (window_->x != 0 || window_->y != 0) {
    at = ScreenPlaceOf(*window_, opener);
  } else {
    const QRect over = parentWidget() != nullptr ? parentWidget()->frameGeometry() : room;
    at = over.center() - QPoint(size.width() / 2, size.height() / 2);
  }
  // Wholly on the screen, however near its edge the place is.
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
  at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
  move(at);
}

bool ResponseDialog::ClickFlaggedButton(bool rt::CommandButton::*flag) {
  if (!window_.IsValid()) return true;
  for (const rt::Ref<rt::Control>& ref : window_->control()) {
    auto* button = dynamic_cast<rt::CommandButton*>(ref.Peek());
    if (button == nullptr || !(button->*flag) || !button->visible || !button->enabled) continue;
    const std::string name = button->name();
    view_->PersonActs(name, "clicked", [&](rt::Window& window) { rt::PersonClick(window, name); });
    return true;
  }
  return false;
}

void ResponseDialog::reject() {
  if (!ClickFlaggedButton(&rt::CommandButton::cancel)) view_->PersonClose();
}

void ResponseDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    ClickFlaggedButton(&rt::CommandButton::default_);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ResponseDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  view_->PersonClose();
}

}  // namespace app::gui

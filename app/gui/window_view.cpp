#include "app/gui/window_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "app/gui/date_chooser.h"
#include "app/gui/datawindow_widget.h"
#include "app/gui/filter_line_view.h"
#include "app/gui/form_canvas.h"
#include "app/gui/list_table.h"
#include "app/gui/outlook_bar_view.h"
#include "app/gui/password_field.h"
#include "app/gui/pick_list_keys.h"
#include "app/gui/view_board.h"
#include "app/person_actions.h"
#include "app/window_parts.h"
#include "module/host/password_edit.h"
#include "module/host/u_ownbtn.h"
#include "module/host/w_base.h"
#include "module/host/w_date.h"
#include "module/host/w_filter_dialog.h"
#include "runtime/scripted_frontend.h"

namespace app::gui {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The window's visible controls of kind T, left to right and top to bottom.
template <class T>
std::vector<T*> Visible(const rt::Window& window) {
  std::vector<T*> found;
  for (const rt::Ref<rt::Control>& ref : window.control()) {
    if (auto* control = dynamic_cast<T*>(ref.Peek()); control != nullptr && control->visible) {
      found.push_back(control);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const T* a, const T* b) {
    return a->y / 100 != b->y / 100 ? a->y < b->y : a->x < b->x;
  });
  return found;
}

QWidget* PeriodRow(ViewBoard& board, rt::Window& window, host::uo_calendar& period) {
  auto* row = new QWidget;
  row->setObjectName("period");
  auto* layout = new QHBoxLayout(row);
  auto* from = new QLineEdit(Text(period.em_1->text));
  auto* to = new QLineEdit(Text(period.em_2->text));
  from->setObjectName("em_1");
  to->setObjectName("em_2");
  layout->addWidget(new QLabel("期间："));
  layout->addWidget(from);
  layout->addWidget(new QLabel("至"));
  layout->addWidget(to);
  layout->addStretch();
  row->setEnabled(period.enabled);
  rt::Ref<rt::Window> target(window);
  for (QLineEdit* edit : {from, to}) {
    QObject::connect(edit, &QLineEdit::editingFinished, row, [&board, target, from, to] {
      if (board.redrawing() || !target.IsValid()) return;
      const std::string start = from->text().toStdString();
      const std::string end = to->text().toStdString();
      board.Act("period", [&] { SetPeriod(*target, start, end); });
    });
  }
  return row;
}

// A command button of the window: its caption, name, state and tool-tip;
// a click raises its clicked event.
QPushButton* OwnButton(WindowView& view, rt::CommandButton& button, QWidget* parent) {
  auto* shown = new QPushButton(Text(ButtonCaption(button)));
  shown->setObjectName(Text(button.name()));
  shown->setEnabled(button.enabled);
  if (auto* own = dynamic_cast<host::u_ownbtn*>(&button)) shown->setToolTip(Text(own->ToolTip()));
  const std::string name = button.name();
  QObject::connect(shown, &QPushButton::clicked, parent, [&view, name] {
    view.PersonActs(name, "clicked", [&](rt::Window& window) { rt::PersonClick(window, name); });
  });
  return shown;
}

// A single-line edit (or edit mask) of the window: leaving it or Enter hands
// its text to the window as the person's, which raises modified.
QLineEdit* OwnEdit(WindowView& view, rt::Control& control, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(Text(text));
  edit->setObjectName(Text(control.name()));
  edit->setEnabled(control.enabled);
  const std::string name = control.name();
  QObject::connect(edit, &QLineEdit::editingFinished, parent, [&view, name, edit] {
    const std::string typed = edit->text().toStdString();
    view.PersonActs(name, "modified", [&](rt::Window& window) { rt::PersonSetText(window, name, typed); });
  });
  return edit;
}

// Chains the fields and buttons of the lines in the tab order as they are
// drawn, left to right and line by line: a drawing kept from the last
// redraw takes its place among the new ones.
void ChainInDrawnOrder(const QLayout& lines) {
  QWidget* last = nullptr;
  for (int i = 0; i < lines.count(); ++i) {
    const QLayout* line = lines.itemAt(i)->layout();
    for (int j = 0; line != nullptr && j < line->count(); ++j) {
      QWidget* widget = line->itemAt(j)->widget();
      if (widget == nullptr || (widget->focusPolicy() & Qt::TabFocus) == 0) continue;
      if (last != nullptr) QWidget::setTabOrder(last, widget);
      last = widget;
    }
  }
}

}  // namespace

// The window's own buttons, texts and edits in lines, as the window places
// them: controls in the same band of 100 units down share a line, left to
// right, so that a dialog's rows (a column, its operator and its value)
// stay together.
QWidget* WindowView::ControlLines() {
  auto* lines = new QWidget;
  lines->setObjectName("controls");
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* line = nullptr;
  int32_t band = 0;
  for (rt::Control* control : Visible<rt::Control>(*window_)) {
    QWidget* shown = OwnControl(*control, lines);
    if (shown == nullptr) continue;
    if (line == nullptr || control->y / 100 != band) {
      if (line != nullptr) line->addStretch();
      line = new QHBoxLayout;
      column->addLayout(line);
      band = control->y / 100;
    }
    line->addWidget(shown);
    shown->show();  // a drawing kept from the last redraw is hidden by its new parent
  }
  if (line == nullptr) {
    delete lines;
    return nullptr;
  }
  line->addStretch();
  ChainInDrawnOrder(*column);
  return lines;
}

QWidget* WindowView::OwnControl(rt::Control& control, QWidget* lines) {
  if (auto* dialog = dynamic_cast<host::w_filter_dialog*>(window_.Peek())) {
    if (std::optional<QWidget*> line = DrawFilterLineControl(*this, *dialog, control)) return *line;
  }
  if (auto* date = dynamic_cast<host::w_date*>(window_.Peek()); date != nullptr && &control == date->em_date.Peek()) {
    return DrawDateChooser(*date);
  }
  if (auto* list = dynamic_cast<host::w_select*>(window_.Peek()); list != nullptr && &control == list->sle_srm.Peek()) {
    return new PickListSearch(board_, *list);
  }
  if (auto* button = dynamic_cast<rt::CommandButton*>(&control)) return OwnButton(*this, *button, lines);
  if (auto* text = dynamic_cast<rt::StaticText*>(&control)) {
    auto* label = new QLabel(Text(text->text));
    label->setObjectName(Text(control.name()));
    return label;
  }
  if (auto* line = dynamic_cast<rt::SingleLineEdit*>(&control)) return OwnEdit(*this, control, line->text, lines);
  if (auto* mask = dynamic_cast<rt::EditMask*>(&control)) return OwnEdit(*this, control, mask->text, lines);
  if (auto* password = dynamic_cast<host::PasswordEdit*>(&control)) return DrawPassword(*password);
  return nullptr;
}

template <class T>
T* WindowView::LastDrawing(const std::string& name) const {
  if (content_ == nullptr) return nullptr;
  // By its class, not Qt's: the drawing is no Qt meta-object of its own.
  for (QWidget* drawn : content_->findChildren<QWidget*>(Text(name))) {
    if (auto* last = dynamic_cast<T*>(drawn)) return last;
  }
  return nullptr;
}

QWidget* WindowView::DrawPassword(host::PasswordEdit& field) {
  if (auto* last = LastDrawing<PasswordField>(field.name())) {
    last->Follow();
    return last;
  }
  return new PasswordField(field);
}

QWidget* WindowView::DrawDateChooser(host::w_date& window) {
  if (auto* last = LastDrawing<DateChooser>(window.em_date->name())) {
    last->Follow();
    return last;
  }
  return new DateChooser(*this, window);
}

void WindowView::PersonActs(const std::string& control, std::string_view event,
                            const std::function<void(rt::Window&)>& action) {
  if (board_.redrawing() || !window_.IsValid()) return;
  // The window's focus goes to the control the person acts on; that is
  // where the person is, or has just left, and no move of the module's.
  focus_ = control;
  rt::Ref<rt::Window> target = window_;
  board_.Act(control + "." + std::string(event), [&] { action(*target); });
}

WindowView::WindowView(ViewBoard& board, rt::Window& window, QWidget* parent)
    : QWidget(parent), board_(board), window_(window) {
  setObjectName(Text(window.ClassName()));
  new QVBoxLayout(this);
  board_.Add(this);
  Redraw();
}

WindowView::~WindowView() { board_.Remove(this); }

void WindowView::Redraw() {
  if (!window_.IsValid() || window_->state() != rt::Window::State::Open) return;
  setWindowTitle(Text(window_->title));
  const QStringList had_focus = FocusPath();
  QWidget* content = BuildContent();
  if (content_ != nullptr) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  layout()->addWidget(content_);
  content_->show();  // at once, not when the layout gets round to it
  FollowFocus(had_focus);
  StartNewRecords();
}

bool WindowView::PersonWorksHere() const {
  for (QWidget* up = QApplication::focusWidget(); up != nullptr; up = up->parentWidget()) {
    const auto* view = dynamic_cast<const WindowView*>(up);
    if (view != nullptr) return view == this;
  }
  return true;  // the focus is in no window's view
}

void WindowView::StartNewRecords() {
  std::set<std::string> shown;
  for (rt::DataWindowControl* dw : Visible<rt::DataWindowControl>(*window_)) {
    DataWindowWidget* grid = Grid(dw->name());
    const long row = dw->GetRow();
    if (grid == nullptr || grid->Form() == nullptr || row < 1 || row > dw->RowCount()) continue;
    const rt::ItemStatus status = dw->GetItemStatus(row, 0);
    if (status != rt::ItemStatus::New && status != rt::ItemStatus::NewModified) continue;
    const std::string record = dw->name() + "/" + dw->DataObject();
    shown.insert(record);
    if (new_records_.count(record) != 0 || !PersonWorksHere()) continue;
    QWidget* first = grid->Form()->FirstField();
    QWidget* focused = QApplication::focusWidget();
    if (first == nullptr || (focused != nullptr && grid->Form()->isAncestorOf(focused))) continue;
    first->setFocus();
    grid->ShowInView(first);
  }
  new_records_ = std::move(shown);
}

QStringList WindowView::FocusPath() const {
  QStringList path;
  if (content_ == nullptr) return path;
  // While a dialog over the window has the focus (a message box, the date
  // window), the window keeps the widget that had it, which gets it back
  // when the dialog closes.
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || !content_->isAncestorOf(focused)) focused = content_->window()->focusWidget();
  if (focused == nullptr || !content_->isAncestorOf(focused)) return path;
  for (QWidget* up = focused; up != content_; up = up->parentWidget()) path.prepend(up->objectName());
  return path;
}

QWidget* WindowView::AtPath(const QStringList& path) const {
  if (path.isEmpty()) return nullptr;
  for (QWidget* widget : content_->findChildren<QWidget*>(path.back())) {
    QStringList found;
    for (QWidget* up = widget; up != nullptr && up != content_; up = up->parentWidget()) found.prepend(up->objectName());
    if (found == path) return widget;
  }
  return nullptr;
}

void WindowView::FollowFocus(const QStringList& had_focus) {
  rt::Control* focus = window_->GetFocus().Peek();
  auto* dw = dynamic_cast<rt::DataWindowControl*>(focus);
  const std::string now = focus == nullptr ? "" : focus->name() + (dw != nullptr ? "." + dw->GetColumnName() : "");
  const bool moved = now != focus_;
  focus_ = now;
  // While the module keeps its focus, the person's stays where it was; so
  // it does when the module's focus moves to the DataWindow control the
  // person is in without a field of it to go to (a form's button clicked).
  QWidget* was = AtPath(had_focus);
  DataWindowWidget* grid = dw != nullptr ? Grid(dw->name()) : nullptr;
  const bool in_grid_without_field =
      grid != nullptr && was != nullptr && grid->isAncestorOf(was) && grid->FieldEditor(dw->GetColumnName()) == nullptr;
  if ((!moved || in_grid_without_field) && was != nullptr) {
    was->setFocus();
    return;
  }
  if (focus == nullptr) return;
  // The module's focus moves the person's only in the window the person
  // works in: a window behind, drawn anew, must not take it (and with it
  // come forward).
  if (PersonWorksHere()) TakeFocus();
}

void WindowView::TakeFocus() {
  if (!window_.IsValid() || content_ == nullptr) return;
  rt::Control* focus = window_->GetFocus().Peek();
  if (focus == nullptr) return;
  auto* dw = dynamic_cast<rt::DataWindowControl*>(focus);
  const QString name = Text(focus->name());
  if (DataWindowWidget* grid = Grid(focus->name())) {
    QWidget* editor = dw != nullptr ? grid->FieldEditor(dw->GetColumnName()) : nullptr;
    if (editor == nullptr && grid->Table() != nullptr) editor = grid->Table();
    if (editor == nullptr) return;
    editor->setFocus();
    grid->ShowInView(editor);
    return;
  }
  if (auto* widget = content_->findChild<QWidget*>(name)) widget->setFocus();
}

void WindowView::FollowButtons() {
  if (!window_.IsValid() || content_ == nullptr) return;
  for (rt::CommandButton* button : Visible<rt::CommandButton>(*window_)) {
    auto* shown = content_->findChild<QPushButton*>(Text(button->name()));
    if (shown == nullptr) continue;
    shown->setEnabled(button->enabled);
    shown->setText(Text(ButtonCaption(*button)));
  }
}

void WindowView::PersonClose() {
  if (!window_.IsValid()) return;
  board_.Act(window_->ClassName() + ".close", [&] { CloseWindow(*window_); });
}

DataWindowWidget* WindowView::Grid(std::string_view name) const {
  return LastDrawing<DataWindowWidget>(std::string(name));
}

QWidget* WindowView::BuildContent() {
  rt::Window& window = *window_;
  const WindowParts parts = FindParts(window);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  if (parts.period.IsValid()) layout->addWidget(PeriodRow(board_, window, *parts.period));
  if (QWidget* controls = ControlLines()) layout->addWidget(controls);
  auto* body = new QHBoxLayout;
  if (parts.bar.IsValid()) body->addWidget(new OutlookBarView(board_, window, *parts.bar));
  auto* grids = new QVBoxLayout;
  for (rt::DataWindowControl* dw : Visible<rt::DataWindowControl>(window)) {
    if (dynamic_cast<host::uo_outlookbar*>(dw) != nullptr) continue;
    grids->addWidget(DrawGrid(*dw, content), 1);
  }
  body->addLayout(grids, 1);
  layout->addLayout(body, 1);
  if (const auto* base = dynamic_cast<const host::w_base*>(&window)) {
    auto* status = new QLabel(Text(base->microhelp()));
    status->setObjectName("microhelp");
    layout->addWidget(status);
  }
  return content;
}

QWidget* WindowView::DrawGrid(rt::DataWindowControl& dw, QWidget* content) {
  DataWindowWidget* last = Grid(dw.name());
  // With its drawing off, the control shows what it showed last.
  if (!dw.RedrawOn() && last != nullptr) {
    last->setParent(content);
    last->show();  // a widget given another parent is hidden until shown
    return last;
  }
  auto* grid = new DataWindowWidget(board_, dw, content);
  if (last != nullptr && last->control() == &dw) {
    const QPoint scrolled = last->Scrolled();
    // Scrolled once the new drawing is laid out in its place.
    QTimer::singleShot(0, grid, [grid, scrolled] { grid->ScrollTo(scrolled); });
  }
  return grid;
}

}  // namespace app::gui

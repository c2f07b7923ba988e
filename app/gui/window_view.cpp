#include "app/gui/window_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/gui/datawindow_widget.h"
#include "app/gui/view_board.h"
#include "app/person_actions.h"
#include "app/window_parts.h"
#include "module/host/u_ownbtn.h"
#include "module/host/w_base.h"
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

QWidget* ButtonRow(ViewBoard& board, rt::Window& window) {
  auto* row = new QWidget;
  row->setObjectName("buttons");
  auto* layout = new QHBoxLayout(row);
  std::vector<rt::CommandButton*> buttons = Visible<rt::CommandButton>(window);
  std::stable_sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x < b->x; });
  rt::Ref<rt::Window> target(window);
  for (rt::CommandButton* button : buttons) {
    auto* shown = new QPushButton(Text(ButtonCaption(*button)));
    shown->setObjectName(Text(button->name()));
    shown->setEnabled(button->enabled);
    if (auto* own = dynamic_cast<host::u_ownbtn*>(button)) shown->setToolTip(Text(own->ToolTip()));
    const std::string name = button->name();
    QObject::connect(shown, &QPushButton::clicked, row, [&board, target, name] {
      if (target.IsValid()) board.Act(name + ".clicked", [&] { rt::PersonClick(*target, name); });
    });
    layout->addWidget(shown);
  }
  layout->addStretch();
  return row;
}

// The window's own texts and edits, as a dialog shows them.
QWidget* EditRow(ViewBoard& board, rt::Window& window) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  rt::Ref<rt::Window> target(window);
  bool any = false;
  for (rt::Control* control : Visible<rt::Control>(window)) {
    if (auto* text = dynamic_cast<rt::StaticText*>(control)) {
      layout->addWidget(new QLabel(Text(text->text)));
    } else if (dynamic_cast<rt::SingleLineEdit*>(control) || dynamic_cast<rt::EditMask*>(control)) {
      auto* line = dynamic_cast<rt::SingleLineEdit*>(control);
      auto* mask = dynamic_cast<rt::EditMask*>(control);
      auto* edit = new QLineEdit(Text(line ? line->text : mask->text));
      edit->setObjectName(Text(control->name()));
      edit->setEnabled(control->enabled);
      const std::string name = control->name();
      QObject::connect(edit, &QLineEdit::editingFinished, row, [&board, target, name, edit] {
        if (board.redrawing() || !target.IsValid()) return;
        const std::string typed = edit->text().toStdString();
        board.Act(name + ".modified", [&] { rt::PersonSetText(*target, name, typed); });
      });
      layout->addWidget(edit);
    } else {
      continue;
    }
    any = true;
  }
  if (!any) {
    delete row;
    return nullptr;
  }
  layout->addStretch();
  return row;
}

// The outlook bar: the open group's items, the current one marked, and the
// items of the closed groups under their group's caption.
QWidget* Bar(ViewBoard& board, rt::Window& window, host::uo_outlookbar& bar) {
  auto* list = new QListWidget;
  list->setObjectName("dw_bar");
  list->setMaximumWidth(220);
  std::vector<std::string> clicks;  // what ClickBarItem takes for each entry, "" for a caption
  const std::vector<host::uo_outlookbar::Item>& items = bar.items();
  const std::string open_group = items.empty() ? "" : items.back().group;
  for (long row = 1; row <= bar.RowCount(); ++row) {
    auto* entry = new QListWidgetItem(Text(bar.DisplayText(row, "icontext")), list);
    const rt::Value id = bar.GetItemNumber(row, "iconid");
    if (!id.IsNull() && id.ToDecimal()->Truncated() == bar.ii_iconid) {
      QFont bold = entry->font();
      bold.setBold(true);
      entry->setFont(bold);
      entry->setSelected(true);
    }
    clicks.push_back(std::to_string(row));
  }
  std::string group = open_group;
  for (const host::uo_outlookbar::Item& item : items) {
    if (item.group == open_group) continue;
    if (item.group != group) {
      group = item.group;
      auto* caption = new QListWidgetItem("〔" + Text(group) + "〕", list);
      caption->setFlags(Qt::ItemIsEnabled);
      clicks.emplace_back();
    }
    new QListWidgetItem("    " + Text(item.caption), list);
    clicks.push_back(item.caption);
  }
  rt::Ref<rt::Window> target(window);
  QObject::connect(list, &QListWidget::itemClicked, list, [&board, target, list, clicks](QListWidgetItem* item) {
    const std::string click = clicks[static_cast<size_t>(list->row(item))];
    if (click.empty() || !target.IsValid()) return;
    board.Act("dw_bar.clicked", [&] { ClickBarItem(*target, click); });
  });
  return list;
}

}  // namespace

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
  QWidget* content = BuildContent();
  if (content_ != nullptr) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  layout()->addWidget(content_);
  // The field that is current in the form keeps the focus.
  for (DataWindowWidget* grid : content_->findChildren<DataWindowWidget*>()) {
    rt::Control* focus = window_->GetFocus().Peek();
    if (focus == nullptr || grid->objectName() != Text(focus->name())) continue;
    auto* dw = dynamic_cast<rt::DataWindowControl*>(focus);
    if (QWidget* editor = dw ? grid->FieldEditor(dw->GetColumnName()) : nullptr) editor->setFocus();
  }
}

void WindowView::PersonClose() {
  if (!window_.IsValid()) return;
  board_.Act(window_->ClassName() + ".close", [&] { CloseWindow(*window_); });
}

DataWindowWidget* WindowView::Grid(std::string_view name) const {
  if (content_ == nullptr) return nullptr;
  return content_->findChild<DataWindowWidget*>(Text(std::string(name)));
}

QWidget* WindowView::BuildContent() {
  rt::Window& window = *window_;
  const WindowParts parts = FindParts(window);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  if (parts.period.IsValid()) layout->addWidget(PeriodRow(board_, window, *parts.period));
  layout->addWidget(ButtonRow(board_, window));
  if (QWidget* edits = EditRow(board_, window)) layout->addWidget(edits);
  auto* body = new QHBoxLayout;
  if (parts.bar.IsValid()) body->addWidget(Bar(board_, window, *parts.bar));
  auto* grids = new QVBoxLayout;
  rt::Ref<rt::Window> target(window);
  for (rt::DataWindowControl* dw : Visible<rt::DataWindowControl>(window)) {
    if (dynamic_cast<host::uo_outlookbar*>(dw) != nullptr) continue;
    std::function<void(long)> open_row;
    if (parts.grid.Peek() == dw) {
      open_row = [target](long row) { if (target.IsValid()) OpenListRow(*target, std::to_string(row)); };
    } else {
      rt::Ref<rt::DataWindowControl> grid(*dw);
      open_row = [grid](long row) {
        if (grid.IsValid()) grid->PersonDoubleClick(row, grid->Describe("#1.name"));
      };
    }
    if (dw->RedrawOn()) {
      grids->addWidget(new DataWindowWidget(board_, *dw, std::move(open_row), content), 1);
    } else {
      grids->addWidget(new QWidget(content), 1);
    }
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

}  // namespace app::gui

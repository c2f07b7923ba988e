/*
 * Builds the tree in the constructor from the bar's items, and turns clicks and keys on it back
 * into clicks on the bar. AddItem stores two values on each entry, the bar's row it stands for and
 * its plain caption, and the click handlers choose their path by them. Enter and Space go through
 * the same Clicked as the mouse. Input is dropped while the board is redrawing or once the bar is
 * no longer valid.
 */
#include "app/gui/outlook_bar_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "app/gui/layout_style.h"
#include "app/gui/view_board.h"
#include "app/person_actions.h"

namespace app::gui {

namespace {

// What a click on an entry does: the bar's row it shows (0 for none), and
// the caption to click it by in a closed group ("" for a mere heading).
constexpr int kRowRole = Qt::UserRole;
constexpr int kCaptionRole = Qt::UserRole + 1;

// The widest the bar is drawn.
constexpr int kMostWidth = 220;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Tells whether a parent item leads to this group; such a group is drawn below that item instead
// of at the top level.
bool IsParentCaption(const std::vector<host::uo_outlookbar::Item>& items, const std::string& group) {
  return std::any_of(items.begin(), items.end(),
                     [&](const host::uo_outlookbar::Item& item) { return item.parent && item.caption == group; });
}

}  // namespace

OutlookBarView::OutlookBarView(ViewBoard& board, rt::Window& window, host::uo_outlookbar& bar, QWidget* parent)
    : QTreeWidget(parent), board_(board), window_(window), bar_(bar) {
  setObjectName("dw_bar");
  setMaximumWidth(kMostWidth);
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(14);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab goes on to the window's next control, not from item to item.
  setTabKeyNavigation(false);
  const std::vector<host::uo_outlookbar::Item>& items = bar.items();
  // The group of the last item in the list is taken as the open one. It must be set before
  // AddGroup runs, as AddItem compares each item's group with it.
  open_group_ = items.empty() ? "" : items.back().group;
  // Collects each group name once, in order of first appearance: items in groups A, B, A give A,
  // B.
  std::vector<std::string> groups;
  for (const host::uo_outlookbar::Item& item : items) {
    if (std::find(groups.begin(), groups.end(), item.group) == groups.end()) groups.push_back(item.group);
  }
  for (const std::string& group : groups) {
    if (IsParentCaption(items, group)) continue;  // drawn under its parent
    auto* heading = new QTreeWidgetItem(this, QStringList{Text(group)});
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    heading->setBackground(0, palette().button());
    // Enabled but not selectable. Neither role is set on a heading, so Clicked reads row 0 and an
    // empty caption and does nothing.
    heading->setFlags(Qt::ItemIsEnabled);
    AddGroup(heading, group);
  }
  expandAll();
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* entry) { Clicked(entry); });
}

QItemSelectionModel::SelectionFlags OutlookBarView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
  // The highlight stays on the item shown until another is chosen.
  if (event != nullptr) return QItemSelectionModel::NoUpdate;
  // No event means a call from code, such as setCurrentItem in AddItem, which must still be able
  // to move the highlight.
  return QTreeWidget::selectionCommand(index, event);
}

void OutlookBarView::keyPressEvent(QKeyEvent* event) {
  const bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl, Shift or
  // Alt held the key goes to the base class.
  if (choose && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentItem() != nullptr) {
    Clicked(currentItem());
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void OutlookBarView::AddGroup(QTreeWidgetItem* heading, const std::string& group) {
  for (const host::uo_outlookbar::Item& item : bar_->items()) {
    if (item.group != group) continue;
    QTreeWidgetItem* entry = AddItem(heading, item);
    // Recurses into the group named by the parent's caption. A parent whose caption equals its own
    // group is not entered, since the call would repeat itself without end.
    if (item.parent && item.caption != group) AddGroup(entry, item.caption);
  }
}

QTreeWidgetItem* OutlookBarView::AddItem(QTreeWidgetItem* heading, const host::uo_outlookbar::Item& item) {
  host::uo_outlookbar& bar = *bar_;
  auto* entry = new QTreeWidgetItem(heading, QStringList{Text(item.caption)});
  entry->setData(0, kCaptionRole, Text(item.caption));
  entry->setToolTip(0, Text(item.caption));
  // Rows count from 1, so 0 can stand for no row. Only items of the open group are looked up, and
  // the first row with the caption ends the loop; an item without a match keeps 0 and is clicked
  // by caption.
  long row = 0;
  if (item.group == open_group_) {
    for (long r = 1; r <= bar.RowCount() && row == 0; ++r) {
      if (bar.DisplayText(r, "icontext") == item.caption) row = r;
    }
  }
  entry->setData(0, kRowRole, static_cast<qlonglong>(row));
  if (row > 0) {
    if (auto colour = ColourOf(PropertyOn(bar, "icontext", "color", row))) entry->setForeground(0, *colour);
  }
  if (item.parent) {
    QFont bold = entry->font(0);
    bold.setBold(true);
    entry->setFont(0, bold);
  }
  // An item of the open group is marked only when it has a row. The arrow goes into the shown text
  // alone; kCaptionRole keeps the plain caption that Entry and Clicked read.
  if (item.id == bar.ii_iconid && (row > 0 || item.group != open_group_)) {
    QFont bold = entry->font(0);
    bold.setBold(true);
    entry->setFont(0, bold);
    entry->setText(0, Text(item.caption) + "  ◀");
    entry->setSelected(true);
    setCurrentItem(entry);
  }
  return entry;
}

QTreeWidgetItem* OutlookBarView::Entry(const QString& caption) const {
  // The iterator takes a non-const tree, hence the cast. If captions repeat, the first entry in
  // tree order is returned.
  for (QTreeWidgetItemIterator it(const_cast<OutlookBarView*>(this)); *it != nullptr; ++it) {
    if ((*it)->data(0, kCaptionRole).toString() == caption) return *it;
  }
  return nullptr;
}

void OutlookBarView::Clicked(QTreeWidgetItem* entry) {
  if (board_.redrawing() || !window_.IsValid() || !bar_.IsValid()) return;
  // Both values are read before the click is run, so the entry is not needed afterwards. An entry
  // with row 3 clicks that row directly; one with row 0 and a caption goes through ClickBarItem.
  const long row = entry->data(0, kRowRole).toLongLong();
  const std::string caption = entry->data(0, kCaptionRole).toString().toStdString();
  if (row > 0) {
    board_.Act("dw_bar.clicked", [&] { bar_->PersonClick(row, "icontext"); });
  } else if (!caption.empty()) {
    // ClickBarItem runs the click as its own turn.
    emit board_.ActionStarts();
    ClickBarItem(*window_, caption);
    board_.ScheduleRedraw();
  }
}

void OutlookBarView::contextMenuEvent(QContextMenuEvent* event) {
  QTreeWidgetItem* entry = itemAt(event->pos());
  if (entry == nullptr || board_.redrawing() || !bar_.IsValid()) return;
  const long row = entry->data(0, kRowRole).toLongLong();
  // Headings and items without a row ignore the right button.
  if (row < 1) return;
  const QPoint at = event->pos();
  board_.Act("dw_bar.rbuttondown", [&] { bar_->PersonRightClick(row, "icontext", at.x(), at.y()); });
}

}  // namespace app::gui

// The outlook bar (uo_outlookbar) drawn as a tree of its groups.
//
// Each group is a heading with its items under it, in the order the items
// were added; a parent item heads the group of its children, which is drawn
// under it. The open group's items are the bar's rows, in the colours the
// bar gives their captions; the current item (the bar's ii_iconid) is
// marked. A click on an item of the open group is the person's click on its
// row (the bar raises ue_itemclicked), a right click there raises
// ue_itemrightclicked; an item of a closed group, a parent item included,
// is clicked as a person who opens its group and clicks it there, as the
// terminal's bar command does. A group heading that is no item raises
// nothing. From the keyboard the arrows move among the entries and Enter or
// Space chooses the one reached, as its click does; the highlight stays on
// the item shown until another is chosen.
#pragma once

#include <QTreeWidget>
#include <string>

#include "module/host/uo_outlookbar.h"
#include "runtime/ref.h"
#include "runtime/window.h"

namespace app::gui {

class ViewBoard;

class OutlookBarView : public QTreeWidget {
 public:
  OutlookBarView(ViewBoard& board, rt::Window& window, host::uo_outlookbar& bar, QWidget* parent = nullptr);

  // The entry of the item with that caption, nullptr when none is drawn.
  QTreeWidgetItem* Entry(const QString& caption) const;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Adds the items of `group` under `heading`; parent items get their
  // children's group under them.
  void AddGroup(QTreeWidgetItem* heading, const std::string& group);
  QTreeWidgetItem* AddItem(QTreeWidgetItem* heading, const host::uo_outlookbar::Item& item);
  void Clicked(QTreeWidgetItem* entry);

  ViewBoard& board_;
  rt::Ref<rt::Window> window_;
  rt::Ref<host::uo_outlookbar> bar_;
  std::string open_group_;
};

}  // namespace app::gui

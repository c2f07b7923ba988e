// The keys of a list on the desktop, and of the host's pick list (w_select)
// above all, where the current row is the row picked.
//
// Up and Down (Page Up and Page Down by a page of rows) move a list's
// current row; in the pick list they pick the row they move to, from its
// list or from its search field 输入码. The search field narrows the list
// with each letter typed, the first row then current and picked; the list
// opens with its current row picked, so that Enter takes the row shown
// current.
#pragma once

#include <QLineEdit>

#include "module/host/w_select.h"
#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

class QKeyEvent;

namespace app::gui {

class ViewBoard;

// The pick list whose rows `dw` is, nullptr when it is another control.
host::w_select* PickListOf(rt::DataWindowControl& dw);

// How many rows the key moves the current row by (negative: up), 0 for a
// key that moves none; `page` is the rows a page shows.
int RowStepOf(const QKeyEvent& event, int page);

// Moves the current row of `dw` by `step` rows, within its rows, as one
// turn of the person's; in the pick list the row moved to is picked. False
// when the row stays (no rows, or at the end already).
bool MoveCurrentRow(ViewBoard& board, rt::DataWindowControl& dw, int step);

// Picks the pick list's current row when none is picked.
void PickCurrentRow(host::w_select& list);

// The pick list's search field 输入码: each letter typed narrows the list
// (and picks its first row); Up, Down, Page Up and Page Down move the
// list's current row.
class PickListSearch : public QLineEdit {
 public:
  PickListSearch(ViewBoard& board, host::w_select& list);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ViewBoard& board_;
  rt::Ref<host::w_select> list_;
};

}  // namespace app::gui

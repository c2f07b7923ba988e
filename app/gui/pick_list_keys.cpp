/*
 * Turns keys into row steps and carries them out as turns on the board, for a list control or from
 * a pick list's search field. RowStepOf gives the step, MoveCurrentRow limits it to the rows there
 * are, and a control that PickListOf recognises gets PickRow instead of SetRow.
 */
#include "app/gui/pick_list_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "app/gui/view_board.h"

namespace app::gui {

namespace {

// The rows a page key moves the search field's list by.
constexpr int kSearchPage = 10;

}  // namespace

host::w_select* PickListOf(rt::DataWindowControl& dw) {
  auto* list = dynamic_cast<host::w_select*>(dw.GetParent().Peek());
  // Being inside a w_select is not enough; the control must be its dw_1.
  return list != nullptr && list->dw_1.Peek() == &dw ? list : nullptr;
}

int RowStepOf(const QKeyEvent& event, int page) {
  if (event.modifiers() & ~Qt::KeypadModifier) return 0;
  switch (event.key()) {
    case Qt::Key_Up: return -1;
    case Qt::Key_Down: return 1;
    // At least one row, so that the key still moves when the page is given as 0.
    case Qt::Key_PageUp: return -std::max(page, 1);
    case Qt::Key_PageDown: return std::max(page, 1);
    default: return 0;
  }
}

bool MoveCurrentRow(ViewBoard& board, rt::DataWindowControl& dw, int step) {
  const long rows = dw.RowCount();
  if (rows < 1 || step == 0 || board.redrawing()) return false;
  // With 25 rows, row 20 and a step of 10 give 25. The check for no rows must come first, as clamp
  // needs a lower bound no greater than the upper.
  const long row = std::clamp(dw.GetRow() + step, 1L, rows);
  // At an end the row stays, but a pick list goes on when that row is current and not yet picked.
  if (row == dw.GetRow() && (PickListOf(dw) == nullptr || PickListOf(dw)->PickedRow() == row)) return false;
  rt::Ref<rt::DataWindowControl> target(dw);
  board.Act(dw.name() + ".rowfocuschanged", [&] {
    if (host::w_select* list = PickListOf(*target)) {
      list->PickRow(row);
    } else {
      target->SetRow(row);
    }
  });
  return true;
}

void PickCurrentRow(host::w_select& list) {
  const long row = list.dw_1->GetRow();
  if (list.PickedRow() == 0 && row >= 1) list.PickRow(row);
}

PickListSearch::PickListSearch(ViewBoard& board, host::w_select& list)
    : QLineEdit(QString::fromStdString(list.sle_srm->text)), board_(board), list_(list) {
  setObjectName(QString::fromStdString(list.sle_srm->name()));
  setEnabled(list.sle_srm->enabled);
  // textEdited comes from the person's editing, not from setText.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (board_.redrawing() || !list_.IsValid()) return;
    const std::string typed = text.toStdString();
    board_.Act(list_->sle_srm->name() + ".modified", [&] {
      list_->Search(typed);
      PickCurrentRow(*list_);
    });
  });
}

void PickListSearch::keyPressEvent(QKeyEvent* event) {
  const int step = RowStepOf(*event, kSearchPage);
  // A step key is used up here even when the row cannot move.
  if (step != 0 && list_.IsValid()) {
    MoveCurrentRow(board_, *list_->dw_1, step);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace app::gui

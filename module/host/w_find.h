// w_find: the host's find dialog on a grid.
//
// The grid's event yrb_finddlg opens it as a response window with
// OpenWithParm(w_find, grid). It looks for a text in one column of the
// grid: the column the grid's ii_column names among its shown columns when
// the dialog opens (1 the first), shown by its label in st_column. Finding
// goes down from the row after the current one and round from the first
// row, compares the text with what each cell shows (its display text), and
// makes the first row that holds it current; st_found tells which row it
// was. The text sought is compared as written, so that no typed text can
// become part of an expression.
//
// A person's actions: type the text into sle_find; cb_column for the next
// shown column; cb_ok (Enter) to find the next row; cb_cancel (Esc) to
// close. Nothing is answered.
#pragma once

#include <string>
#include <vector>

#include "module/host/u_ownbtn.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/datawindow_control.h"

namespace host {

class w_find : public w_dialog {
 public:
  w_find();

  rt::Ref<rt::StaticText> st_column;
  rt::Ref<rt::StaticText> st_found;
  rt::Ref<rt::SingleLineEdit> sle_find;
  rt::Ref<u_ownbtn> cb_column;

  // The grid searched; none when the dialog was opened without one.
  const rt::Ref<rt::DataWindowControl>& grid() const { return grid_; }
  // The number of the column searched, 0 when the grid shows none.
  int column() const { return shown_.empty() ? 0 : shown_[chosen_]; }

  // Makes the next shown column (after the last, the first) the one
  // searched.
  void NextColumn();
  // Makes the next row whose cell holds the text current. The row, or 0
  // when none holds it (a notice says so) or nothing is sought.
  long FindNext();

 private:
  // Shows the label of the column searched.
  void ShowColumn();

  rt::Ref<rt::DataWindowControl> grid_;
  std::vector<int> shown_;
  size_t chosen_ = 0;
};

}  // namespace host

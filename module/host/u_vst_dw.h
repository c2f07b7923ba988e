// u_vst_dw: the host's grid class, of every dw_1 and dw_zdy.
//
// A DataWindow control with the host's services:
//   constructor     re-initialises the services for the DataWindow object
//                   held; the rows stay (scripts trigger it by name after a
//                   DataObject change)
//   ue_init         the list initialisation after a retrieval (nothing of it
//                   is relied on)
//   ue_keydown(key, keyflags)  raised for a key pressed in the grid
//   ue_getgydm(as_srm, as_columntext, as_columnname, ai_updatesycs)
//                   declared for the module's code look-up; no host script
//   yrb_addrow      one new row at the end, made current
//   yrb_insertrow   the same (a blank row)
//   yrb_deleterow   the current row into the delete buffer
//   yrb_finddlg     the host's find dialog on the grid (w_find.h)
//   yrb_filterdlg   the host's filter dialog on the grid; its answer in
//                   message.stringparm (w_filter_dialog.h)
//   yrb_saveasascii the grid saved as a text file (uf_save_dw_as_text.h)
//   getfocus        the grid becomes its window's idw_active
// A database error of a retrieval or an update goes to the front end's
// database error report.
#pragma once

#include <cstdint>

#include "runtime/datawindow_control.h"
#include "runtime/transaction.h"

namespace host {

class u_vst_dw : public rt::DataWindowControl {
 public:
  u_vst_dw();

  // Binds the grid to a transaction, as SetTransObject. 1, or -1 when it is
  // not connected.
  int of_settransobject(rt::Transaction& transaction);

  // The lists' click on a row: makes `row` current and toggles its
  // selection, so that it becomes the only selected row or, selected
  // already, is deselected. True when the row is selected afterwards.
  bool ToggleRowSelection(long row);

  // Set to 1 by the Find command before yrb_finddlg.
  int16_t ii_column = 0;

 protected:
  // Raises ue_keydown(key, keyflags).
  void KeyPressed(rt::KeyCode key, uint32_t keyflags) override;
  // A lost connection is told as what it is, once (connection_watch.h);
  // any other error is shown as every grid shows it.
  void ReportDbError(const rt::DbErrorInfo& error) override;
};

}  // namespace host

// Change marking of the record grid dw_1: every edit turns the window's
// unsaved-changes state (cb_save.enabled) on, a keystroke also colours its
// column, and an edit of a report's department determination or signature
// withdraws the signature and the handling result; every retrieval turns
// the unsaved state off.
#include "module/form_editing/change_mark.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

// editchanged(row, dwo, data): a keystroke in a column, before the value is
// accepted.
rt::EventResult w_vomrak::OnGridEditChanged(const rt::EventArgs& args) {
  const std::string column = args.String(1);
  cb_save->enabled = true;
  MarkChanged(*dw_1, column);
  wf_clear(*dw_1, rt::Value(dw_1->DataObject()), rt::Value(column));
  return std::nullopt;
}

// itemchanged(row, dwo, data): an edited value about to be accepted; a value
// the grid refuses changes nothing.
rt::EventResult w_vomrak::OnGridItemChanged(const rt::EventArgs& args) {
  if (dw_1->AcceptText() == -1) return std::nullopt;
  cb_save->enabled = true;
  wf_clear(*dw_1, rt::Value(dw_1->DataObject()), rt::Value(args.String(1)));
  return std::nullopt;
}

// retrieveend(rowcount): whatever was retrieved, nothing of it is unsaved.
rt::EventResult w_vomrak::OnGridRetrieveEnd() {
  cb_save->enabled = false;
  return std::nullopt;
}

}  // namespace kestrova

// The Find and Exit commands, which lean on the host: Find opens the host's
// find dialog on the active grid, Exit closes the window through its
// closing question.
#include "module/main_window/w_vomrak.h"
#include "runtime/window.h"

namespace kestrova {

rt::EventResult w_vomrak::OnFindClicked() {
  dw_1->ii_column = 1;
  dw_1->SetFocus();
  if (idw_active.IsValid()) idw_active->TriggerEvent("yrb_finddlg");
  return std::nullopt;
}

rt::EventResult w_vomrak::OnExitClicked() {
  rt::Close(*this);
  return std::nullopt;
}

}  // namespace kestrova

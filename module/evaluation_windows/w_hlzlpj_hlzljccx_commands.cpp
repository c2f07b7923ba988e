// The inspection query's export, print and exit.
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/host/application.h"
#include "module/host/change_directory.h"
#include "module/host/uf_save_dw_as_excel.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace kestrova {

void w_hlzlpj_hlzljccx::OnExportClicked() {
  // A crosstab is saved as text by the active grid; any other list as a
  // spreadsheet. The save tells the person of its own outcome.
  if (dw_1->Describe("DataWindow.Processing") == "4") {
    dw_1->SetFocus();
    if (idw_active.IsValid()) idw_active->TriggerEvent("yrb_saveasascii");
  } else {
    host::uf_save_dw_as_excel(*dw_1);
  }
  host::ChangeDirectory(host::gnv_app().is_apppath);
}

void w_hlzlpj_hlzljccx::OnPrintClicked() {
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

void w_hlzlpj_hlzljccx::OnExitClicked() { rt::Close(*this); }

}  // namespace kestrova

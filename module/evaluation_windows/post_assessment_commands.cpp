// The post assessment's export, print and exit.
#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/host/application.h"
#include "module/host/change_directory.h"
#include "module/host/uf_save_dw_as_excel.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace kestrova {

// A crosstab is saved as text through the active grid, any other grid (the
// sheet is one) as a spreadsheet; either way the application's folder is
// the current directory afterwards.
void w_hlzlpj::OnExportClicked() {
  if (dw_1->Describe("DataWindow.Processing") == "4") {
    dw_1->SetFocus();
    if (idw_active.IsValid()) idw_active->TriggerEvent("yrb_saveasascii");
  } else {
    host::uf_save_dw_as_excel(*dw_1);
  }
  host::ChangeDirectory(host::gnv_app().is_apppath);
}

// The sheet prints as shown, unsaved deductions included.
void w_hlzlpj::OnPrintClicked() {
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

// Closes without a question; the opener finds "ESC".
void w_hlzlpj::OnExitClicked() { rt::CloseWithReturn(*this, rt::Value("ESC")); }

}  // namespace kestrova

// The post assessment's export, print and exit.
#include "module/evaluation_windows/w_hlzlpj.h"
#include "module/evaluation_windows/grid_export.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace kestrova {

void w_hlzlpj::OnExportClicked() { ExportGrid(*this, *dw_1); }

// The sheet prints as shown, unsaved deductions included.
void w_hlzlpj::OnPrintClicked() {
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

// Closes without a question; the opener finds "ESC".
void w_hlzlpj::OnExitClicked() { rt::CloseWithReturn(*this, rt::Value("ESC")); }

}  // namespace kestrova

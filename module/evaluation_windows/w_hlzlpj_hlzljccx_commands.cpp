// The inspection query's export, print and exit.
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/evaluation_windows/grid_export.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace kestrova {

void w_hlzlpj_hlzljccx::OnExportClicked() { ExportGrid(*this, *dw_1); }

void w_hlzlpj_hlzljccx::OnPrintClicked() {
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

void w_hlzlpj_hlzljccx::OnExitClicked() { rt::Close(*this); }

}  // namespace kestrova

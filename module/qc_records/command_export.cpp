// The Export command: the record grid as a spreadsheet file, once a
// top-level user has authorised it; the application's folder is the
// current directory again afterwards, whatever the export did to it.
#include "module/host/application.h"
#include "module/host/change_directory.h"
#include "module/host/uf_save_dw_as_excel.h"
#include "module/host/w_security.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

rt::EventResult w_vomrak::OnExportClicked() {
  if (!host::AskAuthorisation()) return 1;
  host::uf_save_dw_as_excel(*dw_1);
  host::ChangeDirectory(host::gnv_app().is_apppath);
  return std::nullopt;
}

}  // namespace kestrova

/*
 * Picks the export by the grid's Processing value, "4" being a crosstab, then resets the
 * directory.
 */
#include "module/evaluation_windows/grid_export.h"

#include "module/host/application.h"
#include "module/host/change_directory.h"
#include "module/host/uf_save_dw_as_excel.h"

namespace kestrova {

void ExportGrid(host::w_base& window, host::u_vst_dw& grid) {
  if (grid.Describe("DataWindow.Processing") == "4") {
    grid.SetFocus();
    // Without a valid active grid nothing is saved, yet the directory is still reset.
    if (window.idw_active.IsValid()) window.idw_active->TriggerEvent("yrb_saveasascii");
  } else {
    host::uf_save_dw_as_excel(grid);
  }
  host::ChangeDirectory(host::gnv_app().is_apppath);
}

}  // namespace kestrova

// The export of the post assessment and the inspection query: their grid as
// a file the person chooses.
#pragma once

#include "module/host/u_vst_dw.h"
#include "module/host/w_base.h"

namespace kestrova {

// Saves `grid` of `window`: a crosstab as text through the window's active
// grid (which the grid becomes by taking the focus), any other grid as a
// spreadsheet. The save tells the person of its own outcome. Either way the
// application's folder is the current directory afterwards, whatever the
// file chooser did to it.
void ExportGrid(host::w_base& window, host::u_vst_dw& grid);

}  // namespace kestrova

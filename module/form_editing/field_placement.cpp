/*
 * Turns described grid properties and the window's geometry into coordinates for a window opened
 * beside a form field. PlacementOf takes a snapshot first; PlaceX and PlaceY then calculate from
 * it alone, without asking the grid again. Its click height is whatever OnGridClicked last stored.
 */
#include "module/form_editing/field_placement.h"

#include <string>

#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

rt::Decimal GridZoom(const rt::DataWindowBase& grid) {
  rt::Value percent = rt::Dec(rt::Value(grid.Describe("datawindow.zoom")));
  return rt::Divide(percent, rt::Value(rt::Decimal(100))).AsDecimal();
}

int32_t HeaderHeight(const rt::DataWindowBase& grid) {
  return DescribedNumber(grid, "datawindow.header.height");
}

int32_t DescribedNumber(const rt::DataWindowBase& grid, const std::string& property) {
  return static_cast<int32_t>(rt::Integer(rt::Value(grid.Describe(property))).AsInt());
}

FieldPlacement PlacementOf(const w_vomrak& window) {
  const host::u_vst_dw& grid = *window.dw_1;
  FieldPlacement placement;
  placement.workspace_x = window.WorkSpaceX();
  placement.workspace_y = window.WorkSpaceY();
  placement.grid_x = grid.x;
  placement.grid_y = grid.y;
  placement.toolbar_height = host::gi_toolbarheight();
  placement.click_y = window.ii_y;
  placement.header_height = HeaderHeight(grid);
  placement.window_height = window.height;
  placement.zoom = GridZoom(grid);
  return placement;
}

int32_t PlaceX(const FieldPlacement& placement, int32_t field_x) {
  const rt::Decimal x = rt::Decimal(placement.workspace_x + placement.grid_x) +
                        rt::Decimal(field_x) * placement.zoom;
  // Rounding comes before the cut to an integer: 30 + 333 * 1.2 = 429.6 gives 430, not 429.
  return static_cast<int32_t>(x.Round(0).Truncated());
}

int32_t PlaceY(const FieldPlacement& placement, int32_t field_y, int32_t lift) {
  if (field_y > placement.window_height) return placement.click_y;
  // The header height is added back because OnGridClicked subtracted it from ii_y. With a sum of
  // 1200 and a window height of 1900, 1200 + 796 exceeds 1900, so a lift of 996 gives 204.
  const int32_t below = placement.workspace_y + placement.grid_y + placement.toolbar_height +
                        placement.click_y + placement.header_height;
  if (below + kBesideFieldRoom > placement.window_height) return below - lift;
  return below;
}

}  // namespace kestrova

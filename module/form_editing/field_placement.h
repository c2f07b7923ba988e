// Where a window opened beside a field of the record form appears.
//
// The pick list of a code look-up and the date window of a date button open
// next to the field they fill. Horizontally they line up with the field (or
// its button), scaled by the grid's zoom; vertically they follow the user's
// last click in the form (w_vomrak::ii_y), below it, or above it when the
// window would not fit below. A field that lies below the window's bottom
// edge has no usable position: the window then opens at the click height
// alone.
#pragma once

#include <cstdint>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/value.h"

namespace kestrova {

class w_vomrak;

// The room kept below a click for a window opened beside a field.
inline constexpr int32_t kBesideFieldRoom = 796;
// How far above the click a window goes when the room is missing: the date
// window by its own height, the pick list higher still.
inline constexpr int32_t kDateWindowLift = 796;
inline constexpr int32_t kPickListLift = 996;

// The geometry a placement reads, in the main window's units.
struct FieldPlacement {
  int32_t workspace_x = 0;
  int32_t workspace_y = 0;
  int32_t grid_x = 0;
  int32_t grid_y = 0;
  int32_t toolbar_height = 0;
  int32_t click_y = 0;        // ii_y: the last click, below the header band
  int32_t header_height = 0;  // the form's header band
  int32_t window_height = 0;
  rt::Decimal zoom = 1;       // the grid's zoom as a factor (120 % is 1.2)
};

// The zoom factor of a grid: its "datawindow.zoom" percentage divided by
// 100 (a text that is no number reads as 0).
rt::Decimal GridZoom(const rt::DataWindowBase& grid);
// The height of a grid's header band ("datawindow.header.height").
int32_t HeaderHeight(const rt::DataWindowBase& grid);

// The placement geometry of the main window and its grid dw_1 now.
FieldPlacement PlacementOf(const w_vomrak& window);

// The x of a window beside a field whose x in the form is `field_x`: the
// work space, the grid and the zoomed field offset, to the nearest unit.
int32_t PlaceX(const FieldPlacement& placement, int32_t field_x);
// The y of a window beside a field whose y in the form is `field_y`: the
// click height when the field lies below the window's height; else the
// click's position in the window, or `lift` above it when the room below
// is missing.
int32_t PlaceY(const FieldPlacement& placement, int32_t field_y, int32_t lift);

// The whole number a Describe answer stands for; 0 for "!" and "?".
int32_t DescribedNumber(const rt::DataWindowBase& grid, const std::string& property);

}  // namespace kestrova

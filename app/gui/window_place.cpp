/*
 * Turns a window's own x and y into a screen point, measured from the opener's drawn DataWindow
 * under that place, else from the opener's corner or the screen's.
 */
#include "app/gui/window_place.h"

#include "app/gui/datawindow_widget.h"
#include "app/gui/layout_style.h"
#include "app/gui/window_view.h"
#include "runtime/datawindow_control.h"

namespace app::gui {

namespace {

// The opener's visible DataWindow control that the place lies in.
rt::DataWindowControl* ControlAt(const rt::Window& opener, int32_t x, int32_t y) {
  for (const rt::Ref<rt::Control>& ref : opener.control()) {
    auto* dw = dynamic_cast<rt::DataWindowControl*>(ref.Peek());
    if (dw == nullptr || !dw->visible) continue;
    // The right and bottom edges are outside: with x 100 and width 500, 599 lies in the control
    // and 600 does not.
    if (x >= dw->x && x < dw->x + dw->width && y >= dw->y && y < dw->y + dw->height) return dw;
  }
  return nullptr;
}

}  // namespace

QPoint ScreenPlaceOf(const rt::Window& window, WindowView* opener) {
  if (opener == nullptr || opener->window() == nullptr) {
    return QPoint(PixelsAcross(window.x), PixelsDown(window.y));
  }
  if (rt::DataWindowControl* dw = ControlAt(*opener->window(), window.x, window.y)) {
    if (DataWindowWidget* drawn = opener->Grid(dw->name())) {
      // The view lays grids out its own way, so only the offset inside the control carries over:
      // 350 over a control at 100 gives 250 units.
      return drawn->mapToGlobal(QPoint(PixelsAcross(window.x - dw->x), PixelsDown(window.y - dw->y)));
    }
  }
  return opener->mapToGlobal(QPoint(PixelsAcross(window.x), PixelsDown(window.y)));
}

}  // namespace app::gui

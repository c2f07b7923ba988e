// Where on the screen a window opens that places itself: its x and y are in
// the units of the window that opened it.
#pragma once

#include <QPoint>

#include "runtime/window.h"

namespace app::gui {

class WindowView;

// The screen point of `window`'s own x and y, read in the units of
// `opener`, the view of the window that opened it: from the corner of the
// opener's DataWindow that the place lies in (a place given for a field lies
// in the field's DataWindow), else from the opener's corner; from the
// screen's corner when there is no opener.
QPoint ScreenPlaceOf(const rt::Window& window, WindowView* opener);

}  // namespace app::gui

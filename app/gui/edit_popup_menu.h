// The host's edit pop-up (m_edit_popup) shown as a desktop pop-up menu.
//
// The pop-up's items are its buttons (cut, copy, paste, select all); the
// menu shows them in their order with their enabled state, at the pointer
// when a person's right click pops it up (ViewBoard::pointer), else at the
// place the pop-up gives itself in the units of the window it pops up over. Choosing
// an item clicks its button, which raises the edit command on that window;
// Esc or a click beside the menu dismisses it, as its cancel button does.
#pragma once

#include <QWidget>

#include "runtime/window.h"

namespace app::gui {

class ViewBoard;
class WindowView;

// Whether `window` is the edit pop-up.
bool IsEditPopup(const rt::Window& window);

// Shows the pop-up `popup` as a menu over `opener` (nullptr: at the screen's
// corner) and returns once the person has chosen or dismissed it; the
// choice has then run on the pop-up.
void RunEditPopup(ViewBoard& board, rt::Window& popup, WindowView* opener);

}  // namespace app::gui

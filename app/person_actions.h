// What a person at the terminal does to a host window: each action is one
// turn of the runtime's event loop, as a click or a key would be. An action
// answers "" when it was made, else why it could not be made; what the
// window's scripts then say (message boxes, errors) reaches the front end.
#pragma once

#include <string>
#include <string_view>

#include "runtime/window.h"

namespace app {

// Clicks the outlook bar's item shown at row `item` (its number) or with
// that caption; an item of a closed group by its caption, as a person who
// opens the group and clicks the item there.
std::string ClickBarItem(rt::Window& window, std::string_view item);

// Clicks the command button with that number (as printed), caption (with or
// without its accelerator) or name, or the form's button of that name or
// text.
std::string ClickButton(rt::Window& window, std::string_view button);

// Opens the record of list row `row` in the grid, as a double click on the
// row does. While the grid has no double-click script of its own, the
// outlook bar's item click is raised with the row, the current item and the
// list's DataWindow object, which is what that script does.
std::string OpenListRow(rt::Window& window, std::string_view row);

// Types `text` into the window's edit field of that name (a one-line edit or
// an edit mask, as a dialog's search field), replacing what it held.
std::string TypeIntoEdit(rt::Window& window, std::string_view name, std::string_view text);

// Types the period's start and end into the period input.
std::string SetPeriod(rt::Window& window, std::string_view from, std::string_view to);

// Types `text` into the form's field named by its name or label, on row 1,
// and leaves the field, so that the value is taken or refused.
std::string TypeIntoField(rt::Window& window, std::string_view field, std::string_view text);

// Types `text` into the cell of list row `row` in the column named by its
// name or label, and leaves the cell, so that the value is taken or
// refused; the cell stays current.
std::string TypeIntoCell(rt::Window& window, std::string_view row, std::string_view field,
                         std::string_view text);

// Presses Enter in the grid's current cell, which starts the look-up of a
// code column.
std::string PressEnter(rt::Window& window);

// Closes the window as its close box does: its closequery may keep it open.
std::string CloseWindow(rt::Window& window);

}  // namespace app

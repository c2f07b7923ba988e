// The program's menu and its open windows, as a person at the terminal
// reaches them.
//
// The menu holds the module's windows that the host opens by their class
// name: the main window and the nursing quality inspection query. Opening
// an entry opens its window from the window registry (a window already
// open is brought forward); the session then works in it. Every window the
// menu opened stays open beside the others until it is closed, and the
// person switches between them by their number in the list of open
// windows.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "runtime/ref.h"
#include "runtime/window.h"

namespace app {

// An entry of the program's menu: its caption and the class name of the
// window it opens.
struct MenuEntry {
  std::string_view caption;
  std::string_view class_name;
};

// The menu's entries in their order, for every front end.
std::span<const MenuEntry> MenuEntries();

// Prints the menu's entries, numbered.
void PrintMenu(std::ostream& out);

// Opens the menu's entry with that number or caption into `opened`; "" when
// it opened, else why not.
std::string OpenMenuEntry(std::string_view entry, rt::Ref<rt::Window>& opened);

// Prints the open windows, numbered, with `current` marked.
void PrintOpenWindows(std::ostream& out, const rt::Window& current);

// Finds the open window with that number (as printed) or title into
// `found`; "" when found, else why not.
std::string FindOpenWindow(std::string_view window, rt::Ref<rt::Window>& found);

// The open window opened last into `found`; false when none is open.
bool FindLastOpenWindow(rt::Ref<rt::Window>& found);

}  // namespace app

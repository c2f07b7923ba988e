// The state of a host window as a person sees it at a terminal: its title,
// the period, the outlook bar's items with the current one marked, the
// command buttons a person can click, the record grid as a list or a form,
// and the status line.
#pragma once

#include <iosfwd>

#include "runtime/window.h"

namespace app {

// How many rows of a list are printed at a time.
inline constexpr long kListPage = 30;

// Prints the window; a list from row `list_first` on.
void PrintWindow(std::ostream& out, const rt::Window& window, long list_first);

}  // namespace app

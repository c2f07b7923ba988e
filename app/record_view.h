// The program's record view: one stored report's form row with the summary
// texts of its sub-record lists, printed for a person at a terminal.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace app {

// Opens the main window, puts the form of the report `jlxh` into its record
// grid, retrieves the report, loads its sub-record lists and prints every
// labelled field of the form. Answers 0, or 1 when no report has that
// number or its form cannot be shown (the reason is printed).
int ShowReport(int32_t jlxh, std::ostream& out);

}  // namespace app

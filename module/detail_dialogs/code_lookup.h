// What the code look-ups of the two detail dialogs share: the statements
// they hand to the host's pick list w_select, where the list appears, and
// the question itself.
//
// A statement for the pick list is one SELECT text, so every value placed
// in it is written as a string literal with each single quote doubled
// (SqlLiteral of the form's look-up): what a person types can only ever be
// searched for, never change the statement. Percent signs and underscores
// keep their LIKE meaning. The use count of a pick is the form's too
// (RaiseUseCount).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "module/host/struct_call.h"
#include "runtime/datawindow_control.h"
#include "runtime/value.h"
#include "runtime/window.h"

namespace kestrova {

// The codes of category `category` (gydmb.dmlb) whose input code begins with
// `typed`: srm, then dmmc.
std::string CodeListSql(std::string_view category, std::string_view typed);

// The same, narrowed to the codes whose parent value (gydmb.bz) is `parent`.
std::string DependentCodeListSql(std::string_view category, std::string_view typed,
                                 std::string_view parent);

// Appends the order of a code list to `sql` unless it already contains
// "ORDER BY": by use count, highest first, when `ai_updatesycs` is 1, else
// by order number and input code. A null statement stays null.
rt::Value WithCodeOrder(const rt::Value& sql, const rt::Value& ai_updatesycs);

// Whether the look-up counts the use of its pick: `ai_updatesycs` is 1.
bool CountsUse(const rt::Value& ai_updatesycs);

// A grid's state as a look-up reads it at its start.
struct LookupGrid {
  rt::Decimal zoom;         // "datawindow.zoom" / 100
  int32_t header_height;    // "datawindow.header.height"
  long row;                 // the current row, the row of every write
};
LookupGrid ReadLookupGrid(const rt::DataWindowControl& dw);

// The whole-number value of a Describe of `dw`: 0 for an answer that is no
// number ("!" for a missing object).
int32_t DescribeWhole(const rt::DataWindowBase& dw, std::string_view property);

// The horizontal place of a pick list beside an anchor of grid `dw` in
// `window`: work-space x + grid x + anchor x × zoom, rounded half away from
// zero.
int32_t PickListX(const rt::Window& window, const rt::DataWindowControl& dw, int32_t anchor_x,
                  const rt::Decimal& zoom);

// Opens w_select with `request` and waits until it has closed; answers the
// text the person picked, "" when nothing was picked.
rt::Value AskPickList(host::struct_call& request);

// Whether a text begins with a character outside ASCII (a Chinese code name
// rather than an input code); false for null and "".
bool BeginsOutsideAscii(const rt::Value& text);

// The text of a grid cell as a look-up searches for it: blanks at both ends
// removed, in upper case; null stays null.
rt::Value SearchText(const rt::DataWindowControl& dw, long row, const std::string& column);

}  // namespace kestrova

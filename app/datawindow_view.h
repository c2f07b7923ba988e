// A DataWindow as a person sees it at a terminal.
//
// A list (grid, tabular or crosstab) is printed as numbered rows under the
// header labels of its shown columns; a free form as one "label：value"
// line per shown field of its row. A field is a column or computed field of
// the detail band that is visible on the row; its label is the text of the
// object named after it with "_t" appended, and the field's own name where
// there is none; an item line of an evaluation form ("a011", "b029") is
// labelled by its item, its element and its caption, as the form shows them
// beside it ("环境 1.环境整洁 扣分"). Values are the texts the fields show
// (code tables and display formats applied). A list marks its current row
// with "▶" before the row's number and each selected row with "*" after it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/datawindow_base.h"

namespace app {

struct ShownField {
  std::string name;   // the object's name, lower case
  std::string label;  // the label's text without a trailing colon
  std::string label_object;  // the text object of the label, "" for none
  bool column;        // a column, else a computed field
  int32_t x;
  int32_t y;
};

// The names of the DataWindow's objects (columns, texts, buttons, computed
// fields, lines), lower case, in definition order.
std::vector<std::string> ObjectNames(const rt::DataWindowBase& dw);

// The buttons drawn in the DataWindow that are visible on `row`.
std::vector<std::string> ShownButtons(const rt::DataWindowBase& dw, long row);

// Whether the DataWindow holds a free form (one record) rather than a list.
bool IsFreeForm(const rt::DataWindowBase& dw);

// The fields shown on `row` (0: as designed, for a list without rows), in
// reading order: top to bottom and left to right in a form, left to right in
// a list.
std::vector<ShownField> ShownFields(const rt::DataWindowBase& dw, long row);

// The field of the form a person names by its name (any letter case) or its
// label; nullptr when none is shown.
const ShownField* FindField(const std::vector<ShownField>& fields, std::string_view name);

// Prints the list's header labels and `count` rows from `first` on, each
// with its row number, and how many rows there are.
void PrintList(std::ostream& out, const rt::DataWindowBase& dw, long first, long count);

// Prints each shown field of row 1 as "label：value". A field a person may
// not edit is marked "［只读］"; a field whose text or label colour differs
// from its design is marked with the colour it has now.
void PrintForm(std::ostream& out, const rt::DataWindowBase& dw);

}  // namespace app

// The save of one evaluation form: its header row and one item value row
// per stored item column, written on sqlca inside the caller's transaction.
//
// The five evaluation saves of the main window (the night-and-holiday
// evaluation, the medical-record inspection, the quality inspection and the
// two re-evaluation copies) share this one algorithm; each names its tables,
// its header columns and its refusal text in a FormStore.
//
// Row 1 of the form is the evaluation. Its `flag` 0 inserts the header row,
// any other value (null included) updates the row of its `jlxh`. A stored
// item column is one whose database name holds "db_" and whose tab order is
// above 0; its row is written by its kind (item_kind.h): an empty text or
// date (null, "", 1900-01-01 00:00:00) deletes the row, a number always
// keeps its row, null included. A quality inspection stores only the item
// groups its template has: a column of a group the template lacks loses its
// stored row whatever its tab order, so that no list counts a group the form
// no longer shows.
//
// Nothing is committed. On any database failure (header, template read,
// count, delete, update or insert) the transaction is rolled back and the
// host's database error window shows "数据保存不成功！" with the database's
// code and text; a deduction above 0 is rolled back and refused with the
// FormStore's text under "错误", the form pointing at the column, and so is
// a deduction that takes away more than the points the form or its template
// gives its group (item_points.h), with a text that names the group and its
// points. Both
// answer -1; a complete save answers 0.
#pragma once

#include <span>
#include <string_view>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/value.h"

namespace kestrova::evaluation {

// A header column read from row 1 and bound into the header statements.
struct HeaderColumn {
  std::string_view name;
  rt::Type type;  // Long, String or DateTime
};

struct FormStore {
  // The header INSERT, one host variable per header column in order.
  std::string_view header_insert;
  // The header UPDATE: every header column but the first (jlxh), then jlxh.
  std::string_view header_update;
  // The header columns in INSERT order; jlxh first.
  std::span<const HeaderColumn> header;
  // The item value table.
  std::string_view item_table;
  // Shown under "错误" for a deduction above 0; the end of the text for a
  // deduction beyond its group's points.
  std::string_view refusal;
  // The items are those of the template the form's mbjlxh names.
  bool by_template;
};

// Whether the form's `flag` asks for the header row to be inserted: exactly
// 0.
bool IsNewHeader(const rt::Value& flag);

// Saves row 1 of `form` as `store` says; 0 or -1 (see above).
int SaveForm(rt::DataWindowBase& form, const FormStore& store);

}  // namespace kestrova::evaluation

// The label by which a person knows a column of a form: what the required-
// value check names in its notice.
//
// A column's caption is the text object named after it with "_t" appended
// ("ksmc_t" "科室名称"), or with "_" alone for the captions of the forms'
// summary fields and person lists ("fsz_" "发 生 者", "zbhs_" "值班护士").
// The caption reads as it stands on the form: its lines joined, a closing
// colon left off.
//
// An item line of an evaluation form (a deduction or reason column, named
// section letter, two-digit row, last digit 1 or 9: "b021") carries only the
// caption of its kind ("扣分"); its label puts before it the section's item
// and the line's element, as the form shows them beside the entry: the item
// is the text object "t_xm_" + letter or, on a template form, the value of
// the column "pjxm_" + letter in the row; the element is the text object
// "t_ys_" + letter + row, where the form has one.
#pragma once

#include <string>

#include "runtime/datawindow/datawindow_base.h"

namespace host {

// Whether `column` is named as an item line of an evaluation form.
bool IsItemLine(const std::string& column);

// The label of `column` in `row` of `dw`; the column's name when the form
// gives it no caption.
std::string ColumnLabel(const rt::DataWindowBase& dw, long row, const std::string& column);

}  // namespace host

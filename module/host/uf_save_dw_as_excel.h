// uf_save_dw_as_excel: the host's export of a grid to a spreadsheet file.
//
// The person chooses the file through the front end's save-file dialog,
// which proposes the grid's caption (the text of its title "st_title", or
// the DataWindow object's name for a grid without one) and the day of the
// export: "护理缺陷上报查询_2026-12-31.xlsx", a character a file name cannot
// hold made "_". The grid is written as it is shown, unsaved edits
// included, as an .xlsx workbook with one sheet named after the DataWindow
// object: a first row with the label of every shown field, then one row
// per row of the primary buffer. A number that shows without a code table
// is written as a number and a date or date-time as a date in its column's
// display format (sheet_date_format.h), so that the spreadsheet can count
// and sort with them; any other field as its display text (its code table
// and display format). The shown fields are the columns and the computed
// fields among the rows (a list's printed mark "打印", a score) with a
// visible field, in reading order: left to right in a list, row of fields
// by row of fields in a free form. A field's label is the text of its
// "<field>_t" object, in a list else the heading at the field's own x, or
// else its name.
#pragma once

namespace rt {
class DataWindowBase;
}

namespace host {

// Exports `dw` (export_file.h says where it may go and how it is written).
// 1 when the file was written, the person told so in a notice
// ("已导出：<file>"); 0 when the person cancelled the
// choice of the file; -1 when the grid has no row or no shown column, or
// the file cannot be written: the person is told, and no file is chosen or
// left. The process's current directory is not changed.
int uf_save_dw_as_excel(rt::DataWindowBase& dw);

}  // namespace host

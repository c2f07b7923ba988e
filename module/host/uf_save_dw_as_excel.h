// uf_save_dw_as_excel: the host's export of a grid to a spreadsheet file.
//
// The person chooses the file through the front end's save-file dialog;
// the grid is written as it is shown, unsaved edits included, as an .xlsx
// workbook with one sheet named after the DataWindow object: a first row
// with the label of every shown column, then one row per row of the primary
// buffer with each column's display text (its code table and display
// format). A number that shows without a code table is written as a number,
// so that the spreadsheet can count with it. The shown columns are those
// with a visible field, in reading order: left to right in a list, row of
// fields by row of fields in a free form. A column's label is the text of
// its "<column>_t" object, or else its name.
#pragma once

namespace rt {
class DataWindowBase;
}

namespace host {

// Exports `dw`. 1 when the file was written, the person told so in a notice
// ("已导出：<file>"); 0 when the person cancelled the
// choice of the file; -1 when the grid has no row or no shown column, or
// the file cannot be written: the person is told, and no file is chosen or
// left. The process's current directory is not changed.
int uf_save_dw_as_excel(rt::DataWindowBase& dw);

}  // namespace host

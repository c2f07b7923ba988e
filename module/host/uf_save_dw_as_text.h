// uf_save_dw_as_text: the host's export of a grid to a text file, behind
// the grid event yrb_saveasascii of u_vst_dw.
//
// The person chooses the file through the front end's save-file dialog.
// The grid is written as it is shown: a first line with the label of every
// shown column, then one line per row of the primary buffer with each
// column's display text (its code table and display format), the fields
// separated by a tab and the lines ended by CR LF, in UTF-8. A tab or a line
// break inside a text is written as a blank, so that every row stays one
// line of as many fields as the heading. The shown columns are those with a
// visible field, left to right; a crosstab's built columns are among them.
// A column's label is the text of its "<column>_t" object, or else its name.
#pragma once

namespace rt {
class DataWindowBase;
}

namespace host {

// Exports `dw` as text (export_file.h says where it may go and how it is
// written). 1 when the file was written, the person told so in a notice
// ("已导出：<file>"); 0 when the person
// cancelled the choice of the file; -1 when the grid has no row or no shown
// column, or the file cannot be written: the person is told, and no file is
// left. The process's current directory is not changed.
int uf_save_dw_as_text(const rt::DataWindowBase& dw);

}  // namespace host

// w_select: the host's pick list.
//
// A look-up opens it as a response window with OpenWithParm(w_select,
// ss_call), a struct_call (struct_call.h). The window runs the request's
// SELECT on sqlca, reading only: a text that is not one plain SELECT is
// refused without running. It shows the rows in its grid dw_1, one column
// per SELECT item (c1, c2, ...), as many of them as `displayfields` gives
// widths (in characters), headed by the captions of `title` in order; the
// other columns stay hidden, and their values can still be answered. A null
// request statement shows no rows; a statement the database refuses shows
// no rows and is reported through the front end's database error report.
// The window places itself at the request's x and y.
//
// When one caption of the title is "输入码" (the input code), the search
// field sle_srm is shown: a typed text keeps the rows whose input code
// begins with it, letters matching in either case.
//
// The answer, left in the message object when the window closes however it
// closes: stringparm holds the text of column `returnfield` of the picked
// row (a null value as ""), doubleparm that text read as a number (0 when
// it is none, as for a name); with nothing picked, "" and 0. The window
// never picks by itself, not even a lone row.
//
// A person's actions: a click on a row picks it, a double click picks it and
// confirms; cb_ok confirms the picked row, cb_cancel (Esc) closes without an
// answer. The functions below do the same for a front end and for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "module/host/u_vst_dw.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/value.h"

namespace host {

class struct_call;

class w_select : public w_dialog {
 public:
  w_select();

  // The label of the search field and the search field itself; both hidden
  // when the list has no input-code column.
  rt::Ref<rt::StaticText> st_srm;
  rt::Ref<rt::SingleLineEdit> sle_srm;
  // The rows offered (external rows, no update).
  rt::Ref<u_vst_dw> dw_1;

  // ---- A person's actions -----------------------------------------------------

  // Types `text` into the search field and shows the rows it keeps; the pick
  // is dropped. 1, or -1 when the list has no input-code column.
  int Search(std::string_view text);
  // Picks shown row `row` (from 1). 1, or -1 when there is no such row.
  int PickRow(long row);
  // Closes with the picked row's answer. 1, or -1 when no row is picked
  // (the window stays open).
  int Confirm();
  // Closes without an answer.
  void Cancel();

  // ---- What a front end shows -------------------------------------------------

  // The picked row of dw_1, 0 when none.
  long PickedRow() const;
  // How many rows the statement gave, before any search.
  long StatementRowCount() const { return static_cast<long>(rows_.size()); }
  // The column numbers of the input code (0 when none) and of the answer.
  int InputCodeColumn() const { return input_code_column_; }
  int ReturnColumn() const { return return_column_; }

 private:
  // Reads the request, runs its statement and lays out the grid.
  void ReadRequest(const struct_call& request);
  // Sizes the window for the shown columns' widths (in characters) and
  // gives the grid its definition of `columns` columns.
  void LayOut(const std::vector<int>& widths, const std::vector<std::string>& captions,
              size_t columns);
  // Runs the statement on sqlca into rows_ and answers its number of
  // columns; -1 (reported) when it is refused.
  int RunStatement(const std::string& sql);
  // Shows the rows whose input code begins with the search text.
  void ShowRows();

  std::vector<std::vector<rt::Value>> rows_;  // every row the statement gave, as texts
  int input_code_column_ = 0;
  int return_column_ = 0;
  rt::Value answer_ = rt::Value("");
};

}  // namespace host

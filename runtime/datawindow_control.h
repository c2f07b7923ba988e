// The DataWindow control: the DataWindow engine as a control of a window.
//
// It is a Control (name, position, focus, events) and a DataWindowBase (the
// definition, rows, Describe, Modify, Retrieve, Update, current row and
// column, selection). What it adds is the edit field and the events:
//
//   clicked(xpos, ypos, row, dwo)        1 keeps the focus where it is
//   doubleclicked(xpos, ypos, row, dwo)
//   rbuttondown(xpos, ypos, row, dwo)
//   buttonclicked(row, actionreturncode, dwo)
//   editchanged(row, dwo, data)          every change of the edit's text
//   itemchanged(row, dwo, data)          0 takes the new value, 1 refuses it,
//                                        2 drops it and lets the focus move
//   itemerror(row, dwo, data)            the text is no value of the column
//   retrievestart()                      1 cancels the retrieval
//   retrieveend(rowcount)
//   rowfocuschanged(currentrow)
//   dberror(sqldbcode, sqlerrtext, sqlsyntax, buffer, row)
//                                        1 keeps the error quiet
//
// `dwo`, the object under the pointer, is passed as the object's name (a
// column, a text, a button), "datawindow" off every object; `row` is 0 off
// the rows. Values stored by script (SetItem, Object.Data, Retrieve) raise
// no edit events.
//
// The Person* functions are what a person's mouse and keys do to the
// control; front ends call them through the dispatcher. Scripts never call
// them: a script triggers events itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/control.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/value.h"

namespace rt {

// Key codes of the keys the scripts test.
enum class KeyCode : int32_t { Enter = 13, Escape = 27, Tab = 9 };

class DataWindowControl : public Control, public DataWindowBase {
 public:
  DataWindowControl();
  ~DataWindowControl() override;

  // ---- Drawing ----------------------------------------------------------------

  // Switches drawing off or on; switching it on repaints once. 1.
  int SetRedraw(bool on);
  bool RedrawOn() const { return redraw_; }
  // How often the control has been repainted since it was created.
  int RepaintCount() const { return repaints_; }

  // ---- The edit field -----------------------------------------------------------

  // The edit's text in the current cell: the text typed and not yet
  // accepted, or else the current item as text ("" when there is no current
  // cell or the item is null).
  std::string GetText() const;
  // Puts a text into the edit of the current cell, as if typed, without
  // editchanged. 1, or -1 when there is no current cell.
  int SetText(std::string_view text);
  // Whether a typed text waits to be accepted.
  bool EditPending() const { return edit_.pending; }

  // The text selected in the edit ("" when none).
  std::string SelectedText() const;
  // Selects `length` characters of the edit from `start` (1-based); a
  // negative length, or one beyond the text, selects to the end of the text.
  // Answers the number of characters selected, -1 when there is no current
  // cell.
  int SelectText(int32_t start, int32_t length);
  // Copy puts the selected text on the clipboard; Cut also takes it out of
  // the edit; Paste puts the clipboard in place of the selection. Each
  // answers the number of characters moved, -1 when there is no current
  // cell.
  int Copy();
  int Cut();
  int Paste();

  // ---- A person's actions -------------------------------------------------------

  // A click at pixel `xpos`, `ypos` on `object` of `row` (0: off the rows;
  // "datawindow": on no object): focus to the control, clicked, and when
  // that answers 0 the clicked row (and column) becomes current, the pending
  // edit accepted first; a click on a button then raises buttonclicked.
  void PersonClick(long row, std::string_view object, int32_t xpos = 0, int32_t ypos = 0);
  // A double click: the click, then doubleclicked.
  void PersonDoubleClick(long row, std::string_view object, int32_t xpos = 0, int32_t ypos = 0);
  // The right button pressed: rbuttondown.
  void PersonRightClick(long row, std::string_view object, int32_t xpos = 0, int32_t ypos = 0);
  // Typing: the edit's text becomes `text` and editchanged runs. Answers 1,
  // or -1 (nothing happens) when the current cell may not be edited or
  // `text` is no text to store (utf8::FindTextFault).
  int PersonType(std::string_view text);
  // A key pressed in the control (Enter while a cell is edited included).
  // The control does nothing of its own; a host grid class reacts through
  // KeyPressed.
  void PersonKey(KeyCode key, uint32_t keyflags = 0);

  // ---- Properties -------------------------------------------------------------

  std::string title;
  bool titlebar = false;
  bool hscrollbar = false;
  bool vscrollbar = true;
  bool border = true;

 protected:
  // A key pressed in the control; the host grid class raises its key event.
  virtual void KeyPressed(KeyCode key, uint32_t keyflags) {}

  // Engine hooks (datawindow_base.h): the events above.
  int AcceptPendingEdit() override;
  long OnRetrieveStart() override;
  void OnRetrieveEnd(long rows) override;
  long OnDbError(const DbErrorInfo& error) override;
  // Through the front end's database error report.
  void ReportDbError(const DbErrorInfo& error) override;
  void OnRowFocusChanged(long row) override;
  void OnRowsChanged() override;

 private:
  struct Edit {
    bool pending = false;
    long row = 0;
    int column = 0;
    std::string text;
    int32_t select_start = 1;  // 1-based, in characters
    int32_t select_length = 0;
  };
  // Starts (or keeps) the edit of the current cell; false when none.
  bool EnsureEdit();
  // Replaces the selection with `text`; the edit is then pending.
  void ReplaceSelection(std::string_view text);
  // Makes `row` (and `object`, when it is a column) current after a click;
  // accepts the edit first.
  void MoveToCell(long row, std::string_view object);
  // The name of column `number` as defined.
  std::string ColumnNameOf(int number) const;
  // Raises itemerror for the pending edit; reports the refusal unless the
  // script keeps it quiet.
  void RaiseItemError(long row, int column, const std::string& text);

  Edit edit_;
  bool in_itemchanged_ = false;  // AcceptText inside itemchanged
  bool stored_in_itemchanged_ = false;
  bool redraw_ = true;
  int repaints_ = 0;
};

}  // namespace rt

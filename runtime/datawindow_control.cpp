/*
 * Keeps one edit text, edit_, beside the engine's rows and turns a person's actions and the
 * engine's hooks into script events. Typing, pasting and SetText mark the edit pending;
 * AcceptPendingEdit offers the text to itemchanged and then stores it, and a click cannot leave
 * the cell while that is refused. The edit remembers its own row and column, because the current
 * cell can move on without it. Selections count characters from 1, and CharacterStarts translates
 * them to byte offsets.
 */
#include "runtime/datawindow_control.h"

#include <algorithm>
#include <vector>

#include "runtime/environment.h"
#include "runtime/frontend.h"
#include "runtime/utf8.h"

namespace rt {

namespace {

// Byte offsets of the characters of a UTF-8 text, with the text's length
// last: character i (0-based) spans [starts[i], starts[i + 1]).
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  // The extra last entry lets a position just past the text be looked up, as an empty selection at
  // the end needs; it is also why CharacterCount subtracts one.
  starts.push_back(text.size());
  return starts;
}

int32_t CharacterCount(const std::string& text) {
  return static_cast<int32_t>(CharacterStarts(text).size()) - 1;
}

// Characters [start, start + length) of the text, 1-based start.
std::string Characters(const std::string& text, int32_t start, int32_t length) {
  std::vector<size_t> starts = CharacterStarts(text);
  size_t first = starts[static_cast<size_t>(start - 1)];
  size_t last = starts[static_cast<size_t>(start - 1 + length)];
  return text.substr(first, last - first);
}

EventArgs MouseArgs(int32_t xpos, int32_t ypos, long row, std::string_view object) {
  return EventArgs{Value::Integer(xpos), Value::Integer(ypos), Value::Long(row),
                   Value(std::string(object))};
}

}  // namespace

DataWindowControl::DataWindowControl() { SetClassName("datawindow"); }

DataWindowControl::~DataWindowControl() = default;

int DataWindowControl::SetRedraw(bool on) {
  redraw_ = on;
  // Switching on counts a repaint even when drawing was on already.
  if (on) ++repaints_;
  return 1;
}

std::string DataWindowControl::GetText() const {
  long row = GetRow();
  int column = GetColumn();
  if (row < 1 || column < 1) return "";
  // The typed text counts only for the cell it was typed in; for another cell the stored item is
  // read.
  if (edit_.pending && edit_.row == row && edit_.column == column) return edit_.text;
  Value item = GetItemString(row, column);
  return item.IsNull() ? "" : item.AsString();
}

int DataWindowControl::SetText(std::string_view text) {
  if (GetRow() < 1 || GetColumn() < 1) return -1;
  edit_ = Edit{true, GetRow(), GetColumn(), std::string(text), 1, 0};
  // The caret goes behind the last character: "abc" gives select_start 4 with nothing selected.
  edit_.select_start = CharacterCount(edit_.text) + 1;
  return 1;
}

bool DataWindowControl::EnsureEdit() {
  long row = GetRow();
  int column = GetColumn();
  if (row < 1 || column < 1) return false;
  // An edit already on this cell is kept, pending or not, so its text and selection survive
  // repeated calls.
  if (edit_.row == row && edit_.column == column) return true;
  if (edit_.pending) {
    // A typed text of another cell is accepted before this cell's edit
    // starts, as leaving a cell accepts it.
    if (AcceptText() != 1) return false;
  }
  edit_ = Edit{false, row, column, GetText(), 1, 0};
  return true;
}

std::string DataWindowControl::SelectedText() const {
  if (edit_.row != GetRow() || edit_.column != GetColumn() || edit_.select_length == 0) return "";
  return Characters(edit_.text, edit_.select_start, edit_.select_length);
}

int DataWindowControl::SelectText(int32_t start, int32_t length) {
  if (!EnsureEdit()) return -1;
  int32_t count = CharacterCount(edit_.text);
  start = std::clamp(start, 1, count + 1);
  // For "abcde" and start 3, rest is 5 + 1 - 3 = 3, so a length of -1 or 9 selects 3 characters;
  // start 6 leaves rest 0.
  int32_t rest = count + 1 - start;
  edit_.select_start = start;
  edit_.select_length = (length < 0 || length > rest) ? rest : length;
  return edit_.select_length;
}

int DataWindowControl::Copy() {
  if (!EnsureEdit()) return -1;
  std::string selected = SelectedText();
  Env().clipboard() = selected;
  return CharacterCount(selected);
}

int DataWindowControl::Cut() {
  int copied = Copy();
  // With nothing selected, or no current cell, the edit is left alone and no editchanged runs.
  if (copied > 0) ReplaceSelection("");
  return copied;
}

int DataWindowControl::Paste() {
  if (!EnsureEdit()) return -1;
  std::string pasted = Env().clipboard();
  ReplaceSelection(pasted);
  return CharacterCount(pasted);
}

// Callers run EnsureEdit first, so the selection lies within the text. With "abcd", start 2 and
// length 2, putting in "X" replaces bytes 1 to 3, giving "aXd" and the caret at 3.
void DataWindowControl::ReplaceSelection(std::string_view text) {
  std::vector<size_t> starts = CharacterStarts(edit_.text);
  size_t first = starts[static_cast<size_t>(edit_.select_start - 1)];
  size_t last = starts[static_cast<size_t>(edit_.select_start - 1 + edit_.select_length)];
  edit_.text.replace(first, last - first, text);
  edit_.pending = true;
  edit_.select_start += CharacterCount(std::string(text));
  edit_.select_length = 0;
  TriggerEvent("editchanged",
               {Value::Long(edit_.row), Value(ColumnNameOf(edit_.column)), Value(edit_.text)});
}

std::string DataWindowControl::ColumnNameOf(int number) const {
  return Describe("#" + std::to_string(number) + ".name");
}

// Answers 1 when the edit no longer stands in the way and -1 when the typed text was refused and
// stays pending. The cell and text are copied first, because event scripts run below and may reset
// edit_, for instance through OnRowsChanged.
int DataWindowControl::AcceptPendingEdit() {
  if (!edit_.pending) return 1;
  long row = edit_.row;
  int column = edit_.column;
  std::string text = edit_.text;
  if (in_itemchanged_) {
    // AcceptText inside itemchanged stores the value without a second
    // itemchanged for the same edit.
    if (stored_in_itemchanged_) return 1;
    if (SetItemFromText(row, column, text) != 1) {
      RaiseItemError(row, column, text);
      return -1;
    }
    stored_in_itemchanged_ = true;
    return 1;
  }
  if (row > RowCount() || column > ColumnCount()) {
    edit_ = Edit{};  // the cell is gone with its row
    return 1;
  }
  // While this is set, an AcceptText called by the itemchanged script takes the branch above,
  // which keeps the event from raising itself again.
  in_itemchanged_ = true;
  stored_in_itemchanged_ = false;
  int32_t result = 0;
  try {
    result = TriggerEvent("itemchanged", {Value::Long(row), Value(ColumnNameOf(column)), Value(text)});
  } catch (...) {
    // The flag has to be cleared on a throw too, or later edits would be stored without
    // itemchanged.
    in_itemchanged_ = false;
    throw;
  }
  in_itemchanged_ = false;
  if (result == 1) return -1;  // refused: the typed text stays in the edit
  // A 2 skips storing, which drops the typed text. If the script has already stored it through
  // AcceptText, it is not stored a second time.
  if (result != 2 && !stored_in_itemchanged_ && SetItemFromText(row, column, text) != 1) {
    RaiseItemError(row, column, text);
    return -1;
  }
  // The edit stops being pending before GetText runs, so GetText reads the item from the row, as
  // stored or as the script set it, and not the typed text.
  edit_ = Edit{false, row, column, "", 1, 0};
  edit_.text = GetText();
  return 1;
}

void DataWindowControl::RaiseItemError(long row, int column, const std::string& text) {
  // Any nonzero answer from the script suppresses the message box.
  if (TriggerEvent("itemerror", {Value::Long(row), Value(ColumnNameOf(column)), Value(text)}) != 0) {
    return;
  }
  Env().frontend().MessageBox(
      MessageBoxRequest{"提示", "“" + text + "”不是该栏目的有效值！", Icon::Exclamation, Buttons::Ok, 1});
}

long DataWindowControl::OnRetrieveStart() { return TriggerEvent("retrievestart"); }

void DataWindowControl::OnRetrieveEnd(long rows) {
  TriggerEvent("retrieveend", {Value::Long(rows)});
}

long DataWindowControl::OnDbError(const DbErrorInfo& error) {
  return TriggerEvent("dberror", {Value::Long(error.code), Value(error.text), Value(error.sql),
                                  Value::Integer(static_cast<int>(error.buffer)),
                                  Value::Long(error.row)});
}

void DataWindowControl::ReportDbError(const DbErrorInfo& error) {
  Environment* env = Environment::Current();
  // Without a current environment there is no front end to report to, so the base class handles
  // the error.
  if (env == nullptr) {
    DataWindowBase::ReportDbError(error);
    return;
  }
  env->frontend().ReportDatabaseError(
      DatabaseErrorReport{static_cast<int>(error.code), error.text, error.sql, name()});
}

void DataWindowControl::OnRowFocusChanged(long row) {
  TriggerEvent("rowfocuschanged", {Value::Long(row)});
}

void DataWindowControl::OnRowsChanged() {
  // Rows retrieved, inserted, deleted or sorted: a typed text no longer
  // belongs to a known cell.
  edit_ = Edit{};
}

void DataWindowControl::PersonClick(long row, std::string_view object, int32_t xpos, int32_t ypos) {
  SetFocus();
  if (TriggerEvent("clicked", MouseArgs(xpos, ypos, row, object)) == 0) MoveToCell(row, object);
  // Checked outside the test of clicked's answer: a script that answers 1 keeps the focus in place
  // but still gets buttonclicked.
  if (Describe(std::string(object) + ".type") == "button") {
    TriggerEvent("buttonclicked", {Value::Long(row), Value::Long(0), Value(std::string(object))});
  }
}

void DataWindowControl::PersonDoubleClick(long row, std::string_view object, int32_t xpos,
                                          int32_t ypos) {
  PersonClick(row, object, xpos, ypos);
  TriggerEvent("doubleclicked", MouseArgs(xpos, ypos, row, object));
}

void DataWindowControl::PersonRightClick(long row, std::string_view object, int32_t xpos,
                                         int32_t ypos) {
  TriggerEvent("rbuttondown", MouseArgs(xpos, ypos, row, object));
}

void DataWindowControl::MoveToCell(long row, std::string_view object) {
  if (row < 1 || row > RowCount()) return;
  int column = ColumnNumber(object);
  // Clicking the current cell again, or a non-column object in the current row, is no move and
  // leaves a pending text unaccepted.
  bool moves = row != GetRow() || (column > 0 && column != GetColumn());
  // The text is accepted while its cell is still current; a refusal leaves row and column
  // unchanged.
  if (moves && AcceptText() != 1) return;
  SetRow(row);
  if (column > 0) SetColumn(column);
}

int DataWindowControl::PersonType(std::string_view text) {
  long row = GetRow();
  int column = GetColumn();
  // Unlike SetText, typing also requires the cell to be editable.
  if (row < 1 || column < 1 || !IsEditable(row, column)) return -1;
  if (utf8::FindTextFault(text) != utf8::TextFault::kNone) return -1;  // the front end tells why
  if (edit_.pending && (edit_.row != row || edit_.column != column) && AcceptText() != 1) return -1;
  // The given text replaces the whole edit, not just the selection, and the caret goes to its end.
  edit_ = Edit{true, row, column, std::string(text), 1, 0};
  edit_.select_start = CharacterCount(edit_.text) + 1;
  TriggerEvent("editchanged", {Value::Long(row), Value(ColumnNameOf(column)), Value(edit_.text)});
  return 1;
}

void DataWindowControl::PersonKey(KeyCode key, uint32_t keyflags) { KeyPressed(key, keyflags); }

}  // namespace rt

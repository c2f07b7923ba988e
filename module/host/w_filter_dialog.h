// w_filter_dialog: the host's filter dialog on a grid.
//
// The grid's event yrb_filterdlg opens it as a response window with
// OpenWithParm(w_filter_dialog, grid). It offers the grid's shown columns
// that stand for a column of a database table, in up to three lines of
// "column, operator, value", all joined by AND (并且) or all by OR (或者),
// and shows the caption it will answer. OK answers "condition^caption" in
// message.stringparm; Cancel, Esc and a dialog closed any other way answer
// "", the cancel.
//
// The condition is made only of the columns' database names, the
// operators and literals: a text value becomes a quoted text with its
// quotes doubled, a number value must read as a number and a date value,
// read whole, as a date ("yyyy-mm-dd", or with "hh:mm" or "hh:mm:ss" after
// a blank), read by TO_DATE. So nothing a person types becomes part of the
// condition other than as a value.
//
// A person's actions: cb_column1..3 for the next column of a line (after
// the last none, which leaves the line unused); cb_operator1..3 for the
// next operator; type into sle_value1..3; cb_join to switch between AND
// and OR; cb_ok (Enter) to answer; cb_cancel (Esc) to cancel. A front end
// that offers a line's columns and operators as lists to choose from sets
// the chosen one directly (SetColumn, SetOperator), which gives the same
// line as cycling to it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "module/host/u_ownbtn.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/datawindow_control.h"

namespace host {

class w_filter_dialog : public w_dialog {
 public:
  static constexpr int kLines = 3;
  // What a line without a column shows in place of its column's label.
  static constexpr char kUnused[] = "（不用）";

  // A column the dialog offers.
  struct Column {
    enum class Kind { Text, Number, Date };
    std::string dbname;  // "table.column"
    std::string label;   // the header text, else the column's name
    Kind kind = Kind::Text;
    bool with_time = false;  // a date column that holds a time of day too
  };

  w_filter_dialog();

  // One line of the dialog: its column's label, the buttons that choose
  // its column and its operator, and its value.
  struct LineControls {
    rt::Ref<rt::StaticText> st_column;
    rt::Ref<u_ownbtn> cb_column;
    rt::Ref<u_ownbtn> cb_operator;
    rt::Ref<rt::SingleLineEdit> sle_value;
  };
  std::array<LineControls, kLines> lines;
  rt::Ref<u_ownbtn> cb_join;
  rt::Ref<rt::StaticText> st_caption;

  // The columns offered, in the grid's order.
  const std::vector<Column>& columns() const { return columns_; }

  // Makes line `line` (0-based) use the next column; after the last, none.
  void NextColumn(int line);
  // Makes line `line` use the next operator.
  void NextOperator(int line);
  // Switches between joining by AND and by OR.
  void SwitchJoin();
  // Makes line `line` use column `column` (an index into columns(), -1 for
  // none); false, the line unchanged, when there is no such line or column.
  bool SetColumn(int line, int column);
  // Makes line `line` use operator `op` (an index into Operators()); false,
  // the line unchanged, when there is no such line or operator.
  bool SetOperator(int line, size_t op);
  // The column of line `line` (an index into columns(), -1 for none) and
  // its operator (an index into Operators()).
  int ColumnOf(int line) const { return state_[line].column; }
  size_t OperatorOf(int line) const { return state_[line].op; }
  // The operators as the operator buttons and the caption show them, in
  // the order the buttons go through them.
  static std::vector<std::string> Operators();

  // The answer "condition^caption" of the lines as they stand, or nullopt
  // with the reason in `problem` when a line cannot be made a condition.
  std::optional<std::string> Answer(std::string* problem) const;
  // The caption the lines give as they stand, shown in st_caption.
  std::string Caption() const;

 private:
  struct LineState {
    int column = -1;  // index into columns_, -1: the line is not used
    size_t op = 0;    // index into the operators
  };

  void CreateLine(int line, int32_t y);
  void ShowLine(int line);
  void ShowCaption();
  // The condition of one used line, or nullopt with the reason.
  std::optional<std::string> LineCondition(int line, std::string* problem) const;

  std::vector<Column> columns_;
  std::array<LineState, kLines> state_;
  bool join_or_ = false;
};

}  // namespace host

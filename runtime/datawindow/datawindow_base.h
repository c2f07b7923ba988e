// The DataWindow engine, shared by the DataWindow control and the datastore.
//
// A DataWindowBase holds a copy of one DataWindow object's definition (see
// definition.h; assigned by name through DataObject), the rows retrieved
// from the database or added by script in its three buffers (see buffer.h),
// and the transaction it reads and writes through. Its member functions are
// the platform's DataWindow functions under their own names: Retrieve,
// Update, InsertRow, GetItemString, SetItem, Describe, Modify, Find, ...
//
// Rows are numbered from 1, columns by their number in the definition (1 is
// the first) or by name; names of columns and objects match without regard
// to letter case.
//
// What a control adds on top (the edit field, events, drawing) comes in
// through the virtual hooks at the end of the class: the engine calls them
// at the moments the platform raises the matching events, and does nothing
// there itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/datawindow/buffer.h"
#include "runtime/datawindow/definition.h"
#include "runtime/datawindow/text_util.h"
#include "runtime/print/pagination.h"
#include "runtime/value.h"

namespace rt {

class Transaction;

// A column named by its number (1-based) or its name in any letter case.
// Number 0 stands for the row itself where a function takes it
// (GetItemStatus, SetItemStatus).
class ColumnRef {
 public:
  ColumnRef(int number) : number_(number) {}                              // NOLINT
  ColumnRef(std::string_view name) : by_name_(true), name_(name) {}       // NOLINT
  ColumnRef(const char* name) : by_name_(true), name_(name) {}            // NOLINT
  ColumnRef(const std::string& name) : by_name_(true), name_(name) {}     // NOLINT

  bool by_name() const { return by_name_; }
  int number() const { return number_; }
  std::string_view name() const { return name_; }

 private:
  int number_ = 0;
  bool by_name_ = false;
  std::string_view name_;
};

// A database error as the DataWindow's dberror event receives it.
struct DbErrorInfo {
  long code = 0;          // the database's error number (sqldbcode)
  std::string text;       // the database's error text (sqlerrtext)
  std::string sql;        // the statement that failed (sqlsyntax)
  DwBuffer buffer = DwBuffer::Primary;  // for an update: the row's buffer
  long row = 0;           // for an update: the row, else 0
};

// The rows of Object.Data: one vector of values per row, column by
// position.
using DataRows = std::vector<std::vector<Value>>;

class DataWindowBase {
 public:
  DataWindowBase();
  virtual ~DataWindowBase();
  DataWindowBase(const DataWindowBase&) = delete;
  DataWindowBase& operator=(const DataWindowBase&) = delete;

  // ---- Definition and transaction -----------------------------------------

  // Assigns DataObject: looks `name` up in the process's DataWindow library
  // (dw::DataWindowLibrary) and starts from a fresh copy of its definition,
  // also when it is the name already held: no rows, the stored SELECT, the
  // designed properties, no earlier Modify, no sort or filter set by script.
  // The transaction stays bound. 1 on success; "" gives an object without
  // definition and 1; a name the library lacks (or no library) gives the
  // same empty object and -1.
  int SetDataObject(std::string_view name);
  // As SetDataObject, from a definition at hand.
  void SetDefinition(std::shared_ptr<const dw::Definition> definition, std::string_view name);
  // The name exactly as last assigned (letter case kept).
  const std::string& DataObject() const { return data_object_; }
  // Whether a definition is held.
  bool HasDefinition() const { return definition_ != nullptr; }

  // Binds the transaction that Retrieve and Update use. 1; -1 when the
  // transaction is not connected.
  int SetTransObject(Transaction& transaction);

  // ---- Retrieval and update -----------------------------------------------

  // Retrieves the rows of the SELECT with the retrieval arguments bound by
  // position to the declared arguments (converted to their declared types:
  // a number keeps its fraction). The rows replace every buffer; each cell
  // is converted to its column's type; the filter and sort criteria apply.
  // Calls OnRetrieveStart first and OnRetrieveEnd with the row count before
  // returning. Answers the number of rows, or -1 when nothing was retrieved:
  // no definition, an external source, OnRetrieveStart cancelled, or a
  // failure that goes to OnDbError (and then ReportDbError): no connected
  // transaction, or the database refused the SELECT; the DataWindow is then
  // left without rows. More arguments than declared is a RuntimeError
  // (InvalidArgument).
  long Retrieve(std::vector<Value> arguments);
  template <class... Args>
    requires(std::is_convertible_v<const Args&, Value> && ...)
  long Retrieve(const Args&... arguments) {
    return Retrieve(std::vector<Value>{Value(arguments)...});
  }
  // The arguments of the last Retrieve, as expressions see them; nulls of
  // the declared types before any retrieval.
  const std::vector<Value>& RetrievalArguments() const { return arguments_; }

  // Writes the changes to the update table in one pass, deletes first, then
  // the changed and new rows of the primary and filter buffers in row order:
  // an INSERT for every NewModified row, an UPDATE of the changed columns of
  // every DataModified row identified by its original key, a DELETE by the
  // original key for every retrieved row of the delete buffer. Nothing is
  // committed. With `accept` the pending edit is accepted first (AcceptText);
  // with `reset` the statuses are reset afterwards (ResetUpdate). 1 on
  // success (also when there is nothing to write); -1 when the edit is
  // refused, when there are changes but no update table or no transaction,
  // or when a statement fails or an UPDATE or DELETE meets no row (the row
  // was changed or removed since it was read): the error goes to OnDbError
  // and ReportDbError, and every status stays as it was.
  int Update(bool accept = true, bool reset = true);
  // Where the database errors of Retrieve and Update go instead of
  // ReportDbError while `catcher` is set: each still reaches OnDbError (the
  // dberror event) and is then kept in *catcher, the last one winning, for
  // a caller that tells the person itself (see CaughtDbError). nullptr
  // reports them again.
  void CatchDbErrors(std::optional<DbErrorInfo>* catcher) { db_error_catcher_ = catcher; }
  std::optional<DbErrorInfo>* DbErrorCatcher() const { return db_error_catcher_; }
  // Every row becomes NotModified with its current values as the original
  // ones; the delete buffer is emptied. 1.
  int ResetUpdate();
  // Removes every row of every buffer without writing anything. 1.
  int Reset();

  // ---- Rows -------------------------------------------------------------------

  long RowCount() const { return static_cast<long>(primary_.size()); }
  long FilteredCount() const { return static_cast<long>(filtered_.size()); }
  long DeletedCount() const { return static_cast<long>(deleted_.size()); }
  // Rows of the primary and filter buffers that are DataModified or
  // NewModified.
  long ModifiedCount() const;

  // Inserts a new row before `row` (0: after the last), with the columns'
  // initial values; status New. The row's number, or -1 when `row` is
  // negative or beyond the last row plus one.
  long InsertRow(long row);
  // Moves `row` (0: the current row) to the delete buffer. 1, or -1 when
  // there is no such row.
  int DeleteRow(long row);
  // Copies rows `start`..`end` of `from` into `target`'s buffer `to` before
  // row `before` (beyond the last row: after it). The copies are new rows
  // whose items count as changed (NewModified). The target must have the
  // same number of columns; each value is converted to the target's column
  // type. 1, or -1 when the rows, the buffers or the layouts do not fit.
  int RowsCopy(long start, long end, DwBuffer from, DataWindowBase& target, long before,
               DwBuffer to) const;
  // Moves the pending edit into its row: calls AcceptPendingEdit. 1, or -1
  // when the edit was refused.
  int AcceptText();

  // ---- Items ----------------------------------------------------------------

  // The value of a column on a row of `buffer` (current, or with `original`
  // the value as last retrieved or saved: null for a row inserted since), or
  // of a computed field or crosstab total named in `column` on a row of the
  // primary buffer. A row or column the DataWindow does not have is a
  // RuntimeError (BadRowOrColumn).
  Value GetItem(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                bool original = false) const;
  // GetItem converted: a text (a number or date through its ordinary text),
  // a number (its own type: decimal for number and decimal(n), long, real),
  // an exact decimal, a date, a date-time (a date at 00:00), a time. A value
  // that does not convert (a text that is no number) is a RuntimeError
  // (InvalidConversion). Nulls stay null, typed as asked.
  Value GetItemString(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                      bool original = false) const;
  Value GetItemNumber(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                      bool original = false) const;
  Value GetItemDecimal(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                       bool original = false) const;
  Value GetItemDate(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                    bool original = false) const;
  Value GetItemDateTime(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                        bool original = false) const;
  Value GetItemTime(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary,
                    bool original = false) const;

  // The text a column or computed field shows on a primary-buffer row: the
  // display value of its code table, or its value through its display
  // format (evaluated on the row when the format is an expression;
  // "[general]" is the ordinary text); "" for null. A missing row or column
  // is a RuntimeError (BadRowOrColumn).
  std::string DisplayText(long row, ColumnRef column) const;

  // Stores `value` in a column of a primary-buffer row, converted to the
  // column's type, and marks it modified; calls OnItemSetByScript (no edit
  // event). 1, or -1 with nothing changed when the row or column does not
  // exist (row 0 included), the column is a computed field, or the value
  // does not fit the column (a text that is no number for a number column,
  // a text longer than char(n)).
  int SetItem(long row, ColumnRef column, const Value& value);
  // Stores the text an edit field holds, read as the column's type and edit
  // mask would read it ("" stores null). 1, or -1 with nothing changed when
  // the text does not read as a value of the column's type.
  int SetItemFromText(long row, ColumnRef column, std::string_view text);

  // The status of a row (`column` 0) or of one item.
  ItemStatus GetItemStatus(long row, ColumnRef column, DwBuffer buffer = DwBuffer::Primary) const;
  // Sets the status of a row (`column` 0) or of one item. Row statuses change
  // by the platform's rules: New cannot become NotModified, NewModified
  // becomes New when set NotModified, DataModified becomes NewModified when
  // set New; an item is only NotModified or DataModified. 1, or -1 when the
  // row or column does not exist or the change is not allowed.
  int SetItemStatus(long row, ColumnRef column, DwBuffer buffer, ItemStatus status);

  // ---- Object notation --------------------------------------------------------

  // Object.Data: every row of `buffer`, every column by position.
  DataRows GetObjectData(DwBuffer buffer = DwBuffer::Primary) const;
  // Object.Data = rows: the primary buffer's rows are replaced by `rows`,
  // each a new row whose items count as changed (NewModified), so that the
  // next Update inserts them. A row with more values than the DataWindow has
  // columns, or a value that does not fit its column, is a RuntimeError and
  // leaves the rows as they were.
  void SetObjectData(const DataRows& rows);
  // Object.<object>.<property>: reads and writes through Describe and
  // Modify. A missing object or property, or a refused write, is a
  // RuntimeError (CallFailed), as the notation raises it.
  std::string GetObjectProperty(std::string_view object, std::string_view property) const;
  void SetObjectProperty(std::string_view object, std::string_view property, const Value& value);

  // ---- Property language ------------------------------------------------------

  // Answers one or more property expressions separated by blanks, one answer
  // per line: "DataWindow.Column.Count", "#3.ColType", "bah_t.text",
  // "Evaluate('sum(kf for all)', 1)". "!" for an object or property that
  // does not exist, "?" for a property without value. Never throws.
  std::string Describe(std::string_view text) const;
  // Changes one or more properties, "name.property = value" separated by
  // blanks: "#2.TabSequence = 0", "bb_hszqm.text = '取消签名'",
  // "kf.background.color = '0\tif(getrow()=currentrow(),1,2)'",
  // "DataWindow.Table.Select = \"SELECT ...\"". A value is a bare word or
  // number, a boolean (True, False), or a text in single or double quotes
  // (with "~" escapes: ~t, ~r, ~n, ~", ~', ~~); a text holding a tab is a
  // default and an expression. Answers "" when every change was made, or an
  // error text when one was refused, and then nothing was changed. Never
  // throws.
  std::string Modify(std::string_view text);

  // The property of `object` as it applies to `row`: the constant, or its
  // expression evaluated on that row and written as text. "!" when there is
  // no such object or property.
  std::string EvaluateProperty(std::string_view object, std::string_view property, long row) const;
  // Evaluates a DataWindow expression on `row`; nullopt (and `error`) when it
  // does not parse.
  std::optional<Value> Evaluate(std::string_view expression, long row,
                                std::string* error = nullptr) const;

  // ---- Find, sort, filter -------------------------------------------------

  // The first row from `start` to `end` (backwards when start > end; ends
  // beyond the rows are cut to them) on which `expression` holds. 0 when no
  // row matches, -1 when the expression does not parse.
  long Find(std::string_view expression, long start, long end) const;
  // Sets the sort criteria: "expr [A|D], ..." where each expr is a column
  // name, "#n", or an expression; "" clears them. 1, or -1 (criteria kept)
  // when a criterion names no column or computed field, or does not parse.
  int SetSort(std::string_view criteria);
  // Sorts the primary buffer by the criteria (stable; null before any
  // value). 1; with no criteria the order stays.
  int Sort();
  // Sets the filter expression; "" clears it. 1, or -1 when it does not
  // parse.
  int SetFilter(std::string_view expression);
  // Moves the rows on which the filter does not hold (false or null) to the
  // filter buffer, and the filtered rows on which it now holds back to the
  // end of the primary buffer. 1.
  int Filter();

  // ---- Current row, column and selection ------------------------------------

  // The current row, 0 when there are no rows.
  long GetRow() const { return current_row_; }
  // Makes `row` current. 1, or -1 when there is no such row.
  int SetRow(long row);
  // As SetRow; 0 and rows before the first make the first row current, rows
  // beyond the last the last row. 1, or -1 when there are no rows.
  int ScrollToRow(long row);
  // The current column's number, 0 when none.
  int GetColumn() const { return current_column_; }
  // The current column's name as defined, "" when none.
  std::string GetColumnName() const;
  // Makes a column current. 1, or -1 when there is no such column.
  int SetColumn(ColumnRef column);
  // Selects (or deselects) `row`; 0 means every row. 1, or -1 when there is
  // no such row.
  int SelectRow(long row, bool select);
  bool IsSelected(long row) const;
  // The first selected row after `row`, 0 when none.
  long GetSelectedRow(long row) const;

  // ---- Layout, for the control --------------------------------------------

  // Number of columns shown (for a crosstab: after its build).
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // The column number of `column`, 0 when there is none.
  int ColumnNumber(ColumnRef column) const;
  // Whether a person may edit the column on the row: it is in the tab
  // order, visible and not protected there.
  bool IsEditable(long row, int column) const;

  // ---- Printing (runtime/print/) -------------------------------------------

  // Prints with the runtime's print set-up (runtime/print/print_setup.h):
  // lays the rows of the primary buffer out in pages (datawindow_printer.h)
  // and writes them as one new PDF file in the print folder. 1; -1 with
  // nothing written when there is no definition or no row, or when the file
  // cannot be made (the person is told through the front end, or standard
  // error when there is no environment). Afterwards page() and pageCount()
  // answer the printed pages. A computed field that raises a run-time error
  // stops the print with that error, and nothing is written.
  int Print();
  // The file the last successful Print wrote, "" before one.
  const std::string& PrintedFile() const { return printed_file_; }
  // The number of pages of the last print; 1 before one.
  long PageCount() const { return pages_.Count(); }

 protected:
  // ---- Hooks for the control ------------------------------------------------

  // Moves the text of the edit field into its row (the control's edit; a
  // datastore has none). 1 when accepted or nothing was pending, -1 when
  // the text was refused.
  virtual int AcceptPendingEdit() { return 1; }
  // Before a retrieval (the retrievestart event): 0 to go on, 1 to cancel
  // the retrieval (Retrieve answers -1).
  virtual long OnRetrieveStart() { return 0; }
  // After every retrieval, also one of 0 rows (the retrieveend event).
  virtual void OnRetrieveEnd(long rows) {}
  // A database error of a retrieval or an update (the dberror event). 0 to
  // have it reported through ReportDbError, 1 to keep it quiet.
  virtual long OnDbError(const DbErrorInfo& error) { return 0; }
  // Reports a database error to the person: the host's error message. By
  // default it goes to the process's database-error reporter (see
  // SetDbErrorReporter); a control shows it in its window.
  virtual void ReportDbError(const DbErrorInfo& error);
  // A value was stored by script (SetItem, Object.Data): no edit events
  // follow; a control redraws.
  virtual void OnItemSetByScript(long row, int column) {}
  // The current row changed (the rowfocuschanged event).
  virtual void OnRowFocusChanged(long row) {}
  // Rows were added, removed, reordered or replaced; a control redraws.
  virtual void OnRowsChanged() {}

 private:
  class Context;
  struct SortKey {
    int column = -1;                  // a column's index, or -1 for `expression`
    std::optional<dw::Expression> expression;
    bool descending = false;
  };
  // What a name of an expression stands for.
  struct Slot {
    enum class Kind { Column, Compute, Total, Argument } kind;
    int index;  // column, object, total or argument index
  };
  using NameMap = std::unordered_map<std::string, Slot, dw::NameHash, dw::NameEqual>;
  using ObjectMap = std::unordered_map<std::string, int, dw::NameHash, dw::NameEqual>;

  // ---- Layout (datawindow_base.cpp) ----
  // Empties the object: no definition, no rows, no layout.
  void Clear();
  // Rebuilds the name and object maps after the layout changed.
  void IndexLayout();
  // The index of a column (0-based), -1 when none.
  int ColumnIndex(ColumnRef column) const;
  // The layout object named `name` ("#n" for column n), or nullptr.
  const dw::LayoutObject* FindObject(std::string_view name) const;
  dw::LayoutObject* FindObject(std::string_view name);
  dw::RowBuffer& Buffer(DwBuffer buffer);
  const dw::RowBuffer& Buffer(DwBuffer buffer) const;
  // The row of a buffer, or nullptr.
  const dw::Row* FindRow(long row, DwBuffer buffer) const;
  // Sets the current row and notifies when it changed.
  void MoveCurrentRow(long row);
  // Keeps the current row within the rows after they changed.
  void ClampCurrentRow();
  // A new row with the initial values.
  dw::Row NewRow() const;
  // Hands a database error to OnDbError and then to the catcher, if one is
  // set, or else, unless OnDbError kept it quiet, to ReportDbError.
  void RaiseDbError(const DbErrorInfo& error);

  // ---- Items (datawindow_items.cpp) ----
  // The value of a name of an expression on a primary-buffer row.
  std::optional<Value> NameValue(std::string_view name, long row) const;
  // The value of a computed field on a row.
  Value ComputeValue(int object, long row) const;
  // The value of a crosstab total on a row.
  Value TotalValue(int total, long row) const;
  // GetItem converted to `type` (RuntimeError when it does not convert).
  Value GetItemAs(Type type, long row, ColumnRef column, DwBuffer buffer, bool original) const;

  // ---- Retrieval and update (datawindow_retrieve.cpp, datawindow_update.cpp) ----
  // Reads the SELECT's rows into `rows`; false after a database error,
  // which is raised.
  bool FetchRows(const std::vector<dw::ColumnDef>& columns, dw::RowBuffer& rows);
  // Lays the crosstab's source rows out as its rows and built columns.
  void BuildCrosstab(dw::RowBuffer source);
  // Writes the rows of one Update (datawindow_update.cpp).
  class UpdateWriter;

  // ---- Properties (datawindow_properties.cpp) ----
  // Answers one Describe item.
  std::string DescribeItem(std::string_view item) const;
  // The answer of `property` of `object` (already found).
  std::string DescribeProperty(const dw::LayoutObject& object, std::string_view property) const;
  std::string DescribeDataWindow(std::string_view property) const;
  // Changes one property; the error text, or "" when done. With `apply`
  // false only checks that the change would be made.
  std::string ChangeProperty(std::string_view object, std::string_view property,
                             const std::string& value, bool apply);
  // Checks a new SELECT against the bound database; "" or the error.
  std::string CheckSelect(const std::string& select) const;

  // ---- Order (datawindow_order.cpp) ----
  // The sort keys of `criteria`; nullopt when a criterion is not valid.
  std::optional<std::vector<SortKey>> ParseSort(std::string_view criteria) const;

  std::shared_ptr<const dw::Definition> definition_;
  std::string data_object_;
  std::optional<DbErrorInfo>* db_error_catcher_ = nullptr;
  Transaction* transaction_ = nullptr;
  std::vector<Value> arguments_;
  // The working copy of the definition: what Modify changes and a crosstab
  // rebuilds.
  std::vector<dw::ColumnDef> columns_;
  std::vector<dw::LayoutObject> objects_;
  dw::PropertySet datawindow_;
  std::optional<std::string> select_;
  // Built columns of a crosstab value: their column indexes.
  std::vector<std::vector<int>> crosstab_cells_;
  NameMap names_;
  ObjectMap object_index_;

  std::string sort_text_;
  std::vector<SortKey> sort_;
  std::string filter_text_;
  std::optional<dw::Expression> filter_;

  dw::RowBuffer primary_;
  dw::RowBuffer filtered_;
  dw::RowBuffer deleted_;
  long current_row_ = 0;
  int current_column_ = 0;
  // The pages of the last print: what page() and pageCount() answer.
  print::Pagination pages_;
  std::string printed_file_;
  size_t retrieved_hint_ = 0;  // rows of the last retrieval: room made for the next
  mutable int evaluation_depth_ = 0;  // guards computed fields naming each other
};

// Where datastores and controls that do not override ReportDbError send a
// database error: the host sets the reporter once at start-up (its error
// message box); without one the error is written to standard error, so that
// a failed retrieval is never silent.
using DbErrorReporter = void (*)(const DataWindowBase& source, const DbErrorInfo& error);
void SetDbErrorReporter(DbErrorReporter reporter);

}  // namespace rt

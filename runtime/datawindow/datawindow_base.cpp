// The DataWindow engine: definition, layout, rows, current row and
// selection. Items, retrieval, update, properties and ordering live in the
// other datawindow_*.cpp files.
#include "runtime/datawindow/datawindow_base.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "runtime/builtins.h"
#include "runtime/datawindow/library.h"
#include "runtime/transaction.h"

namespace rt {
namespace {

// Shared by every DataWindow in the process; while it is null, ReportDbError writes to stderr.
std::atomic<DbErrorReporter> db_error_reporter{nullptr};

}  // namespace

void SetDbErrorReporter(DbErrorReporter reporter) { db_error_reporter = reporter; }

DataWindowBase::DataWindowBase() = default;
DataWindowBase::~DataWindowBase() = default;

// ---- Definition and transaction -------------------------------------------

void DataWindowBase::Clear() {
  // Drops the definition, what was derived from it, and all rows. current_row_ is left for
  // SetDefinition to reset through MoveCurrentRow, so that the focus hook runs. transaction_ also
  // stays, so a new DataWindow object keeps the connection already set.
  definition_.reset();
  arguments_.clear();
  columns_.clear();
  objects_.clear();
  datawindow_ = dw::PropertySet();
  select_.reset();
  crosstab_cells_.clear();
  names_.clear();
  object_index_.clear();
  sort_text_.clear();
  sort_.clear();
  filter_text_.clear();
  filter_.reset();
  primary_.clear();
  filtered_.clear();
  deleted_.clear();
  current_column_ = 0;
  pages_ = print::Pagination();
}

int DataWindowBase::SetDataObject(std::string_view name) {
  std::shared_ptr<const dw::Library> library = dw::DataWindowLibrary();
  std::string fault;
  std::shared_ptr<const dw::Definition> definition =
      library && !name.empty() ? library->Find(name, &fault) : nullptr;
  // A definition file that gives no definition is refused as a missing
  // one is; why it gave none is told, as nobody else learns it.
  if (!fault.empty()) {
    std::fprintf(stderr, "数据窗口 %.*s：%s\n", static_cast<int>(name.size()), name.data(),
                 fault.c_str());
  }
  // Also runs when nothing was found: an unknown name empties the DataWindow and returns -1, an
  // empty name empties it and returns 1.
  SetDefinition(definition, name);
  return definition || name.empty() ? 1 : -1;
}

void DataWindowBase::SetDefinition(std::shared_ptr<const dw::Definition> definition,
                                   std::string_view name) {
  Clear();
  data_object_ = std::string(name);
  if (definition) {
    definition_ = std::move(definition);
    const dw::Definition& d = *definition_;
    datawindow_ = d.datawindow;
    select_ = d.select;
    for (const dw::ArgumentDef& a : d.arguments) arguments_.push_back(Value::Null(a.type));
    if (d.crosstab) {
      // Until a retrieval builds the item columns, a crosstab shows its row
      // columns.
      for (int source : d.crosstab->rows) {
        // One number picks both the object and the column, so the definition has to list a
        // column's layout object at the column's own position.
        dw::LayoutObject object = d.objects[source];
        // object.column must index this columns_, not the definition's list, and the size before
        // push_back is the new index. Row sources 2 and 5 become columns 0 and 1.
        object.column = static_cast<int>(columns_.size());
        columns_.push_back(d.columns[source]);
        objects_.push_back(std::move(object));
      }
      for (const dw::LayoutObject& o : d.objects) {
        if (o.kind != dw::ObjectKind::Column) objects_.push_back(o);
      }
      crosstab_cells_.assign(d.crosstab->values.size(), {});
    } else {
      columns_ = d.columns;
      objects_ = d.objects;
    }
    IndexLayout();
    SetSort(d.sort);
    SetFilter(d.filter);
  }
  MoveCurrentRow(0);
  OnRowsChanged();
}

int DataWindowBase::SetTransObject(Transaction& transaction) {
  // Only a pointer is kept, so the transaction must outlive its use here. It is stored even when
  // it is not connected and the answer is -1.
  transaction_ = &transaction;
  return transaction.IsConnected() ? 1 : -1;
}

// object_index_ and the Compute slots hold positions in objects_, so this must run again whenever
// objects_ is reordered, grown or cut. emplace leaves an existing entry alone: a column or compute
// wins over a crosstab total of the same name, and a total over an argument.
void DataWindowBase::IndexLayout() {
  names_.clear();
  object_index_.clear();
  for (size_t i = 0; i < objects_.size(); ++i) {
    const dw::LayoutObject& o = objects_[i];
    object_index_.emplace(o.name, static_cast<int>(i));
    if (o.kind == dw::ObjectKind::Column) {
      names_.emplace(o.name, Slot{Slot::Kind::Column, o.column});
    } else if (o.kind == dw::ObjectKind::Compute) {
      names_.emplace(o.name, Slot{Slot::Kind::Compute, static_cast<int>(i)});
    }
  }
  if (definition_ && definition_->crosstab) {
    const auto& totals = definition_->crosstab->totals;
    for (size_t t = 0; t < totals.size(); ++t) {
      names_.emplace(totals[t].name, Slot{Slot::Kind::Total, static_cast<int>(t)});
    }
  }
  if (definition_) {
    const auto& arguments = definition_->arguments;
    for (size_t a = 0; a < arguments.size(); ++a) {
      names_.emplace(arguments[a].name, Slot{Slot::Kind::Argument, static_cast<int>(a)});
    }
  }
}

int DataWindowBase::ColumnIndex(ColumnRef column) const {
  if (!column.by_name()) {
    // Callers count columns from 1, columns_ from 0: number 3 gives 2. Out of range gives -1, as
    // does a name that belongs to a compute, total or argument, and ColumnNumber turns that -1
    // into 0.
    int n = column.number();
    return n >= 1 && n <= ColumnCount() ? n - 1 : -1;
  }
  auto it = names_.find(column.name());
  if (it == names_.end() || it->second.kind != Slot::Kind::Column) return -1;
  return it->second.index;
}

int DataWindowBase::ColumnNumber(ColumnRef column) const { return ColumnIndex(column) + 1; }

const dw::LayoutObject* DataWindowBase::FindObject(std::string_view name) const {
  return const_cast<DataWindowBase*>(this)->FindObject(name);
}

dw::LayoutObject* DataWindowBase::FindObject(std::string_view name) {
  if (!name.empty() && name.front() == '#') {
    int n = 0;
    for (char c : name.substr(1)) {
      // The test on n precedes the multiplication, so n never gets far past a million and a long
      // run of digits cannot overflow it.
      if (c < '0' || c > '9' || n > 100000) return nullptr;
      n = n * 10 + (c - '0');
    }
    if (name.size() == 1 || n < 1 || n > ColumnCount()) return nullptr;
    for (dw::LayoutObject& o : objects_) {
      if (o.kind == dw::ObjectKind::Column && o.column == n - 1) return &o;
    }
    return nullptr;
  }
  auto it = object_index_.find(name);
  return it == object_index_.end() ? nullptr : &objects_[it->second];
}

dw::RowBuffer& DataWindowBase::Buffer(DwBuffer buffer) {
  switch (buffer) {
    case DwBuffer::Primary: return primary_;
    case DwBuffer::Filter: return filtered_;
    case DwBuffer::Delete: return deleted_;
  }
  return primary_;
}

const dw::RowBuffer& DataWindowBase::Buffer(DwBuffer buffer) const {
  return const_cast<DataWindowBase*>(this)->Buffer(buffer);
}

// Rows count from 1, and a row outside the buffer gives nullptr. The pointer leads into the
// buffer's vector, so a later insert or delete can leave it dangling.
const dw::Row* DataWindowBase::FindRow(long row, DwBuffer buffer) const {
  const dw::RowBuffer& rows = Buffer(buffer);
  if (row < 1 || row > static_cast<long>(rows.size())) return nullptr;
  return &rows[row - 1];
}

void DataWindowBase::RaiseDbError(const DbErrorInfo& error) {
  // The hook runs even when a catcher is set, but its answer then has no effect. Without a
  // catcher, answer 1 suppresses the report. The catcher keeps just the last error, each replacing
  // the one before.
  const long answer = OnDbError(error);
  if (db_error_catcher_ != nullptr) {
    *db_error_catcher_ = error;
    return;
  }
  if (answer != 1) ReportDbError(error);
}

void DataWindowBase::ReportDbError(const DbErrorInfo& error) {
  // Loaded once, so the pointer tested is the pointer called even if another thread sets a new
  // reporter in between.
  DbErrorReporter reporter = db_error_reporter.load();
  if (reporter != nullptr) {
    reporter(*this, error);
    return;
  }
  std::fprintf(stderr, "数据窗口 %s：数据库错误 %ld：%s\n", data_object_.c_str(),
               error.code, error.text.c_str());
}

// ---- Rows ---------------------------------------------------------------------

int DataWindowBase::ResetUpdate() {
  for (dw::Row& row : primary_) row.MarkSaved();
  for (dw::Row& row : filtered_) row.MarkSaved();
  // Rows awaiting deletion are forgotten, so the next update has no DELETE to write for them.
  deleted_.clear();
  return 1;
}

int DataWindowBase::Reset() {
  primary_.clear();
  filtered_.clear();
  deleted_.clear();
  MoveCurrentRow(0);
  OnRowsChanged();
  return 1;
}

// deleted_ is left out and New rows do not count: one DataModified, one New and one NewModified
// row give 2.
long DataWindowBase::ModifiedCount() const {
  long count = 0;
  for (const dw::RowBuffer* rows : {&primary_, &filtered_}) {
    for (const dw::Row& row : *rows) {
      ItemStatus s = row.status();
      count += s == ItemStatus::DataModified || s == ItemStatus::NewModified ? 1 : 0;
    }
  }
  return count;
}

dw::Row DataWindowBase::NewRow() const {
  std::vector<Value> values;
  values.reserve(columns_.size());
  for (const dw::ColumnDef& column : columns_) {
    Value value = Value::Null(column.type.ValueType());
    if (column.initial) {
      // An initial value that does not convert is ignored and the cell stays null. That null
      // carries the column's type, which Row::Original reads to answer typed nulls.
      std::optional<Value> initial = column.type.Convert(Value(*column.initial), column.width);
      if (initial) value = std::move(*initial);
    }
    values.push_back(std::move(value));
  }
  return dw::Row::Inserted(std::move(values));
}

long DataWindowBase::InsertRow(long row) {
  if (!definition_ || row < 0 || row > RowCount() + 1) return -1;
  // Row 0 and RowCount() + 1 both append: with 3 rows, each gives 4. Any other number puts the new
  // row before that one.
  long at = row == 0 ? RowCount() + 1 : row;
  primary_.insert(primary_.begin() + (at - 1), NewRow());
  if (current_row_ == 0) MoveCurrentRow(1);
  OnRowsChanged();
  return at;
}

int DataWindowBase::DeleteRow(long row) {
  if (row == 0) row = current_row_;
  if (row < 1 || row > RowCount()) return -1;
  deleted_.push_back(std::move(primary_[row - 1]));
  primary_.erase(primary_.begin() + (row - 1));
  // Only the number is kept in range. With row 3 of 3 current, deleting it makes 2 current; with
  // row 2 current, deleting that leaves the number at 2, which now names the former row 3, and no
  // focus hook runs.
  ClampCurrentRow();
  OnRowsChanged();
  return 1;
}

int DataWindowBase::RowsCopy(long start, long end, DwBuffer from, DataWindowBase& target,
                             long before, DwBuffer to) const {
  const dw::RowBuffer& source = Buffer(from);
  if (start < 1 || end < start || end > static_cast<long>(source.size())) return -1;
  if (!target.definition_ || target.ColumnCount() != ColumnCount() || before < 1) return -1;
  // All copies are built before the target changes, so a value that does not fit returns -1 with
  // the target untouched, and a buffer can be copied into itself.
  std::vector<dw::Row> copies;
  for (long r = start; r <= end; ++r) {
    std::vector<Value> values;
    for (int c = 0; c < ColumnCount(); ++c) {
      const dw::ColumnDef& column = target.columns_[c];
      std::optional<Value> v = column.type.Convert(source[r - 1].value(c), column.width);
      if (!v) return -1;
      values.push_back(std::move(*v));
    }
    dw::Row copy = dw::Row::Retrieved(std::move(values));
    copy.MarkCopied();
    copies.push_back(std::move(copy));
  }
  dw::RowBuffer& rows = target.Buffer(to);
  // A position past the end appends: with 3 rows, 10 becomes 4.
  long at = std::min<long>(before, static_cast<long>(rows.size()) + 1);
  rows.insert(rows.begin() + (at - 1), std::make_move_iterator(copies.begin()),
              std::make_move_iterator(copies.end()));
  if (to == DwBuffer::Primary) {
    if (target.current_row_ == 0) target.MoveCurrentRow(1);
    target.OnRowsChanged();
  }
  return 1;
}

int DataWindowBase::AcceptText() { return AcceptPendingEdit() == -1 ? -1 : 1; }

// ---- Current row, column and selection -----------------------------------

void DataWindowBase::MoveCurrentRow(long row) {
  // An unchanged number raises no hook. A new one is stored first, so the hook already sees it as
  // current.
  if (row == current_row_) return;
  current_row_ = row;
  OnRowFocusChanged(row);
}

void DataWindowBase::ClampCurrentRow() {
  if (current_row_ > RowCount()) {
    MoveCurrentRow(RowCount());
  } else if (current_row_ == 0 && RowCount() > 0) {
    MoveCurrentRow(1);
  }
}

int DataWindowBase::SetRow(long row) {
  if (row < 1 || row > RowCount()) return -1;
  MoveCurrentRow(row);
  return 1;
}

int DataWindowBase::ScrollToRow(long row) {
  if (RowCount() == 0) return -1;
  // std::clamp needs a low bound no greater than the high one, hence the early return for no rows.
  // With 5 rows, 9 becomes 5 and 0 becomes 1.
  MoveCurrentRow(std::clamp<long>(row, 1, RowCount()));
  return 1;
}

std::string DataWindowBase::GetColumnName() const {
  if (current_column_ < 1 || current_column_ > ColumnCount()) return "";
  return columns_[current_column_ - 1].name;
}

int DataWindowBase::SetColumn(ColumnRef column) {
  int index = ColumnIndex(column);
  if (index < 0) return -1;
  current_column_ = index + 1;
  return 1;
}

int DataWindowBase::SelectRow(long row, bool select) {
  if (row == 0) {
    for (dw::Row& r : primary_) r.set_selected(select);
    return 1;
  }
  if (row < 1 || row > RowCount()) return -1;
  primary_[row - 1].set_selected(select);
  return 1;
}

bool DataWindowBase::IsSelected(long row) const {
  const dw::Row* r = FindRow(row, DwBuffer::Primary);
  return r != nullptr && r->selected();
}

long DataWindowBase::GetSelectedRow(long row) const {
  // The search starts after the given row, so feeding each answer back in walks the selection.
  // With rows 2 and 5 selected, 0 gives 2, 2 gives 5 and 5 gives 0.
  for (long r = std::max<long>(row, 0) + 1; r <= RowCount(); ++r) {
    if (primary_[r - 1].selected()) return r;
  }
  return 0;
}

bool DataWindowBase::IsEditable(long row, int column) const {
  if (column < 1 || column > ColumnCount() || FindRow(row, DwBuffer::Primary) == nullptr) {
    return false;
  }
  // column counts from 1, as the "#n" form does. The properties are evaluated for this row, so the
  // answer may differ from row to row.
  std::string name = "#" + std::to_string(column);
  auto number = [&](std::string_view property) {
    return Integer(Value(EvaluateProperty(name, property, row))).AsInt();
  };
  return number("tabsequence") > 0 && number("visible") != 0 && number("protect") == 0;
}

}  // namespace rt

// Items of a DataWindow: reading and storing values, item statuses, the
// names expressions see, and Object.Data.
#include <string>

#include "runtime/builtins.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/datawindow_context.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// Computed fields may name other computed fields; a definition whose fields
// name each other in a circle stops here instead of exhausting the stack.
constexpr int kMaxEvaluationDepth = 32;

// A column given by number shows with a '#', so a bad row 7 of column 3 reads "no such row (row 7,
// column #3)". GetItem ends on this call without a return, which is sound only because it never
// comes back.
[[noreturn]] void ThrowBadItem(std::string_view what, long row, ColumnRef column) {
  std::string name = column.by_name() ? std::string(column.name()) : "#" + std::to_string(column.number());
  throw RuntimeError(ErrorKind::BadRowOrColumn,
                     std::string(what) + " (row " + std::to_string(row) + ", column " + name + ")");
}

// The message quotes the value through DebugString and names the type the caller asked for, so it
// can differ from the type of the column.
[[noreturn]] void ThrowConversion(const Value& value, Type type) {
  throw RuntimeError(ErrorKind::InvalidConversion,
                     DebugString(value) + " is no " + std::string(TypeName(type)));
}

// A text read as an exact number, or a RuntimeError.
Decimal TextAsDecimal(const Value& value, Type asked) {
  std::optional<Decimal> d = Decimal::Parse(value.AsString());
  if (!d) ThrowConversion(value, asked);
  return *d;
}

// Turns an item's value into the type a typed getter asked for, or throws InvalidConversion. The
// getters reach it through GetItemAs, and a null is answered before any conversion, so a null
// never throws.
Value ConvertItem(const Value& value, Type type) {
  // Real stands for "any number" here, so a numeric null keeps its own type. Every other null is
  // remade as a null of the asked type.
  if (value.IsNull()) return type == Type::Real && value.IsNumber() ? value : Value::Null(type);
  Type from = value.type();
  switch (type) {
    case Type::String:
      return from == Type::String ? value : String(value);
    case Type::Decimal:
      if (from == Type::String) return Value(TextAsDecimal(value, type));
      // Text was dealt with on the line before, so what is left must be a number. The test has to
      // precede the dereference of ToDecimal's optional.
      if (!value.IsNumber()) ThrowConversion(value, type);
      return Value(*value.ToDecimal());
    case Type::Real:  // GetItemNumber: a number in its own type
      // Text read as a number becomes a Decimal, so "12.50" stays exact instead of passing through
      // floating point. A failure therefore names Decimal as the type, not Real.
      if (from == Type::String) return Value(TextAsDecimal(value, Type::Decimal));
      if (!value.IsNumber()) ThrowConversion(value, Type::Decimal);
      return value;
    case Type::Date:
    case Type::DateTime:
      // Dates and datetimes convert into each other, but text is not parsed as it is for numbers:
      // a string item throws here even when it spells a date.
      if (from != Type::Date && from != Type::DateTime) ThrowConversion(value, type);
      return ConvertTo(type, value);
    case Type::Time:
      // A datetime carries a time of day and is accepted. A plain date has none and throws.
      if (from != Type::Time && from != Type::DateTime) ThrowConversion(value, type);
      return ConvertTo(type, value);
    default:
      return value;
  }
}

// An edit field's text with runs of blanks made one, as a date mask with
// wide gaps ("yyyy-mm-dd    hh:mm") shows it.
std::string FoldBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only the space character is folded, and the first of a run is kept, so "2024-01-05    10:30"
    // becomes "2024-01-05 10:30". A leading run shrinks to one blank, which the final trim takes
    // off.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return std::string(dw::TrimBlanks(out));
}

// The value an edit field's text stands for in a column of `kind`; nullopt
// when it is none.
std::optional<Value> ReadEditText(std::string_view text, const dw::ColumnDef& column) {
  // An emptied field means null in every kind of column, so a Char column gets a null and not an
  // empty string. This comes first so that a null found further down can only mean unreadable
  // text.
  if (dw::TrimBlanks(text).empty()) return Value::Null(column.type.ValueType());
  Value typed;
  switch (column.type.kind()) {
    case dw::ColumnKind::Char:
      // Text columns take the text as typed, inner runs of blanks included; folding is for dates
      // and times only.
      return column.type.Convert(Value(text), column.width);
    case dw::ColumnKind::Date:
      typed = ToDate(Value(FoldBlanks(text)));
      break;
    case dw::ColumnKind::DateTime:
      typed = ToDateTime(Value(FoldBlanks(text)));
      break;
    case dw::ColumnKind::Time:
      typed = ToTime(Value(FoldBlanks(text)));
      break;
    default: {
      std::optional<Decimal> d = Decimal::Parse(text);
      if (!d) return std::nullopt;
      typed = Value(*d);
    }
  }
  // Blank text has already returned, so a null at this point means the text was no date or time.
  // It is refused rather than stored as null.
  if (typed.IsNull()) return std::nullopt;
  return column.type.Convert(typed, column.width);
}

}  // namespace

// ---- Names of expressions -----------------------------------------------------

std::optional<Value> DataWindowBase::NameValue(std::string_view name, long row) const {
  // Looks a name up for an expression on one row. An unknown name gives nullopt, which differs
  // from a known name whose value is null.
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  const Slot& slot = it->second;
  switch (slot.kind) {
    case Slot::Kind::Column: {
      const dw::Row* r = FindRow(row, DwBuffer::Primary);
      // A row outside the primary buffer gives a null of the column's type and does not throw,
      // unlike GetItem.
      if (r == nullptr) return Value::Null(columns_[slot.index].type.ValueType());
      return r->value(slot.index);
    }
    case Slot::Kind::Compute: return ComputeValue(slot.index, row);
    case Slot::Kind::Total: return TotalValue(slot.index, row);
    case Slot::Kind::Argument: return arguments_[slot.index];
  }
  return std::nullopt;
}

// Evaluates a computed field afresh on each call; no result is kept. A field that names another
// one comes back here one level deeper, so with a naming b and b naming a, 32 levels run and the
// next call returns a default Value, which ends the circle.
Value DataWindowBase::ComputeValue(int object, long row) const {
  if (evaluation_depth_ >= kMaxEvaluationDepth) return Value();
  ++evaluation_depth_;
  // The destructor gives the level back even when Evaluate throws. Callers such as Describe and
  // Filter catch that error and carry on with the same object, so a plain decrement after the call
  // would lose a level per failure, and after 32 failures every computed field would answer a
  // default Value.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{evaluation_depth_};
  return objects_[object].expression->Evaluate(Context(*this), row);
}

// Adds up one row's crosstab cells for a single value: the total picks the value, and
// crosstab_cells_ lists the columns that hold it. The definition must have a crosstab, since it is
// dereferenced unchecked.
Value DataWindowBase::TotalValue(int total, long row) const {
  const dw::Row* r = FindRow(row, DwBuffer::Primary);
  if (r == nullptr) return Value::Null(Type::Decimal);
  int value = definition_->crosstab->totals[total].value;
  // The sum starts as "none" and not as zero, so a row without a single usable cell totals to
  // null. Cells of 10, null and 5 give 15, because cells without a decimal value are passed over.
  std::optional<Decimal> sum;
  for (int column : crosstab_cells_[value]) {
    std::optional<Decimal> cell = r->value(column).ToDecimal();
    if (cell) sum = sum ? *sum + *cell : *cell;
  }
  return sum ? Value(*sum) : Value::Null(Type::Decimal);
}

// ---- Reading items --------------------------------------------------------------

Value DataWindowBase::GetItem(long row, ColumnRef column, DwBuffer buffer, bool original) const {
  // The row is checked before the column, so when both are wrong the error speaks of the row.
  const dw::Row* r = FindRow(row, buffer);
  if (r == nullptr) ThrowBadItem("no such row", row, column);
  int index = ColumnIndex(column);
  if (index >= 0) return original ? r->Original(index) : r->value(index);
  // Computed fields and totals are worked out from the primary buffer and have no stored original.
  // Asking for one in another buffer, by number, or for its original value ends in "no such
  // column".
  if (column.by_name() && buffer == DwBuffer::Primary && !original) {
    auto it = names_.find(column.name());
    if (it != names_.end() && it->second.kind == Slot::Kind::Compute) {
      return ComputeValue(it->second.index, row);
    }
    if (it != names_.end() && it->second.kind == Slot::Kind::Total) {
      return TotalValue(it->second.index, row);
    }
  }
  ThrowBadItem("no such column", row, column);
}

// The typed getters differ only in the type they pass here. A missing row or column throws
// BadRowOrColumn from GetItem, and a value that does not fit throws InvalidConversion from
// ConvertItem.
Value DataWindowBase::GetItemAs(Type type, long row, ColumnRef column, DwBuffer buffer,
                                bool original) const {
  return ConvertItem(GetItem(row, column, buffer, original), type);
}

Value DataWindowBase::GetItemString(long row, ColumnRef column, DwBuffer buffer,
                                    bool original) const {
  return GetItemAs(Type::String, row, column, buffer, original);
}

// Asks for Real, which ConvertItem takes as any number, so a Decimal item comes back as a Decimal.
// Use GetItemDecimal where the type itself must be fixed.
Value DataWindowBase::GetItemNumber(long row, ColumnRef column, DwBuffer buffer,
                                    bool original) const {
  return GetItemAs(Type::Real, row, column, buffer, original);
}

Value DataWindowBase::GetItemDecimal(long row, ColumnRef column, DwBuffer buffer,
                                     bool original) const {
  return GetItemAs(Type::Decimal, row, column, buffer, original);
}

Value DataWindowBase::GetItemDate(long row, ColumnRef column, DwBuffer buffer,
                                  bool original) const {
  return GetItemAs(Type::Date, row, column, buffer, original);
}

Value DataWindowBase::GetItemDateTime(long row, ColumnRef column, DwBuffer buffer,
                                      bool original) const {
  return GetItemAs(Type::DateTime, row, column, buffer, original);
}

Value DataWindowBase::GetItemTime(long row, ColumnRef column, DwBuffer buffer,
                                  bool original) const {
  return GetItemAs(Type::Time, row, column, buffer, original);
}

// ---- Storing items ----------------------------------------------------------------

int DataWindowBase::SetItem(long row, ColumnRef column, const Value& value) {
  int index = ColumnIndex(column);
  // Storing answers -1 for a bad row or column where GetItem would throw. Rows count from 1, hence
  // the row - 1 below.
  if (index < 0 || row < 1 || row > RowCount()) return -1;
  const dw::ColumnDef& c = columns_[index];
  // Conversion to the column's type and width comes before the row is touched, so a refused value
  // leaves the old item in place.
  std::optional<Value> converted = c.type.Convert(value, c.width);
  if (!converted) return -1;
  primary_[row - 1].Set(index, std::move(*converted));
  // The hook runs after the store and so can read the new value. It takes a column number counted
  // from 1, so index 0 is passed as 1.
  OnItemSetByScript(row, index + 1);
  return 1;
}

// Stores what a user typed, read by ReadEditText. Unlike SetItem it does not call
// OnItemSetByScript, so keep the two paths apart when changing either.
int DataWindowBase::SetItemFromText(long row, ColumnRef column, std::string_view text) {
  int index = ColumnIndex(column);
  if (index < 0 || row < 1 || row > RowCount()) return -1;
  std::optional<Value> value = ReadEditText(text, columns_[index]);
  if (!value) return -1;
  primary_[row - 1].Set(index, std::move(*value));
  return 1;
}

// ---- Statuses -------------------------------------------------------------------

ItemStatus DataWindowBase::GetItemStatus(long row, ColumnRef column, DwBuffer buffer) const {
  const dw::Row* r = FindRow(row, buffer);
  if (r == nullptr) ThrowBadItem("no such row", row, column);
  // Column number 0 stands for the row itself, so it must be tested before ColumnIndex looks for a
  // real column.
  if (!column.by_name() && column.number() == 0) return r->status();
  int index = ColumnIndex(column);
  if (index < 0) ThrowBadItem("no such column", row, column);
  // A single item is only ever reported as modified or not modified; the other statuses belong to
  // rows.
  return r->ItemModified(index) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

// Answers -1 where GetItemStatus throws, both for a bad row or column and when the row refuses the
// change of status.
int DataWindowBase::SetItemStatus(long row, ColumnRef column, DwBuffer buffer, ItemStatus status) {
  dw::RowBuffer& rows = Buffer(buffer);
  if (row < 1 || row > static_cast<long>(rows.size())) return -1;
  dw::Row& r = rows[row - 1];
  if (!column.by_name() && column.number() == 0) return r.SetStatus(status) ? 1 : -1;
  int index = ColumnIndex(column);
  if (index < 0) return -1;
  return r.SetItemStatus(index, status) ? 1 : -1;
}

// ---- Object notation ------------------------------------------------------------

DataRows DataWindowBase::GetObjectData(DwBuffer buffer) const {
  DataRows rows;
  for (const dw::Row& row : Buffer(buffer)) rows.push_back(row.values());
  return rows;
}

// Replaces the whole primary buffer; the other buffers are not touched. The new rows are built
// aside in full, so a row that throws leaves the present data as it was.
void DataWindowBase::SetObjectData(const DataRows& rows) {
  dw::RowBuffer copies;
  copies.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() > columns_.size()) {
      throw RuntimeError(ErrorKind::BadRowOrColumn,
                         "Object.Data: row " + std::to_string(r + 1) + " has " +
                             std::to_string(rows[r].size()) + " values for " +
                             std::to_string(columns_.size()) + " columns");
    }
    std::vector<Value> values;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const dw::ColumnDef& column = columns_[c];
      // A short row is filled up with nulls: two values for three columns leave the third null.
      // Surplus values were refused above instead of being dropped.
      Value source = c < rows[r].size() ? rows[r][c] : Value::Null(column.type.ValueType());
      std::optional<Value> v = column.type.Convert(source, column.width);
      if (!v) {
        throw RuntimeError(ErrorKind::InvalidConversion,
                           "Object.Data: " + DebugString(source) + " does not fit column " +
                               column.name + " of row " + std::to_string(r + 1));
      }
      values.push_back(std::move(*v));
    }
    dw::Row copy = dw::Row::Retrieved(std::move(values));
    copy.MarkCopied();
    copies.push_back(std::move(copy));
  }
  // The order matters: the current row is chosen among the new rows, and OnRowsChanged runs when
  // both are in place. Row 0 means there is no current row.
  primary_ = std::move(copies);
  MoveCurrentRow(primary_.empty() ? 0 : 1);
  OnRowsChanged();
}

std::string DataWindowBase::GetObjectProperty(std::string_view object,
                                              std::string_view property) const {
  std::string answer = Describe(std::string(object) + "." + std::string(property));
  // Only "!" is an error. A "?" means a known property without a value and is handed back to the
  // caller.
  if (answer == "!") {
    throw RuntimeError(ErrorKind::CallFailed, "no property " + std::string(object) + "." +
                                                  std::string(property) + " in " + data_object_);
  }
  return answer;
}

void DataWindowBase::SetObjectProperty(std::string_view object, std::string_view property,
                                       const Value& value) {
  // Stays empty for a null value, so setting a property to null passes an empty text to
  // ChangeProperty.
  std::string text;
  if (value.type() == Type::Boolean && !value.IsNull()) {
    text = value.AsBool() ? "1" : "0";
  } else if (!value.IsNull()) {
    text = value.type() == Type::String ? value.AsString() : String(value).AsString();
  }
  // The first call only checks and the second applies, the same two steps Modify takes for its
  // whole list.
  std::string error = ChangeProperty(object, property, text, false);
  if (error.empty()) error = ChangeProperty(object, property, text, true);
  if (!error.empty()) throw RuntimeError(ErrorKind::CallFailed, error);
}

// ---- Evaluation -----------------------------------------------------------------

std::optional<Value> DataWindowBase::Evaluate(std::string_view expression, long row,
                                              std::string* error) const {
  // A text that does not parse gives nullopt, with the reason in `error`. A failure during
  // evaluation is not caught here and reaches the caller as a RuntimeError.
  std::optional<dw::Expression> parsed = dw::Expression::Parse(expression, error);
  if (!parsed) return std::nullopt;
  return parsed->Evaluate(Context(*this), row);
}

}  // namespace rt

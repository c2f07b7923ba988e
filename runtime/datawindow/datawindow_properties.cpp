// The property language: Describe, Modify and the evaluation of property
// expressions on a row.
#include <string>

#include "runtime/builtins.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/datawindow_context.h"
#include "runtime/datawindow/property_language.h"
#include "runtime/runtime_error.h"
#include "runtime/transaction.h"
#include "sqldb/database.h"

namespace rt {
namespace {

std::string YesNo(bool yes) { return yes ? "yes" : "no"; }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The text a property expression's result shows as.
std::string ResultText(const Value& value) {
  // A null result shows as empty text, so in Describe it cannot be confused with the "!" of a
  // failed expression.
  if (value.IsNull()) return "";
  if (value.type() == Type::Boolean) return value.AsBool() ? "1" : "0";
  return String(value).AsString();
}

// Properties whose default is a number take only numbers as constants.
bool AcceptsConstant(const dw::PropertyInfo& info, const std::string& constant) {
  // The default text decides the kind: a property with default "0" takes "12" but not "abc", while
  // one without a default, or with a default that is no number, takes anything.
  if (!info.has_default || !Decimal::Parse(info.default_text)) return true;
  return Decimal::Parse(constant).has_value();
}

const char* UpdateWhereCode(dw::UpdateWhere where) {
  switch (where) {
    case dw::UpdateWhere::Key: return "0";
    case dw::UpdateWhere::KeyAndUpdatable: return "1";
    case dw::UpdateWhere::KeyAndModified: return "2";
  }
  return "0";
}

}  // namespace

// ---- Describe -------------------------------------------------------------------

std::string DataWindowBase::Describe(std::string_view text) const {
  // Answers stand in the order of the items, one per line, and a failing item does not stop the
  // rest: three items with a bad second one give the first answer, "!", and the third. A text
  // without items gives a single "!".
  std::string answer;
  bool first = true;
  for (std::string_view item : dw::SplitDescribeItems(text)) {
    if (!first) answer += '\n';
    first = false;
    try {
      answer += DescribeItem(item);
    } catch (const RuntimeError&) {
      answer += "!";  // an Evaluate that failed on its row
    }
  }
  return first ? "!" : answer;
}

// Answers one item, with "!" for whatever cannot be found or parsed. A RuntimeError from an
// evaluation is left for Describe to catch.
std::string DataWindowBase::DescribeItem(std::string_view item) const {
  if (!definition_) return "!";
  bool is_evaluate = false;
  std::optional<dw::EvaluateRef> evaluate = dw::ParseEvaluate(item, &is_evaluate);
  if (is_evaluate) {
    // ParseEvaluate reports separately that the item is an Evaluate, so a malformed one ends here
    // and is not tried as object.property.
    if (!evaluate) return "!";
    std::optional<Value> value = Evaluate(evaluate->expression, evaluate->row);
    return value ? ResultText(*value) : "!";
  }
  std::optional<dw::PropertyRef> ref = dw::SplitPropertyRef(item);
  if (!ref) return "!";
  if (dw::EqualsIgnoreCase(ref->object, "datawindow")) return DescribeDataWindow(ref->property);
  const dw::LayoutObject* object = FindObject(ref->object);
  if (object == nullptr) return "!";
  return DescribeProperty(*object, ref->property);
}

// Two kinds of answer come from here: plain properties are read from what was stored or defaulted,
// and derived ones are worked out from the present state. "!" means an unknown property, "?" a
// known one without a value.
std::string DataWindowBase::DescribeDataWindow(std::string_view property) const {
  const dw::PropertyInfo* info = dw::FindProperty(dw::ObjectKind::DataWindow, property);
  if (info == nullptr) return "!";
  if (!info->derived) {
    const dw::PropertyValue* stored = datawindow_.Find(property);
    if (stored) return stored->DescribeText();
    return info->has_default ? std::string(info->default_text) : "?";
  }
  const std::optional<dw::UpdateDef>& update = definition_->update;
  // The comparisons use the path from the property table, not the caller's spelling, so a new
  // branch must match the table's form.
  std::string_view p = info->path;
  if (p == "column.count") return std::to_string(ColumnCount());
  if (p == "processing") return std::to_string(dw::ProcessingCode(definition_->processing));
  if (p == "bands") return "header\tdetail\tsummary\tfooter";
  if (p == "table.select") return select_.value_or("");
  if (p == "table.updatetable") return update ? update->table : "?";
  // Without an update definition this and the next property still answer, with "0" and "yes",
  // where the update table answers "?".
  if (p == "table.updatewhere") return update ? UpdateWhereCode(update->where) : "0";
  if (p == "table.updatekeyinplace") return YesNo(!update || update->key_in_place);
  // Sort and filter text come from the last accepted SetSort and SetFilter, whether or not the
  // rows have been put in that order since.
  if (p == "table.sort") return sort_text_.empty() ? "?" : sort_text_;
  if (p == "table.filter") return filter_text_.empty() ? "?" : filter_text_;
  if (p == "table.arguments") {
    std::string arguments;
    for (const dw::ArgumentDef& a : definition_->arguments) {
      // Each argument ends with a newline, the last one included, whereas the object names below
      // have tabs only between them.
      arguments += a.name + "\t" + a.spelling + "\n";
    }
    return arguments.empty() ? "?" : arguments;
  }
  if (p == "objects") {
    std::string names;
    for (const dw::LayoutObject& o : objects_) names += (names.empty() ? "" : "\t") + o.name;
    return names;
  }
  return "!";
}

// Works like DescribeDataWindow for one object of the layout. The derived properties every object
// may have are tried first, then those of columns.
std::string DataWindowBase::DescribeProperty(const dw::LayoutObject& object,
                                             std::string_view property) const {
  const dw::PropertyInfo* info = dw::FindProperty(object.kind, property);
  if (info == nullptr) return "!";
  if (!info->derived) {
    const dw::PropertyValue* stored = object.properties.Find(property);
    if (stored) return stored->DescribeText();
    return info->has_default ? std::string(info->default_text) : "?";
  }
  std::string_view p = info->path;
  if (p == "name") return object.name;
  if (p == "type") return std::string(dw::ObjectKindName(object.kind));
  if (p == "expression") return object.expression ? object.expression->Text() : "?";
  // From here on object.column is used as an index into columns_, so objects of other kinds must
  // have returned.
  if (object.kind != dw::ObjectKind::Column) return "!";
  const dw::ColumnDef& column = columns_[object.column];
  const std::optional<dw::UpdateDef>& update = definition_->update;
  bool built = object.built;
  // Columns are stored from 0 and shown from 1, so the first column answers "1".
  if (p == "id") return std::to_string(object.column + 1);
  if (p == "coltype") return column.type.Spelling();
  if (p == "dbname") return column.dbname;
  // A built column answers "no" for both key and update, whatever the update definition lists.
  if (p == "key") return YesNo(update && !built && Contains(update->key, object.column));
  if (p == "update") return YesNo(update && !built && Contains(update->updatable, object.column));
  return "!";
}

// ---- Modify -----------------------------------------------------------------------

std::string DataWindowBase::Modify(std::string_view text) {
  std::string error;
  std::optional<std::vector<dw::ModifyChange>> changes = dw::ParseModify(text, &error);
  if (!changes) return error;
  if (!definition_) return "Line 1 Column 1: the DataWindow has no DataWindow object";
  // The first pass checks each change without storing anything, so Modify is all or nothing: if
  // the second of three changes is refused, the first has not been applied either. Each change is
  // checked against the state before the call, not against the effect of earlier changes in the
  // list.
  for (const dw::ModifyChange& change : *changes) {
    error = ChangeProperty(change.object, change.property, change.value, false);
    if (!error.empty()) return error;
  }
  // The answers are not looked at, because the same calls have just passed with apply set to
  // false. A new check in ChangeProperty must therefore run in both modes.
  for (const dw::ModifyChange& change : *changes) {
    ChangeProperty(change.object, change.property, change.value, true);
  }
  return "";
}

// Checks one change and, when `apply` is true, stores it. An empty answer means accepted;
// otherwise the text begins with "object.property: " and gives the reason. Modify and
// SetObjectProperty both call it twice, so nothing may be stored while `apply` is false.
std::string DataWindowBase::ChangeProperty(std::string_view object_name, std::string_view property,
                                           const std::string& value, bool apply) {
  std::string where = std::string(object_name) + "." + std::string(property) + ": ";
  if (!definition_) return where + "the DataWindow has no DataWindow object";
  bool is_datawindow = dw::EqualsIgnoreCase(object_name, "datawindow");
  // For the DataWindow itself `object` stays null, and its kind and property set are chosen
  // through is_datawindow instead.
  dw::LayoutObject* object = is_datawindow ? nullptr : FindObject(object_name);
  if (!is_datawindow && object == nullptr) return where + "unknown object";
  dw::ObjectKind kind = is_datawindow ? dw::ObjectKind::DataWindow : object->kind;
  const dw::PropertyInfo* info = dw::FindProperty(kind, property);
  if (info == nullptr) return where + "unknown property";
  if (!info->writable) return where + "the property cannot be changed";

  // The SELECT is kept in select_ and not in a property set, so it needs its own branch.
  // CheckSelect runs in the checking and in the applying call, and each may prepare the statement
  // on the database.
  if (info->derived && info->path == "table.select") {
    if (!select_) return where + "the DataWindow has no SELECT";
    std::string refused = CheckSelect(value);
    if (!refused.empty()) return where + refused;
    if (apply) select_ = value;
    return "";
  }
  if (info->derived && info->path == "expression") {
    std::string fault;
    std::optional<dw::Expression> expression = dw::Expression::Parse(value, &fault);
    if (!expression) return where + "expression does not parse: " + fault;
    if (apply) object->expression = std::move(*expression);
    return "";
  }
  std::string fault;
  std::optional<dw::PropertyValue> parsed = dw::PropertyValue::FromText(value, &fault);
  if (!parsed) return where + "expression does not parse: " + fault;
  // A numeric property may hold an expression without a constant, since the value then comes from
  // the row. With default "0", a lone constant "abc" is refused, and so is "abc" followed by an
  // expression.
  if (!AcceptsConstant(*info, parsed->Constant()) &&
      !(parsed->HasExpression() && parsed->Constant().empty())) {
    return where + "\"" + parsed->Constant() + "\" is no number";
  }
  if (apply) {
    dw::PropertySet& set = is_datawindow ? datawindow_ : object->properties;
    // Stored under the table's path, so different accepted spellings of a property share one
    // entry.
    set.Set(info->path, std::move(*parsed));
  }
  return "";
}

// Returns why a SELECT cannot be used, or empty text when it can. ChangeProperty has already made
// sure that definition_ is set, which the column count below relies on.
std::string DataWindowBase::CheckSelect(const std::string& select) const {
  if (dw::TrimBlanks(select).empty()) return "the SELECT is empty";
  sqldb::Database* db = transaction_ != nullptr ? transaction_->Session() : nullptr;
  if (db == nullptr) return "";  // checked by the database at the next retrieval
  sqldb::Error error;
  // The statement is prepared to get the database's verdict and its column count; no rows are
  // fetched, and it is released on return.
  std::unique_ptr<sqldb::Statement> statement = db->Prepare(select, &error);
  if (!statement) return error.text;
  size_t columns = definition_->columns.size();
  // The count is held against the definition's own columns, not columns_. Five selected columns
  // for a definition of four give "the SELECT gives 5 columns for 4".
  if (statement->ColumnCount() != static_cast<int>(columns)) {
    return "the SELECT gives " + std::to_string(statement->ColumnCount()) + " columns for " +
           std::to_string(columns);
  }
  return "";
}

// ---- Evaluation on a row ------------------------------------------------------

std::string DataWindowBase::EvaluateProperty(std::string_view object_name, std::string_view property,
                                             long row) const {
  if (!definition_) return "!";
  bool is_datawindow = dw::EqualsIgnoreCase(object_name, "datawindow");
  const dw::LayoutObject* object = is_datawindow ? nullptr : FindObject(object_name);
  if (!is_datawindow && object == nullptr) return "!";
  const dw::PropertySet& set = is_datawindow ? datawindow_ : object->properties;
  const dw::PropertyValue* stored = set.Find(property);
  // Only a stored property with an expression depends on the row. Constants, defaults and derived
  // properties get the same answer as Describe, including "!" and "?", which DisplayText tests
  // for.
  if (stored == nullptr || !stored->HasExpression()) {
    return is_datawindow ? DescribeDataWindow(property) : DescribeProperty(*object, property);
  }
  try {
    return ResultText(stored->Expr()->Evaluate(Context(*this), row));
  } catch (const RuntimeError&) {
    return stored->Constant();  // drawn with its default, as a row that cannot evaluate
  }
}

}  // namespace rt

#include "runtime/datawindow/definition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "runtime/datawindow/sort_criteria.h"
#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

using nlohmann::json;

// A fault in a definition file, with the path of the key where it is.
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(const std::string& where, const std::string& what)
      : std::runtime_error(where + ": " + what) {}
};

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Join(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string Index(const std::string& where, size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

const json& Required(const json& object, std::string_view key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw DefinitionError(where, "missing \"" + std::string(key) + "\"");
  return *it;
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) throw DefinitionError(where, "a text is expected");
  return value.get<std::string>();
}

std::string Name(const json& object, const std::string& where) {
  std::string name = Text(Required(object, "name", where), Join(where, "name"));
  if (name.empty()) throw DefinitionError(where, "empty name");
  return ToLower(name);
}

const json& Array(const json& value, const std::string& where) {
  if (!value.is_array()) throw DefinitionError(where, "an array is expected");
  return value;
}

const json& Object(const json& value, const std::string& where) {
  if (!value.is_object()) throw DefinitionError(where, "an object is expected");
  return value;
}

// The constant text of a scalar: numbers in their shortest form, flags 1/0.
std::string ScalarText(const json& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number()) return value.dump();
  throw DefinitionError(where, "a number, text or flag is expected");
}

Expression ParseExpression(const std::string& text, const std::string& where) {
  std::string error;
  std::optional<Expression> expression = Expression::Parse(text, &error);
  if (!expression) throw DefinitionError(where, "expression does not parse: " + error);
  return std::move(*expression);
}

bool IsPropertyExpression(const json& value) {
  return value.is_object() && value.contains("expression");
}

PropertyValue ReadPropertyValue(const json& value, const std::string& where) {
  if (!IsPropertyExpression(value)) return PropertyValue(ScalarText(value, where));
  for (const auto& [key, unused] : value.items()) {
    if (key != "expression" && key != "default") {
      throw DefinitionError(Join(where, key), "unknown key of a property expression");
    }
  }
  std::string text = Text(value["expression"], Join(where, "expression"));
  std::string fallback = value.contains("default") ? ScalarText(value["default"], where) : "";
  return PropertyValue(std::move(fallback), ParseExpression(text, Join(where, "expression")));
}

// "display\tdata/display\tdata/": the code table as Describe answers it.
std::string CodeTable(const json& values, const std::string& where) {
  std::string table;
  size_t i = 0;
  for (const json& entry : Array(values, where)) {
    std::string at = Index(where, i++);
    Object(entry, at);
    table += ScalarText(Required(entry, "display", at), Join(at, "display")) + "\t" +
             ScalarText(Required(entry, "data", at), Join(at, "data")) + "/";
  }
  return table;
}

// Stores the layout keys of `object` (all but `structural`) as properties of
// `kind`, nested objects as dotted paths. A key the kind does not have, or
// one the engine answers itself, is refused.
void ReadProperties(const json& object, ObjectKind kind, const std::set<std::string>& structural,
                    const std::string& where, PropertySet& out, const std::string& prefix = "") {
  for (const auto& [key, value] : object.items()) {
    if (prefix.empty() && structural.count(key)) continue;
    std::string path = prefix.empty() ? ToLower(key) : prefix + "." + ToLower(key);
    std::string at = Join(where, key);
    if (kind == ObjectKind::Column && path == "values") {
      out.Set(path, PropertyValue(CodeTable(value, at)));
      continue;
    }
    if (value.is_object() && !IsPropertyExpression(value)) {
      ReadProperties(value, kind, structural, where, out, path);
      continue;
    }
    const PropertyInfo* info = FindProperty(kind, path);
    if (info == nullptr || info->derived) throw DefinitionError(at, "unknown property");
    out.Set(path, ReadPropertyValue(value, at));
  }
}

Processing ReadProcessing(const json& value, const std::string& where) {
  std::string text = ToLower(Text(value, where));
  if (text == "freeform") return Processing::FreeForm;
  if (text == "tabular") return Processing::Tabular;
  if (text == "grid") return Processing::Grid;
  if (text == "crosstab") return Processing::Crosstab;
  throw DefinitionError(where, "unknown processing \"" + text + "\"");
}

std::string ReadSelect(const json& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  std::string select;
  size_t i = 0;
  for (const json& line : Array(value, where)) {
    if (i > 0) select += "\r\n";
    select += Text(line, Index(where, i++));
  }
  return select;
}

ArgumentDef ReadArgument(const json& value, const std::string& where) {
  Object(value, where);
  ArgumentDef argument;
  argument.name = Name(value, where);
  argument.spelling = ToLower(Text(Required(value, "type", where), Join(where, "type")));
  static const std::pair<std::string_view, Type> kTypes[] = {
      {"number", Type::Decimal}, {"decimal", Type::Decimal}, {"string", Type::String},
      {"date", Type::Date},      {"datetime", Type::DateTime}, {"time", Type::Time},
  };
  for (const auto& [spelling, type] : kTypes) {
    if (argument.spelling == spelling) {
      argument.type = type;
      return argument;
    }
  }
  throw DefinitionError(Join(where, "type"), "unknown argument type \"" + argument.spelling + "\"");
}

class Reader {
 public:
  explicit Reader(const json& root) : root_(root) {}

  std::shared_ptr<Definition> Read() {
    Object(root_, "definition");
    CheckKeys(root_, "", {"name", "processing", "select", "arguments", "update", "sort", "filter",
                          "zoom", "color", "units", "readonly", "bands", "columns", "texts",
                          "buttons", "computes", "lines", "crosstab"});
    auto definition = std::make_shared<Definition>();
    def_ = definition.get();
    def_->name = Name(root_, "");
    def_->processing = ReadProcessing(Required(root_, "processing", ""), "processing");
    if (root_.contains("select")) def_->select = ReadSelect(root_["select"], "select");
    if (root_.contains("arguments")) ReadArguments();
    def_->sort = Optional("sort");
    def_->filter = Optional("filter");
    ReadDataWindowProperties();
    ReadColumns();
    ReadObjects("texts", ObjectKind::Text);
    ReadObjects("buttons", ObjectKind::Button);
    ReadObjects("computes", ObjectKind::Compute);
    ReadObjects("lines", ObjectKind::Line);
    if (root_.contains("update")) ReadUpdate(root_["update"]);
    ReadCrosstab();
    CheckSource();
    CheckSortAndFilter();
    return definition;
  }

 private:
  static void CheckKeys(const json& object, const std::string& where,
                        std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, unused] : object.items()) {
      bool known = false;
      for (std::string_view a : allowed) known = known || key == a;
      if (!known) throw DefinitionError(Join(where, key), "unknown key");
    }
  }

  std::string Optional(std::string_view key) {
    return root_.contains(key) ? Text(root_[std::string(key)], std::string(key)) : "";
  }

  void ReadArguments() {
    size_t i = 0;
    for (const json& a : Array(root_["arguments"], "arguments")) {
      def_->arguments.push_back(ReadArgument(a, Index("arguments", i++)));
    }
  }

  void ReadDataWindowProperties() {
    for (std::string_view key : {"zoom", "color", "units", "readonly"}) {
      if (root_.contains(key)) {
        def_->datawindow.Set(key, ReadPropertyValue(root_[std::string(key)], std::string(key)));
      }
    }
    if (!root_.contains("bands")) return;
    const json& bands = Object(root_["bands"], "bands");
    for (const auto& [band, value] : bands.items()) {
      std::string at = Join("bands", band);
      if (band != "header" && band != "detail" && band != "summary" && band != "footer") {
        throw DefinitionError(at, "unknown band");
      }
      for (const auto& [key, v] : Object(value, at).items()) {
        std::string path = band + "." + key;
        const PropertyInfo* info = FindProperty(ObjectKind::DataWindow, path);
        if (info == nullptr) throw DefinitionError(Join(at, key), "unknown property");
        def_->datawindow.Set(path, ReadPropertyValue(v, Join(at, key)));
      }
    }
  }

  void AddName(const std::string& name, const std::string& where) {
    if (!names_.insert(name).second) throw DefinitionError(where, "name \"" + name + "\" used twice");
  }

  void ReadColumns() {
    const json& columns = Array(Required(root_, "columns", ""), "columns");
    if (columns.empty()) throw DefinitionError("columns", "no column");
    size_t i = 0;
    for (const json& c : columns) {
      std::string at = Index("columns", i++);
      Object(c, at);
      ColumnDef column = ReadColumn(c, at);
      LayoutObject object{ObjectKind::Column, column.name, static_cast<int>(def_->columns.size()),
                          std::nullopt, {}};
      ReadProperties(c, ObjectKind::Column, {"name", "dbname", "type", "lengthunit"}, at,
                     object.properties);
      AddName(column.name, at);
      def_->columns.push_back(std::move(column));
      def_->objects.push_back(std::move(object));
    }
  }

  static ColumnDef ReadColumn(const json& c, const std::string& at) {
    std::string name = Name(c, at);
    std::string spelling = Text(Required(c, "type", at), Join(at, "type"));
    std::optional<ColumnType> type = ColumnType::Parse(spelling);
    if (!type) throw DefinitionError(Join(at, "type"), "unknown column type \"" + spelling + "\"");
    ColumnDef column{name, name, *type, WidthUnit::Characters, std::nullopt};
    if (c.contains("dbname")) column.dbname = Text(c["dbname"], Join(at, "dbname"));
    if (c.contains("lengthunit")) {
      std::string unit = Text(c["lengthunit"], Join(at, "lengthunit"));
      if (unit == "bytes") {
        column.width = WidthUnit::Bytes;
      } else if (unit != "characters") {
        throw DefinitionError(Join(at, "lengthunit"), "\"characters\" or \"bytes\" is expected");
      }
    }
    if (c.contains("initial")) {
      column.initial = ScalarText(c["initial"], Join(at, "initial"));
      if (!type->Convert(Value(*column.initial), column.width)) {
        throw DefinitionError(Join(at, "initial"), "initial value does not fit the column");
      }
    }
    return column;
  }

  void ReadObjects(std::string_view key, ObjectKind kind) {
    if (!root_.contains(key)) return;
    std::string list(key);
    size_t i = 0;
    for (const json& o : Array(root_[list], list)) {
      std::string at = Index(list, i++);
      Object(o, at);
      LayoutObject object{kind, Name(o, at), -1, std::nullopt, {}};
      std::set<std::string> structural{"name"};
      if (kind == ObjectKind::Compute) {
        structural.insert("expression");
        std::string text = Text(Required(o, "expression", at), Join(at, "expression"));
        object.expression = ParseExpression(text, Join(at, "expression"));
      }
      ReadProperties(o, kind, structural, at, object.properties);
      AddName(object.name, at);
      def_->objects.push_back(std::move(object));
    }
  }

  int ColumnIndex(const json& name, const std::string& where) const {
    std::string wanted = ToLower(Text(name, where));
    for (size_t i = 0; i < def_->columns.size(); ++i) {
      if (def_->columns[i].name == wanted) return static_cast<int>(i);
    }
    throw DefinitionError(where, "no column \"" + wanted + "\"");
  }

  std::vector<int> ColumnList(const json& names, const std::string& where) const {
    std::vector<int> indexes;
    size_t i = 0;
    for (const json& n : Array(names, where)) indexes.push_back(ColumnIndex(n, Index(where, i++)));
    return indexes;
  }

  void ReadUpdate(const json& u) {
    Object(u, "update");
    CheckKeys(u, "update", {"table", "key", "updatable", "where", "keymodification"});
    UpdateDef update;
    update.table = Text(Required(u, "table", "update"), "update.table");
    if (update.table.empty()) throw DefinitionError("update.table", "empty table name");
    update.key = ColumnList(Required(u, "key", "update"), "update.key");
    if (update.key.empty()) throw DefinitionError("update.key", "no key column");
    update.updatable = ColumnList(Required(u, "updatable", "update"), "update.updatable");
    if (u.contains("where")) {
      std::string where = Text(u["where"], "update.where");
      if (where == "key") {
        update.where = UpdateWhere::Key;
      } else if (where == "key_and_updatable") {
        update.where = UpdateWhere::KeyAndUpdatable;
      } else if (where == "key_and_modified") {
        update.where = UpdateWhere::KeyAndModified;
      } else {
        throw DefinitionError("update.where", "unknown where mode \"" + where + "\"");
      }
    }
    if (u.contains("keymodification")) {
      std::string mode = Text(u["keymodification"], "update.keymodification");
      if (mode == "delete_insert") {
        update.key_in_place = false;
      } else if (mode != "update") {
        throw DefinitionError("update.keymodification", "unknown mode \"" + mode + "\"");
      }
    }
    def_->update = std::move(update);
  }

  void ReadCrosstab() {
    bool is_crosstab = def_->processing == Processing::Crosstab;
    if (!root_.contains("crosstab")) {
      if (is_crosstab) throw DefinitionError("crosstab", "a crosstab needs its crosstab block");
      return;
    }
    if (!is_crosstab) throw DefinitionError("crosstab", "only a crosstab has a crosstab block");
    const json& c = Object(root_["crosstab"], "crosstab");
    CheckKeys(c, "crosstab", {"rows", "columns", "values", "totals"});
    CrosstabDef crosstab;
    crosstab.rows = ColumnList(Required(c, "rows", "crosstab"), "crosstab.rows");
    if (crosstab.rows.empty()) throw DefinitionError("crosstab.rows", "no row column");
    crosstab.columns = ColumnIndex(Required(c, "columns", "crosstab"), "crosstab.columns");
    size_t i = 0;
    for (const json& v : Array(Required(c, "values", "crosstab"), "crosstab.values")) {
      crosstab.values.push_back(ReadCrosstabValue(v, Index("crosstab.values", i++), crosstab.rows));
    }
    if (crosstab.values.empty()) throw DefinitionError("crosstab.values", "no value");
    if (c.contains("totals")) ReadCrosstabTotals(c["totals"], crosstab);
    def_->crosstab = std::move(crosstab);
  }

  CrosstabValue ReadCrosstabValue(const json& v, const std::string& at,
                                  const std::vector<int>& rows) {
    Object(v, at);
    std::string name = Name(v, at);
    std::string text = Text(Required(v, "expression", at), Join(at, "expression"));
    std::string spelling = Text(Required(v, "type", at), Join(at, "type"));
    std::optional<ColumnType> type = ColumnType::Parse(spelling);
    if (!type) throw DefinitionError(Join(at, "type"), "unknown column type \"" + spelling + "\"");
    CrosstabValue value{name, ParseExpression(text, Join(at, "expression")), *type, {}};
    ReadProperties(v, ObjectKind::Column, {"name", "expression", "type"}, at, value.properties);
    // A value may take the name of a source column that is not shown, as
    // "kf" of "sum(kf for crosstab)" does; any other name must be new.
    bool hidden_source = false;
    for (size_t c = 0; c < def_->columns.size(); ++c) {
      bool shown = Contains(rows, static_cast<int>(c));
      hidden_source = hidden_source || (!shown && def_->columns[c].name == name);
    }
    if (!hidden_source) AddName(name, at);
    return value;
  }

  void ReadCrosstabTotals(const json& totals, CrosstabDef& crosstab) {
    size_t i = 0;
    for (const json& t : Array(totals, "crosstab.totals")) {
      std::string at = Index("crosstab.totals", i++);
      Object(t, at);
      CheckKeys(t, at, {"name", "value"});
      CrosstabTotal total{Name(t, at), -1};
      std::string value = ToLower(Text(Required(t, "value", at), Join(at, "value")));
      for (size_t k = 0; k < crosstab.values.size(); ++k) {
        if (crosstab.values[k].name == value) total.value = static_cast<int>(k);
      }
      if (total.value < 0) throw DefinitionError(Join(at, "value"), "no value \"" + value + "\"");
      AddName(total.name, at);
      crosstab.totals.push_back(std::move(total));
    }
  }

  void CheckSource() const {
    if (def_->select) return;
    if (!def_->arguments.empty()) throw DefinitionError("arguments", "an external source has none");
    if (def_->update) throw DefinitionError("update", "an external source has no update table");
    if (def_->crosstab) throw DefinitionError("select", "a crosstab needs a SELECT");
  }

  // The initial criteria must be ones SetSort and SetFilter take.
  void CheckSortAndFilter() const {
    if (!def_->filter.empty()) ParseExpression(def_->filter, "filter");
    std::optional<std::vector<SortCriterion>> criteria = SplitSortCriteria(def_->sort);
    if (!criteria) throw DefinitionError("sort", "an empty criterion");
    for (const SortCriterion& c : *criteria) {
      std::string text(c.expression);
      if (text.front() == '#') {
        int n = std::atoi(text.c_str() + 1);
        if (n < 1 || n > static_cast<int>(def_->columns.size())) {
          throw DefinitionError("sort", "no column " + text);
        }
      } else if (IsPlainName(text)) {
        if (!SortableName(ToLower(text))) throw DefinitionError("sort", "no column \"" + text + "\"");
      } else {
        ParseExpression(text, "sort");
      }
    }
  }

  // Whether `name` is a column or a computed field.
  bool SortableName(const std::string& name) const {
    for (const ColumnDef& c : def_->columns) {
      if (c.name == name) return true;
    }
    for (const LayoutObject& o : def_->objects) {
      if (o.kind == ObjectKind::Compute && o.name == name) return true;
    }
    return false;
  }

  const json& root_;
  Definition* def_ = nullptr;
  std::set<std::string> names_;
};

}  // namespace

int ProcessingCode(Processing processing) {
  switch (processing) {
    case Processing::FreeForm:
    case Processing::Tabular: return 0;
    case Processing::Grid: return 1;
    case Processing::Crosstab: return 4;
  }
  return 0;
}

std::shared_ptr<const Definition> Definition::Parse(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text);
    return Reader(root).Read();
  } catch (const json::exception& e) {
    if (error) *error = std::string("not valid JSON: ") + e.what();
  } catch (const DefinitionError& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}

}  // namespace rt::dw

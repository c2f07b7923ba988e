// A DataWindow object as its definition file describes it.
//
// A Definition is read once from its JSON file (the form is documented in
// module/datawindows/README.md) and never changed afterwards: every
// DataWindow that is given the object works on its own copy of the parts
// that Modify can change, so a fresh assignment of DataObject always starts
// from the definition as designed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/column_type.h"
#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/property.h"
#include "runtime/datawindow/property_catalog.h"

namespace rt::dw {

enum class Processing { FreeForm, Tabular, Grid, Crosstab };

// The number Describe("DataWindow.Processing") answers: 0, 1 or 4.
int ProcessingCode(Processing processing);

struct ArgumentDef {
  std::string name;  // lower case, without the colon
  Type type;         // Decimal for "number" and "decimal"
  std::string spelling;  // "number", "string", "datetime", ...
};

enum class UpdateWhere { Key, KeyAndUpdatable, KeyAndModified };

struct UpdateDef {
  std::string table;
  std::vector<int> key;        // column indexes (0-based)
  std::vector<int> updatable;  // column indexes (0-based)
  UpdateWhere where = UpdateWhere::Key;
  bool key_in_place = true;    // a changed key is one UPDATE
};

struct ColumnDef {
  std::string name;    // lower case
  std::string dbname;  // as written
  ColumnType type;
  WidthUnit width = WidthUnit::Characters;
  std::optional<std::string> initial;  // text of the initial value
};

// A layout object: a column's field, a text, a button, a computed field or
// a line. Columns appear here too (kind Column, `column` their index), so
// that every object answers Describe the same way.
struct LayoutObject {
  ObjectKind kind;
  std::string name;  // lower case
  int column = -1;   // the column's index for kind Column
  std::optional<Expression> expression;  // a computed field's expression
  PropertySet properties;
  bool built = false;  // made by a crosstab's retrieval, dropped by the next
};

// One value of a crosstab: "sum(kf for crosstab)" becomes one column per
// distinct heading.
struct CrosstabValue {
  std::string name;  // the first built column's name
  Expression expression;
  ColumnType type;
  PropertySet properties;  // layout given to every built column
};

struct CrosstabTotal {
  std::string name;   // read by name like a computed field
  int value = 0;      // index into CrosstabDef::values
};

struct CrosstabDef {
  std::vector<int> rows;  // source column indexes that make a shown row
  int columns = 0;        // source column index whose values head columns
  std::vector<CrosstabValue> values;
  std::vector<CrosstabTotal> totals;
};

struct Definition {
  std::string name;  // lower case
  Processing processing = Processing::FreeForm;
  std::optional<std::string> select;  // nullopt: external source
  std::vector<ArgumentDef> arguments;
  std::optional<UpdateDef> update;
  std::string sort;
  std::string filter;
  std::vector<ColumnDef> columns;      // in definition order
  std::vector<LayoutObject> objects;   // columns first, in column order
  PropertySet datawindow;              // DataWindow-level properties
  std::optional<CrosstabDef> crosstab;

  // Parses a definition file's text. nullptr and `error` (saying where) when
  // the text is no valid definition: bad JSON, a missing required key, an
  // unknown key or property, a type the engine does not know, an expression
  // that does not parse, a key or updatable column that is not a column.
  static std::shared_ptr<const Definition> Parse(std::string_view json, std::string* error);
};

}  // namespace rt::dw

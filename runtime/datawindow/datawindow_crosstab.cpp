// The crosstab: source rows from the SELECT become one shown row per
// distinct combination of the row columns, with one built column per value
// and per distinct heading found in the data.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

#include "runtime/builtins.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/value_order.h"

namespace rt {
namespace {

// Expressions of the crosstab's values run over the source rows, ordered so
// that the rows of one cell (one shown row, one heading) are adjacent; "for
// crosstab" covers the rows of the cell being evaluated.
class SourceContext : public dw::ExpressionContext {
 public:
  SourceContext(const dw::Definition& definition, const std::vector<const dw::Row*>& rows,
                const std::vector<dw::RowRange>& cells, const std::vector<Value>& arguments,
                const DataWindowBase& dw)
      : definition_(definition), rows_(rows), cells_(cells), arguments_(arguments), dw_(dw) {}

  std::optional<Value> Identifier(std::string_view name, long row) const override {
    const auto& columns = definition_.columns;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!dw::EqualsIgnoreCase(columns[c].name, name)) continue;
      if (row < 1 || row > RowCount()) return Value::Null(columns[c].type.ValueType());
      return rows_[row - 1]->value(static_cast<int>(c));
    }
    for (size_t a = 0; a < definition_.arguments.size(); ++a) {
      if (dw::EqualsIgnoreCase(definition_.arguments[a].name, name)) return arguments_[a];
    }
    return std::nullopt;
  }
  long RowCount() const override { return static_cast<long>(rows_.size()); }
  long CurrentRow() const override { return 0; }
  std::string Describe(std::string_view property) const override { return dw_.Describe(property); }
  dw::RowRange AggregateRows(dw::AggregateRange range, long group, long row) const override {
    if (range == dw::AggregateRange::Crosstab && row >= 1 && row <= RowCount()) {
      return cells_[row - 1];
    }
    return dw::RowRange{1, RowCount()};
  }

 private:
  const dw::Definition& definition_;
  const std::vector<const dw::Row*>& rows_;
  const std::vector<dw::RowRange>& cells_;
  const std::vector<Value>& arguments_;
  const DataWindowBase& dw_;
};

// A number of an object's geometry ("x", "width"); 0 when it has none.
long GeometryOf(const dw::LayoutObject& object, std::string_view path) {
  const dw::PropertyValue* value = object.properties.Find(path);
  return value == nullptr ? 0 : std::strtol(value->Constant().c_str(), nullptr, 10);
}

bool InBand(const dw::LayoutObject& object, std::string_view band) {
  const dw::PropertyValue* value = object.properties.Find("band");
  return dw::EqualsIgnoreCase(value == nullptr ? "detail" : value->Constant(), band);
}

void SetGeometry(dw::LayoutObject& object, std::string_view path, long number) {
  object.properties.Set(path, dw::PropertyValue(std::to_string(number)));
}

// Gives the built columns and their headings their places: one after the
// other right of the row columns, as far apart as the row columns are, each
// heading above its column in the look of the first row column's heading.
// The objects of the header and detail bands that the definition places
// right of the row columns (the totals and their headings) move right past
// them.
void PlaceBuiltColumns(const dw::Definition& definition, int row_columns,
                       std::vector<dw::LayoutObject>& objects) {
  std::vector<const dw::LayoutObject*> fields;
  for (const dw::LayoutObject& o : objects) {
    if (o.kind == dw::ObjectKind::Column && !o.built && o.column < row_columns &&
        GeometryOf(o, "width") > 0) {
      fields.push_back(&o);
    }
  }
  std::sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) {
    return GeometryOf(*a, "x") < GeometryOf(*b, "x");
  });
  long right = 0;
  for (const dw::LayoutObject* field : fields) {
    right = std::max(right, GeometryOf(*field, "x") + GeometryOf(*field, "width"));
  }
  long gap = 0;
  if (fields.size() >= 2) {
    gap = std::max(0L, GeometryOf(*fields[1], "x") -
                           (GeometryOf(*fields[0], "x") + GeometryOf(*fields[0], "width")));
  }
  const dw::LayoutObject* model = nullptr;
  for (const dw::LayoutObject& o : objects) {
    if (!fields.empty() && o.kind == dw::ObjectKind::Text && !o.built && InBand(o, "header") &&
        GeometryOf(o, "x") == GeometryOf(*fields[0], "x")) {
      model = &o;
      break;
    }
  }
  const dw::PropertySet look = model == nullptr ? dw::PropertySet() : model->properties;
  const long start = right + gap;
  long x = start;
  std::unordered_map<std::string, long> placed;  // a built column's name -> its x
  for (dw::LayoutObject& o : objects) {
    if (!o.built || o.kind != dw::ObjectKind::Column) continue;
    SetGeometry(o, "x", x);
    placed[o.name] = x;
    x += GeometryOf(o, "width") + gap;
  }
  const long shift = x - start;
  for (dw::LayoutObject& o : objects) {
    if (o.built && o.kind == dw::ObjectKind::Text) {
      const std::string column = o.name.substr(0, o.name.size() - 2);  // without "_t"
      auto at = placed.find(column);
      if (at == placed.end()) continue;
      auto field = std::find_if(objects.begin(), objects.end(),
                                [&](const dw::LayoutObject& c) { return c.name == column; });
      dw::PropertySet text = look;
      if (const dw::PropertyValue* heading = o.properties.Find("text")) text.Set("text", *heading);
      text.Set("band", dw::PropertyValue("header"));
      o.properties = std::move(text);
      SetGeometry(o, "x", at->second);
      SetGeometry(o, "width", GeometryOf(*field, "width"));
      continue;
    }
    if (o.built || !(InBand(o, "header") || InBand(o, "detail"))) continue;
    auto designed = std::find_if(definition.objects.begin(), definition.objects.end(),
                                 [&](const dw::LayoutObject& d) { return d.name == o.name; });
    if (designed == definition.objects.end() || GeometryOf(*designed, "width") <= 0) continue;
    const long designed_x = GeometryOf(*designed, "x");
    if (designed_x >= start) SetGeometry(o, "x", designed_x + shift);
  }
}

// The distinct values of `column` over the rows, in ascending order.
std::vector<Value> Headings(const dw::RowBuffer& rows, int column) {
  std::vector<Value> headings;
  for (const dw::Row& row : rows) headings.push_back(row.value(column));
  auto less = [](const Value& a, const Value& b) { return dw::CompareValues(a, b) < 0; };
  std::stable_sort(headings.begin(), headings.end(), less);
  auto same = [](const Value& a, const Value& b) { return dw::CompareValues(a, b) == 0; };
  headings.erase(std::unique(headings.begin(), headings.end(), same), headings.end());
  return headings;
}

size_t HeadingIndex(const std::vector<Value>& headings, const Value& value) {
  auto less = [](const Value& a, const Value& b) { return dw::CompareValues(a, b) < 0; };
  return std::lower_bound(headings.begin(), headings.end(), value, less) - headings.begin();
}

}  // namespace

void DataWindowBase::BuildCrosstab(dw::RowBuffer source) {
  const dw::Definition& d = *definition_;
  const dw::CrosstabDef& ct = *d.crosstab;

  // One group per distinct combination of the row columns, in the order the
  // SELECT first gives them.
  std::vector<int> group_of(source.size());
  std::vector<size_t> group_first;
  std::unordered_map<std::string, int> group_index;
  for (size_t r = 0; r < source.size(); ++r) {
    std::string key;
    for (int c : ct.rows) key += DebugString(source[r].value(c)) + '\x1f';
    auto [it, added] = group_index.emplace(key, static_cast<int>(group_first.size()));
    if (added) group_first.push_back(r);
    group_of[r] = it->second;
  }
  std::vector<Value> headings = Headings(source, ct.columns);
  std::vector<size_t> heading_of(source.size());
  for (size_t r = 0; r < source.size(); ++r) {
    heading_of[r] = HeadingIndex(headings, source[r].value(ct.columns));
  }

  // The source rows by group, then heading: each cell's rows are adjacent.
  std::vector<size_t> order(source.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (group_of[a] != group_of[b]) return group_of[a] < group_of[b];
    return heading_of[a] < heading_of[b];
  });
  auto cell_of = [&](size_t r) { return group_of[r] * headings.size() + heading_of[r]; };
  std::vector<const dw::Row*> sorted;
  for (size_t r : order) sorted.push_back(&source[r]);
  std::vector<dw::RowRange> cells(order.size());
  // cell_start[group * headings + heading]: the cell's first sorted row
  // (1-based), 0 for a cell without rows.
  std::vector<long> cell_start(group_first.size() * headings.size(), 0);
  for (size_t p = 0; p < order.size();) {
    size_t cell = cell_of(order[p]);
    size_t q = p;
    while (q < order.size() && cell_of(order[q]) == cell) ++q;
    for (size_t i = p; i < q; ++i) cells[i] = dw::RowRange{static_cast<long>(p) + 1, static_cast<long>(q)};
    cell_start[cell] = static_cast<long>(p) + 1;
    p = q;
  }

  // The shown layout: the row columns, then per heading one column per value.
  const int row_columns = static_cast<int>(ct.rows.size());
  std::vector<dw::ColumnDef> columns(columns_.begin(), columns_.begin() + row_columns);
  std::vector<dw::LayoutObject> objects;
  for (const dw::LayoutObject& o : objects_) {
    if (o.kind == dw::ObjectKind::Column && o.column < row_columns) objects.push_back(o);
  }
  std::vector<dw::LayoutObject> headers;
  crosstab_cells_.assign(ct.values.size(), {});
  for (size_t h = 0; h < headings.size(); ++h) {
    for (size_t k = 0; k < ct.values.size(); ++k) {
      const dw::CrosstabValue& value = ct.values[k];
      std::string name = value.name;
      if (h > 0) name += "_" + std::to_string(h);
      int index = static_cast<int>(columns.size());
      columns.push_back(dw::ColumnDef{name, name, value.type, dw::WidthUnit::Characters, {}});
      objects.push_back(
          dw::LayoutObject{dw::ObjectKind::Column, name, index, std::nullopt, value.properties, true});
      dw::LayoutObject header{dw::ObjectKind::Text, name + "_t", -1, std::nullopt, {}, true};
      header.properties.Set("text", dw::PropertyValue(String(headings[h]).IsNull()
                                                          ? std::string()
                                                          : String(headings[h]).AsString()));
      header.properties.Set("band", dw::PropertyValue("header"));
      headers.push_back(std::move(header));
      crosstab_cells_[k].push_back(index);
    }
  }
  for (const dw::LayoutObject& o : objects_) {
    if (o.kind != dw::ObjectKind::Column && !o.built) objects.push_back(o);
  }
  for (dw::LayoutObject& header : headers) objects.push_back(std::move(header));
  PlaceBuiltColumns(d, row_columns, objects);

  // One shown row per group: its row columns, then every cell's value.
  SourceContext context(d, sorted, cells, arguments_, *this);
  dw::RowBuffer shown;
  shown.reserve(group_first.size());
  for (size_t g = 0; g < group_first.size(); ++g) {
    std::vector<Value> values;
    for (int c : ct.rows) values.push_back(source[group_first[g]].value(c));
    for (size_t h = 0; h < headings.size(); ++h) {
      long first = cell_start[g * headings.size() + h];
      for (size_t k = 0; k < ct.values.size(); ++k) {
        const dw::CrosstabValue& value = ct.values[k];
        Value cell = first == 0 ? Value() : value.expression.Evaluate(context, first);
        std::optional<Value> converted = value.type.Convert(cell, dw::WidthUnit::Characters);
        values.push_back(converted ? std::move(*converted) : Value::Null(value.type.ValueType()));
      }
    }
    shown.push_back(dw::Row::Retrieved(std::move(values)));
  }

  columns_ = std::move(columns);
  objects_ = std::move(objects);
  IndexLayout();
  primary_ = std::move(shown);
}

}  // namespace rt

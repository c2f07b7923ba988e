// The text an item shows: code tables and display formats.
#include <string>

#include "runtime/builtins.h"
#include "runtime/datawindow/datawindow_base.h"

namespace rt {
namespace {

// The display value that a code table ("display\tdata/display\tdata/")
// gives `data`, or nullopt when the table does not hold it.
std::optional<std::string> CodeTableDisplay(std::string_view table, const std::string& data) {
  while (!table.empty()) {
    size_t end = table.find('/');
    std::string_view entry = table.substr(0, end);
    size_t tab = entry.find('\t');
    if (tab != std::string_view::npos && entry.substr(tab + 1) == data) {
      return std::string(entry.substr(0, tab));
    }
    if (end == std::string_view::npos) break;
    table.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

std::string DataWindowBase::DisplayText(long row, ColumnRef column) const {
  Value value = GetItem(row, column);
  if (value.IsNull()) return "";
  std::string name = column.by_name() ? std::string(column.name()) : "#" + std::to_string(column.number());
  std::string ordinary = value.type() == Type::String ? value.AsString() : String(value).AsString();
  std::string table = EvaluateProperty(name, "values", row);
  if (table != "!" && table != "?") {
    std::optional<std::string> shown = CodeTableDisplay(table, ordinary);
    if (shown) return *shown;
  }
  std::string format = EvaluateProperty(name, "format", row);
  if (format == "!" || format == "?" || format.empty() || IsGeneralMask(format) ||
      value.type() == Type::String || value.type() == Type::Boolean) {
    return ordinary;
  }
  return String(value, Value(format)).AsString();
}

}  // namespace rt

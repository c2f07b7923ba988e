/*
 * Sorts a column's type text into an item kind and names the value column that holds this kind,
 * for both saving and loading.
 */
#include "module/evaluation_records/item_kind.h"

#include <cctype>
#include <string>

namespace kestrova::evaluation {

ItemKind KindOfType(std::string_view cslx) {
  std::string kind;
  // Four letters are enough: "char(20)" gives CHAR, "datetime" gives DATE.
  for (char c : cslx.substr(0, 4))
    kind += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (kind == "CHAR") return ItemKind::Text;
  if (kind == "NUMB" || kind == "DECI") return ItemKind::Number;
  if (kind == "DATE") return ItemKind::Date;
  return ItemKind::None;
}

ItemKind KindOfType(const rt::Value& cslx) {
  if (cslx.IsNull() || cslx.type() != rt::Type::String) return ItemKind::None;
  return KindOfType(std::string_view(cslx.AsString()));
}

std::string_view ValueColumn(ItemKind kind) {
  switch (kind) {
    case ItemKind::Text:
      return "csz1";
    case ItemKind::Number:
      return "csz2";
    case ItemKind::Date:
      return "csz3";
    case ItemKind::None:
      break;
  }
  // No column fits None; the save skips such items before it builds a statement.
  return "";
}

}  // namespace kestrova::evaluation

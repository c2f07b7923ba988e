/*
 * Turns a sort text into expression and direction pairs in one pass over its top-level commas.
 * Each part is trimmed, then a trailing direction word is peeled off it. The resulting expressions
 * are views into the caller's text, which has to outlive them.
 */
#include "runtime/datawindow/sort_criteria.h"

#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

std::vector<std::string_view> SplitAtCommas(std::string_view criteria) {
  std::vector<std::string_view> parts;
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < criteria.size(); ++i) {
    char c = criteria[i];
    // Inside a quote only the same quote character has an effect, so commas and parentheses in a
    // literal do not split.
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      parts.push_back(criteria.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(criteria.substr(start));
  return parts;
}

}  // namespace

std::optional<std::vector<SortCriterion>> SplitSortCriteria(std::string_view criteria) {
  std::vector<SortCriterion> result;
  // Without this return a blank text would reach the loop as one empty part and answer nullopt.
  if (TrimBlanks(criteria).empty()) return result;
  for (std::string_view part : SplitAtCommas(criteria)) {
    SortCriterion criterion{TrimBlanks(part), false};
    // A direction needs a blank before it: "dept d" gives "dept" descending, while a lone "d"
    // stays an expression.
    size_t blank = criterion.expression.find_last_of(" \t");
    if (blank != std::string_view::npos) {
      std::string_view direction = criterion.expression.substr(blank + 1);
      bool ascending = EqualsIgnoreCase(direction, "a") || EqualsIgnoreCase(direction, "asc");
      bool descending = EqualsIgnoreCase(direction, "d") || EqualsIgnoreCase(direction, "desc");
      if (ascending || descending) {
        criterion.descending = descending;
        criterion.expression = TrimBlanks(criterion.expression.substr(0, blank));
      }
    }
    // Catches "a,,b" and a trailing comma, since SplitAtCommas also pushes an empty last part.
    if (criterion.expression.empty()) return std::nullopt;
    result.push_back(criterion);
  }
  return result;
}

bool IsPlainName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || static_cast<unsigned char>(c) >= 0x80;
    if (!ok) return false;
  }
  return true;
}

}  // namespace rt::dw

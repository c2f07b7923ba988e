// Sort criteria as SetSort and a definition's "sort" write them:
// "expression [A|D], ...", where each expression is a column name, "#n" or
// any DataWindow expression, and the direction is A, D, asc or desc in any
// letter case (ascending when left out).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rt::dw {

struct SortCriterion {
  std::string_view expression;  // trimmed
  bool descending = false;
};

// Splits the criteria at the commas outside quotes and parentheses. An
// empty text gives no criteria; nullopt when one criterion is empty.
std::optional<std::vector<SortCriterion>> SplitSortCriteria(std::string_view criteria);

// Whether `text` is a bare name (letters, digits, "_"), as a column or a
// computed field is named.
bool IsPlainName(std::string_view text);

}  // namespace rt::dw

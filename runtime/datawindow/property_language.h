// The text forms of Describe and Modify.
//
// Describe takes property references separated by blanks
// ("bah_t.text #4.ColType DataWindow.Column.Count"), each "object.property"
// or "Evaluate('expression', row)". Modify takes changes separated by blanks,
// each "object.property = value", where the value is a bare word or number
// or a quoted text with "~" escapes (~t tab, ~r, ~n, ~" , ~', ~~).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dw {

// Splits Describe's text into its items; quotes and parentheses keep their
// blanks.
std::vector<std::string_view> SplitDescribeItems(std::string_view text);

// "object.property.path" split at its first dot; nullopt without a dot or
// with an empty part.
struct PropertyRef {
  std::string_view object;
  std::string_view property;
};
std::optional<PropertyRef> SplitPropertyRef(std::string_view item);

// An "Evaluate('expression', row)" item: its expression and row. nullopt
// when the item is not one; `is_evaluate` tells a malformed one apart.
struct EvaluateRef {
  std::string expression;
  long row = 0;
};
std::optional<EvaluateRef> ParseEvaluate(std::string_view item, bool* is_evaluate);

struct ModifyChange {
  std::string object;
  std::string property;
  std::string value;  // unquoted, escapes resolved; a bare True/False as 1/0
  size_t position;    // where the change starts in the text (0-based)
};
// Parses Modify's text. nullopt and `error` ("Line 1 Column 12: ...") on a
// syntax error.
std::optional<std::vector<ModifyChange>> ParseModify(std::string_view text, std::string* error);

}  // namespace rt::dw

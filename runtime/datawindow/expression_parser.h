// Recursive-descent parser of DataWindow expressions.
//
// Precedence, loosest first: or; and; not; comparisons (= <> < <= > >=);
// + and -; * and /; unary minus and plus. Keywords and function names are
// matched in any letter case. A known function must get the number of
// arguments it takes; a function this runtime does not have is accepted and
// evaluates to null, so that a definition may name what it does not use.
// An expression nested more than 500 levels deep is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/datawindow/expression_tree.h"

namespace rt::dw {

// Parses `text` into a tree; on a syntax error returns nullopt and sets
// `*error` (when given) to a description naming the 1-based position.
std::optional<ExpressionTree> ParseExpression(std::string_view text, std::string* error);

}  // namespace rt::dw

/*
 * Wraps the parser and the evaluator behind Expression: parsing builds one immutable tree that
 * copies share, and an evaluation walks it from the root with a short-lived evaluator. A separate
 * helper cuts a property value into its default and expression texts without parsing either.
 */
#include "runtime/datawindow/expression.h"

#include "runtime/datawindow/expression_evaluator.h"
#include "runtime/datawindow/expression_parser.h"
#include "runtime/datawindow/expression_tree.h"

namespace rt::dw {

std::optional<Expression> Expression::Parse(std::string_view text, std::string* error) {
  std::optional<ExpressionTree> tree = ParseExpression(text, error);
  if (!tree) return std::nullopt;
  Expression expression;
  expression.text_ = std::string(text);
  expression.tree_ = std::make_shared<const ExpressionTree>(std::move(*tree));
  return expression;
}

Value Expression::Evaluate(const ExpressionContext& context, long row) const {
  if (!tree_) return Value();
  return ExpressionEvaluator(*tree_, context).Evaluate(tree_->root, row);
}

// The parser lists aggregates found at any depth, so "a / sum(a for all)" counts as well.
bool Expression::IsAggregate() const { return tree_ && !tree_->aggregates.empty(); }

namespace {

std::string_view TrimBlanks(std::string_view text) {
  // A tab is not trimmed because it separates the two parts: in "\tx" it marks an empty default.
  size_t first = text.find_first_not_of(" \r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \r\n");
  return text.substr(first, last - first + 1);
}

// 'text' or "text" without its quotes; anything else as it is.
std::string_view Unquote(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

PropertyExpression SplitPropertyExpression(std::string_view text) {
  std::string_view value = Unquote(TrimBlanks(text));
  size_t tab = value.find('\t');
  // A constant keeps the blanks inside its quotes: "' a '" gives " a ".
  if (tab == std::string_view::npos) return PropertyExpression{std::string(value), {}};
  return PropertyExpression{std::string(TrimBlanks(value.substr(0, tab))),
                            std::string(TrimBlanks(value.substr(tab + 1)))};
}

}  // namespace rt::dw

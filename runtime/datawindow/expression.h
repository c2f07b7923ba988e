// DataWindow expressions: computed fields, property expressions, Find,
// SetFilter and SetSort criteria.
//
// An expression is parsed once into a tree and evaluated many times against
// a context that answers identifiers (columns, computed fields, retrieval
// arguments) for a given row, the row counts and Describe. Aggregates such as
// "sum(kf for all)" and "count(id for all)" evaluate their argument on every
// row the context gives them. Evaluation never throws for a null operand:
// arithmetic with null is null, a null condition takes the else branch of
// if(), and aggregates skip nulls (a sum over no non-null value is null).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace rt::dw {

// The rows an aggregate covers: "for all" (also when no range is written),
// "for crosstab", "for group n" and "for page".
enum class AggregateRange { All, Crosstab, Group, Page };

// Rows first..last of the primary buffer (1-based); empty when last < first.
struct RowRange {
  long first = 1;
  long last = 0;
};

// What an expression can ask of the DataWindow it runs in.
class ExpressionContext {
 public:
  virtual ~ExpressionContext() = default;
  // The value of a column, computed field or retrieval argument named `name`
  // (any letter case) on `row` (1-based). nullopt when no such name exists.
  virtual std::optional<Value> Identifier(std::string_view name, long row) const = 0;
  // Rows of the primary buffer; aggregates run over 1..RowCount().
  virtual long RowCount() const = 0;
  // The control's current row (currentRow()), 0 when none.
  virtual long CurrentRow() const = 0;
  // describe("...") inside an expression: the answer of the DataWindow's
  // Describe for that property text.
  virtual std::string Describe(std::string_view property) const = 0;
  // page() and pageCount() of the printed or shown layout; 1 when unknown.
  virtual long Page(long row) const { return 1; }
  virtual long PageCount() const { return 1; }
  // The rows an aggregate with `range` (and `group` level for
  // AggregateRange::Group) covers when evaluated for `row`. Every row unless
  // the DataWindow knows its groups, pages or crosstab cells.
  virtual RowRange AggregateRows(AggregateRange range, long group, long row) const {
    return RowRange{1, RowCount()};
  }
};

struct ExpressionTree;

// A parsed expression. Copies share the parsed tree. A default-constructed
// Expression holds nothing and evaluates to null.
class Expression {
 public:
  // Parses `text`. On a syntax error returns nullopt and, when `error` is
  // given, a description of the fault.
  static std::optional<Expression> Parse(std::string_view text, std::string* error = nullptr);

  // Evaluates for `row` (getrow() answers it). Unknown identifiers and
  // functions give a null value; they were accepted at parse time so that a
  // definition can name objects it does not have. The operators are the
  // runtime's (runtime/operators.h), except that "+" with one text operand
  // joins a number operand as its text. Throws RuntimeError where they do:
  // a division by zero, operands an operator does not take (a text compared
  // with a number), a condition that is no boolean.
  Value Evaluate(const ExpressionContext& context, long row) const;

  // True when the expression contains an aggregate (sum, count, ...). An
  // aggregate over every row has the same value on every row; the rest of
  // the expression may still depend on the row.
  bool IsAggregate() const;

  // The text the expression was parsed from.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::shared_ptr<const ExpressionTree> tree_;
};

// A "default<TAB>expression" property value as Modify and the Object notation
// write it ("0\tIf(getrow()=currentRow(),1,2)"), split into its parts at the
// first tab. A text quoted as a whole ('0\tIf(...)') loses its quotes first;
// both parts lose their outer blanks. Without a tab the whole text is the
// default.
struct PropertyExpression {
  std::string default_value;
  std::string expression;  // empty when the property holds a constant
};
PropertyExpression SplitPropertyExpression(std::string_view text);

}  // namespace rt::dw

// Evaluates a parsed expression tree against a DataWindow context.
#pragma once

#include <cstdint>

#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/expression_tree.h"

namespace rt::dw {

class ExpressionEvaluator {
 public:
  ExpressionEvaluator(const ExpressionTree& tree, const ExpressionContext& context)
      : tree_(tree), context_(context) {}

  // The value of node `node` of the tree for `row`. Throws RuntimeError
  // where the runtime's arithmetic does (division by zero).
  Value Evaluate(uint32_t node, long row) const;

 private:
  uint32_t Operand(const ExpressionNode& node, int i) const {
    return tree_.operands[node.index + i];
  }
  Value EvaluateBinary(const ExpressionNode& node, long row) const;
  Value EvaluateIf(const ExpressionNode& node, long row) const;
  Value EvaluateCall(const ExpressionNode& node, long row) const;
  Value EvaluateAggregate(const AggregateNode& aggregate, long row) const;

  const ExpressionTree& tree_;
  const ExpressionContext& context_;
};

}  // namespace rt::dw

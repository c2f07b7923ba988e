/*
 * Computes a node's value by recursion, operands first and then the operator or function applied
 * to them. The node's kind decides which table of the tree its index points into: literals, names,
 * aggregates or the operand list. The row is handed down unchanged except by an aggregate, which
 * replaces it with each row it covers. No result is kept between calls, so an aggregate is
 * computed anew each time its node is reached.
 */
#include "runtime/datawindow/expression_evaluator.h"

#include <array>

#include "runtime/datawindow/expression_aggregate.h"
#include "runtime/datawindow/expression_operators.h"
#include "runtime/operators.h"

namespace rt::dw {

Value ExpressionEvaluator::Evaluate(uint32_t index, long row) const {
  const ExpressionNode& node = tree_.nodes[index];
  switch (node.kind) {
    case NodeKind::Literal:
      return tree_.literals[node.index];
    case NodeKind::Identifier: {
      std::optional<Value> value = context_.Identifier(tree_.names[node.index], row);
      return value ? std::move(*value) : Value();
    }
    case NodeKind::Negate:
      return Negate(Evaluate(Operand(node, 0), row));
    case NodeKind::Not:
      return Not(Evaluate(Operand(node, 0), row));
    case NodeKind::Binary:
      return EvaluateBinary(node, row);
    case NodeKind::If:
      return EvaluateIf(node, row);
    case NodeKind::Call:
      return EvaluateCall(node, row);
    case NodeKind::Aggregate:
      return EvaluateAggregate(tree_.aggregates[node.index], row);
    case NodeKind::Unknown:
      return Value();
  }
  return Value();
}

// Both operands are evaluated, also of "and" and "or": expressions have no
// side effects, and three-valued logic needs the second operand when the
// first is null.
Value ExpressionEvaluator::EvaluateBinary(const ExpressionNode& node, long row) const {
  Value left = Evaluate(Operand(node, 0), row);
  Value right = Evaluate(Operand(node, 1), row);
  return ApplyBinary(static_cast<BinaryOp>(node.code), left, right);
}

Value ExpressionEvaluator::EvaluateIf(const ExpressionNode& node, long row) const {
  bool holds = IsTrue(Evaluate(Operand(node, 0), row));
  // Operands are condition, then, else. Only the chosen branch is evaluated, so "if(b = 0, 0, a /
  // b)" does not divide when b is 0.
  return Evaluate(Operand(node, holds ? 1 : 2), row);
}

Value ExpressionEvaluator::EvaluateCall(const ExpressionNode& node, long row) const {
  // The parser has checked the count against the function's table entry; that entry's maximum must
  // stay within kMaxFunctionArgs or this array is overrun.
  std::array<Value, kMaxFunctionArgs> args;
  for (int i = 0; i < node.count; ++i) args[i] = Evaluate(Operand(node, i), row);
  return CallFunction(static_cast<FunctionId>(node.code), std::span(args.data(), node.count),
                      context_, row);
}

// The argument is evaluated on every row the aggregate covers, with getrow()
// answering that row.
Value ExpressionEvaluator::EvaluateAggregate(const AggregateNode& aggregate, long row) const {
  RowRange rows = context_.AggregateRows(aggregate.range, aggregate.group, row);
  Aggregator aggregator(aggregate.function);
  // An empty range skips the loop, which leaves 0 for count and null for the others.
  for (long r = rows.first; r <= rows.last; ++r) aggregator.Add(Evaluate(aggregate.argument, r));
  return aggregator.Result();
}

}  // namespace rt::dw

// The parsed form of a DataWindow expression.
//
// A tree is kept flat: nodes live in one vector and name their operands by
// index, literals and names live beside them, so that evaluating a tree over
// thousands of rows walks a few small arrays and allocates nothing for the
// tree itself. Function names are resolved once, at parse time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/expression_functions.h"
#include "runtime/value.h"

namespace rt::dw {

enum class NodeKind : uint8_t {
  Literal,     // literals[index]
  Identifier,  // names[index], answered by the context
  Negate,      // - operand
  Not,         // not operand
  Binary,      // operand op operand; code is a BinaryOp
  If,          // if(condition, then, else): only the chosen branch runs
  Call,        // a built-in function; code is a FunctionId
  Aggregate,   // aggregates[index]
  Unknown,     // a function this runtime does not have: null
};

enum class BinaryOp : uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  And,
  Or,
};

// One node. Operands of Negate, Not, Binary, If and Call are the `count`
// node indices at operands[index ...].
struct ExpressionNode {
  NodeKind kind;
  uint8_t code = 0;
  uint16_t count = 0;
  uint32_t index = 0;
};

// An aggregate call such as "sum(kf for all)": its function, the rows it
// covers and the node evaluated on each of them.
struct AggregateNode {
  FunctionId function;
  AggregateRange range;
  long group = 0;  // the level of "for group n"
  uint32_t argument = 0;
};

struct ExpressionTree {
  std::vector<ExpressionNode> nodes;
  std::vector<uint32_t> operands;
  std::vector<Value> literals;
  std::vector<std::string> names;
  std::vector<AggregateNode> aggregates;
  uint32_t root = 0;
};

}  // namespace rt::dw

// A statement's tokens with parentheses nested: the shape the rewriter
// walks. Blanks and comments are gone; each node remembers whether blanks
// stood before it, so that the statement prints back readably.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sqldb/dialect/lexer.h"

namespace sqldb {

struct Node {
  Token token;        // a group's token is its "("
  bool space = false; // blanks stood before it
  bool group = false; // "(" ... ")" with `children` inside
  bool closed = true; // a group whose ")" was present
  std::vector<Node> children;

  static Node Word(std::string text, bool space = false) {
    return {{TokenKind::kWord, std::move(text)}, space, false, true, {}};
  }
  static Node Op(std::string text, bool space = false) {
    return {{TokenKind::kOperator, std::move(text)}, space, false, true, {}};
  }
  static Node Group(std::vector<Node> children, bool space = false) {
    return {{TokenKind::kOperator, "("}, space, true, true, std::move(children)};
  }
  bool Is(std::string_view upper_word) const { return !group && token.Is(upper_word); }
  bool IsOp(std::string_view op) const { return !group && token.IsOp(op); }
  // A word, quoted name, literal, number or parameter.
  bool IsAtom() const;
  // A group whose first node is the word SELECT (or WITH).
  bool IsSubquery() const;
};

using Nodes = std::vector<Node>;

// The meaningful tokens of `tokens` as flat nodes.
Nodes FlatNodes(const std::vector<Token>& tokens);
// Nests the flat nodes by parentheses. A ")" without its "(" stays a token.
Nodes Nest(Nodes flat);
// Prints nodes back as SQL text.
std::string Print(const Nodes& nodes);

// True for a word that may stand before "(" without naming a function.
bool IsKeywordBeforeGroup(const Node& node);

// Index just after the operand (unary signs, then a literal, a name, a
// qualified name, a function call, a group or CASE ... END) that starts at i.
size_t OperandEnd(const Nodes& nodes, size_t i);
// Index of the first node of the operand that ends just before `end`.
size_t OperandStart(const Nodes& nodes, size_t end);

// Indexes of the top-level commas of `nodes` in [from, to).
std::vector<size_t> Commas(const Nodes& nodes, size_t from, size_t to);

}  // namespace sqldb

#include "sqldb/dialect/syntax_tree.h"

#include <algorithm>
#include <iterator>

namespace sqldb {

bool Node::IsAtom() const {
  if (group) return false;
  switch (token.kind) {
    case TokenKind::kWord:
    case TokenKind::kQuoted:
    case TokenKind::kString:
    case TokenKind::kNumber:
    case TokenKind::kParameter:
      return true;
    default:
      return false;
  }
}

bool Node::IsSubquery() const {
  return group && !children.empty() && (children[0].Is("SELECT") || children[0].Is("WITH"));
}

Nodes FlatNodes(const std::vector<Token>& tokens) {
  Nodes nodes;
  bool space = false;
  for (const Token& t : tokens) {
    if (t.IsTrivia()) {
      space = true;
      continue;
    }
    nodes.push_back({t, space, false, true, {}});
    space = false;
  }
  return nodes;
}

Nodes Nest(Nodes flat) {
  std::vector<Nodes> stack(1);
  std::vector<Node> openers;
  for (Node& n : flat) {
    if (n.token.IsOp("(")) {
      openers.push_back(std::move(n));
      stack.emplace_back();
    } else if (n.token.IsOp(")") && !openers.empty()) {
      Node group = std::move(openers.back());
      openers.pop_back();
      group.group = true;
      group.children = std::move(stack.back());
      stack.pop_back();
      stack.back().push_back(std::move(group));
    } else {
      stack.back().push_back(std::move(n));
    }
  }
  while (!openers.empty()) {
    Node group = std::move(openers.back());
    openers.pop_back();
    group.group = true;
    group.closed = false;
    group.children = std::move(stack.back());
    stack.pop_back();
    stack.back().push_back(std::move(group));
  }
  return std::move(stack[0]);
}

namespace {

void PrintTo(const Nodes& nodes, std::string* out) {
  for (const Node& n : nodes) {
    if (n.space && !out->empty()) *out += ' ';
    *out += n.token.text;
    if (n.group) {
      PrintTo(n.children, out);
      if (n.closed) *out += ')';
    }
  }
}

bool IsNameLike(const Node& n) {
  return !n.group && (n.token.kind == TokenKind::kWord || n.token.kind == TokenKind::kQuoted);
}

// Index of the END that closes the CASE at i, or nodes.size().
size_t MatchingEnd(const Nodes& nodes, size_t i) {
  int depth = 0;
  for (size_t j = i; j < nodes.size(); ++j) {
    if (nodes[j].Is("CASE")) ++depth;
    if (nodes[j].Is("END") && --depth == 0) return j;
  }
  return nodes.size();
}

// Index of the CASE that the END at i closes, or i itself.
size_t MatchingCase(const Nodes& nodes, size_t i) {
  int depth = 0;
  for (size_t j = i + 1; j-- > 0;) {
    if (nodes[j].Is("END")) ++depth;
    if (nodes[j].Is("CASE") && --depth == 0) return j;
  }
  return i;
}

// Index of the first node of the dotted name whose last part is at i.
size_t DottedStart(const Nodes& nodes, size_t i) {
  while (i >= 2 && nodes[i - 1].IsOp(".") && IsNameLike(nodes[i - 2])) i -= 2;
  return i;
}

}  // namespace

std::string Print(const Nodes& nodes) {
  std::string out;
  PrintTo(nodes, &out);
  return out;
}

bool IsKeywordBeforeGroup(const Node& node) {
  static constexpr std::string_view kKeywords[] = {
      "ALL",    "AND",    "ANY",    "AS",     "BETWEEN", "BY",       "CASE",      "CHECK",  "DISTINCT",
      "ELSE",   "EXCEPT", "EXISTS", "FROM",   "GROUP",   "HAVING",   "IN",        "INTERSECT", "INTO",
      "IS",     "JOIN",   "KEY",    "LIKE",   "MINUS",   "NOT",      "ON",        "OR",     "ORDER",
      "OVER",   "SELECT", "SET",    "SOME",   "THEN",    "UNION",    "UNIQUE",    "USING",  "VALUES",
      "WHEN",   "WHERE",  "WITH",   "RETURN", "REFERENCES", "DEFAULT"};
  if (node.group || node.token.kind != TokenKind::kWord) return true;
  return std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](std::string_view k) { return node.token.Is(k); });
}

size_t OperandEnd(const Nodes& nodes, size_t i) {
  const size_t n = nodes.size();
  while (i < n && (nodes[i].IsOp("-") || nodes[i].IsOp("+"))) ++i;
  if (i >= n) return n;
  if (nodes[i].Is("CASE")) return std::min(n, MatchingEnd(nodes, i) + 1);
  if (nodes[i].group || !nodes[i].IsAtom()) return i + 1;
  size_t j = i + 1;
  if (IsNameLike(nodes[i])) {
    while (j + 1 < n && nodes[j].IsOp(".") && IsNameLike(nodes[j + 1])) j += 2;
    if (j < n && nodes[j].group && !IsKeywordBeforeGroup(nodes[j - 1])) {
      ++j;
      if (j + 1 < n && nodes[j].Is("OVER") && nodes[j + 1].group) j += 2;
    }
  }
  return j;
}

size_t OperandStart(const Nodes& nodes, size_t end) {
  if (end == 0) return 0;
  size_t i = end - 1;
  if (nodes[i].Is("END")) return MatchingCase(nodes, i);
  if (nodes[i].group) {
    if (i >= 2 && nodes[i - 1].Is("OVER") && nodes[i - 2].group) i -= 2;
    if (i >= 1 && IsNameLike(nodes[i - 1]) && !IsKeywordBeforeGroup(nodes[i - 1])) {
      return DottedStart(nodes, i - 1);
    }
    return i;
  }
  if (IsNameLike(nodes[i])) return DottedStart(nodes, i);
  return i;
}

std::vector<size_t> Commas(const Nodes& nodes, size_t from, size_t to) {
  std::vector<size_t> commas;
  for (size_t i = from; i < to && i < nodes.size(); ++i) {
    if (nodes[i].IsOp(",")) commas.push_back(i);
  }
  return commas;
}

}  // namespace sqldb

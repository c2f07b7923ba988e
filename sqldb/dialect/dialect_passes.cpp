/*
 * Rewrites Oracle statements in place as lists of nodes, with callbacks that write the replacement
 * text. The passes that count parentheses work on a flat list, where "(" and ")" are nodes of
 * their own; WrapInCall builds tree nodes, where a parenthesised part is a single group. TakeInto
 * must run before NumberParameters: it needs the host variables' names, which numbering
 * overwrites, and its targets must not take up parameter numbers.
 */
#include "sqldb/dialect/dialect_passes.h"

#include <algorithm>
#include <iterator>

namespace sqldb {
namespace {

// Depth of parentheses before each node.
std::vector<int> Depths(const Nodes& flat) {
  std::vector<int> depths(flat.size());
  int depth = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    // Both parentheses get the depth outside them, so ( a ) counts 0 1 0; a stray ")" leaves the
    // depth at 0 instead of making it negative.
    if (flat[i].IsOp(")") && depth > 0) --depth;
    depths[i] = depth;
    if (flat[i].IsOp("(")) ++depth;
  }
  return depths;
}

std::string ParameterName(const Token& t) { return t.text == "?" ? "" : AsciiLower(t.text.substr(1)); }

// Extends an operand of || over the * and / terms bound to it.
size_t TermStart(const Nodes& nodes, size_t end) {
  size_t start = OperandStart(nodes, end);
  while (start >= 2 && (nodes[start - 1].IsOp("*") || nodes[start - 1].IsOp("/"))) {
    start = OperandStart(nodes, start - 1);
  }
  return start;
}

// In a || b * c || d the term from b at 2 runs past * and c and ends at 5, the next ||; + and - do
// not extend it.
size_t TermEnd(const Nodes& nodes, size_t start) {
  size_t end = OperandEnd(nodes, start);
  while (end + 1 < nodes.size() && (nodes[end].IsOp("*") || nodes[end].IsOp("/"))) {
    end = OperandEnd(nodes, end + 1);
  }
  return end;
}

}  // namespace

// Only for a SELECT: in INSERT INTO t the word INTO would be erased with no target taken. SELECT a
// INTO :x, :Y FROM t gives the targets x and y and leaves SELECT a FROM t. The search ends at the
// outer FROM; an INTO or FROM inside parentheses does not count.
void TakeInto(Nodes* flat, std::vector<std::string>* targets) {
  std::vector<int> depths = Depths(*flat);
  for (size_t i = 0; i < flat->size(); ++i) {
    if (depths[i] != 0) continue;
    if ((*flat)[i].Is("FROM")) return;
    if (!(*flat)[i].Is("INTO")) continue;
    size_t j = i + 1;
    while (j < flat->size() && ((*flat)[j].token.kind == TokenKind::kParameter || (*flat)[j].IsOp(","))) {
      if ((*flat)[j].token.kind == TokenKind::kParameter) targets->push_back(ParameterName((*flat)[j].token));
      ++j;
    }
    flat->erase(flat->begin() + static_cast<long>(i), flat->begin() + static_cast<long>(j));
    return;
  }
}

bool TakeForUpdate(Nodes* flat, Nodes* taken) {
  std::vector<int> depths = Depths(*flat);
  for (size_t i = 0; i + 1 < flat->size(); ++i) {
    if (depths[i] == 0 && (*flat)[i].Is("FOR") && (*flat)[i + 1].Is("UPDATE")) {
      if (taken) taken->assign(flat->begin() + static_cast<long>(i), flat->end());
      flat->erase(flat->begin() + static_cast<long>(i), flat->end());
      return true;
    }
  }
  return false;
}

void NumberParameters(Nodes* flat, std::vector<std::string>* names, const std::string& prefix) {
  for (Node& n : *flat) {
    if (n.token.kind != TokenKind::kParameter) continue;
    std::string name = ParameterName(n.token);
    size_t index = names->size();
    // With the prefix ?, the parameters :a ? :A ? become ?1 ?2 ?1 ?3: a name seen before reuses
    // its slot, and a positional one adds a slot with an empty name.
    if (!name.empty()) {
      auto it = std::find(names->begin(), names->end(), name);
      index = static_cast<size_t>(it - names->begin());
    }
    if (index == names->size()) names->push_back(name);
    n.token.text = prefix + std::to_string(index + 1);
  }
}

int IndexOfParameter(const std::vector<std::string>& names, std::string_view name) {
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  std::string wanted = AsciiLower(name);
  for (size_t i = 0; i < names.size(); ++i) {
    if (!wanted.empty() && names[i] == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsServerTimeWord(const Node& n) {
  return n.Is("SYSDATE") || n.Is("SYSTIMESTAMP") || n.Is("CURRENT_DATE") || n.Is("CURRENT_TIMESTAMP");
}

void RewriteWords(Nodes* flat, const WordWriters& writers) {
  Nodes out;
  out.reserve(flat->size());
  for (size_t i = 0; i < flat->size(); ++i) {
    Node& n = (*flat)[i];
    bool after_dot = !out.empty() && out.back().IsOp(".");
    bool before_paren = i + 1 < flat->size() && (*flat)[i + 1].IsOp("(");
    if (IsServerTimeWord(n) && !after_dot && !before_paren) {
      writers.server_time(&out, n.space);
      continue;
    }
    if ((n.Is("NEXTVAL") || n.Is("CURRVAL")) && after_dot && out.size() >= 2 &&
        out[out.size() - 2].token.kind == TokenKind::kWord) {
      std::string name = AsciiLower(out[out.size() - 2].token.text);
      bool space = out[out.size() - 2].space;
      // The name and its dot are already in out, so they are taken back before the writer puts its
      // own text in their place; from hr.seq.NEXTVAL it gets seq alone.
      out.resize(out.size() - 2);
      if (out.size() >= 2 && out.back().IsOp(".") && out[out.size() - 2].token.kind == TokenKind::kWord) {
        space = out[out.size() - 2].space;  // schema.sequence.NEXTVAL
        out.resize(out.size() - 2);
      }
      writers.sequence(&out, name, n.Is("NEXTVAL"), space);
      continue;
    }
    if (n.Is("MINUS")) n.token.text = "EXCEPT";
    if (n.token.kind == TokenKind::kString && n.token.text == "''") n.token = {TokenKind::kWord, "NULL"};
    out.push_back(std::move(n));
  }
  *flat = std::move(out);
}

// The range must not be empty, as its first node is read. Two nodes replace it, so later indexes
// may move; the space before the range passes to the function's word.
void WrapInCall(Nodes* nodes, size_t from, size_t to, const char* function) {
  bool space = (*nodes)[from].space;
  Nodes inside(std::make_move_iterator(nodes->begin() + static_cast<long>(from)),
               std::make_move_iterator(nodes->begin() + static_cast<long>(to)));
  inside[0].space = false;
  nodes->erase(nodes->begin() + static_cast<long>(from), nodes->begin() + static_cast<long>(to));
  nodes->insert(nodes->begin() + static_cast<long>(from), {Node::Word(function, space), Node::Group(std::move(inside))});
}

bool IsWholeNumber(const Node& n) {
  return n.token.kind == TokenKind::kNumber &&
         n.token.text.find_first_not_of("0123456789") == std::string::npos;
}

void ForEachDivisor(Nodes* nodes, const std::function<void(Nodes* nodes, size_t from, size_t to)>& divisor) {
  for (size_t i = 0; i + 1 < nodes->size(); ++i) {
    if (!(*nodes)[i].IsOp("/")) continue;
    // The size is read anew each time, so the callback may change the list from its divisor on,
    // but must leave the nodes before that in place for the scan to go on correctly.
    divisor(nodes, i + 1, OperandEnd(*nodes, i + 1));
  }
}

Nodes CommaList(std::vector<Nodes> operands) {
  Nodes list;
  for (Nodes& operand : operands) {
    if (!list.empty()) list.push_back(Node::Op(","));
    for (Node& n : operand) list.push_back(std::move(n));
  }
  return list;
}

void RewriteConcatChains(Nodes* nodes,
                         const std::function<Nodes(std::vector<Nodes> operands, bool space)>& join) {
  for (size_t i = 1; i + 1 < nodes->size(); ++i) {
    if (!(*nodes)[i].IsOp("||")) continue;
    size_t start = TermStart(*nodes, i);
    std::vector<Nodes> operands;
    auto take = [&](size_t from, size_t to) {
      Nodes operand;
      for (size_t k = from; k < to; ++k) operand.push_back(std::move((*nodes)[k]));
      if (!operand.empty()) operands.push_back(std::move(operand));
    };
    take(start, i);
    size_t end = i;
    while (end < nodes->size() && (*nodes)[end].IsOp("||") && end + 1 < nodes->size()) {
      size_t term_end = TermEnd(*nodes, end + 1);
      take(end + 1, term_end);
      end = term_end;
    }
    bool space = operands.empty() ? false : operands[0][0].space;
    if (!operands.empty()) operands[0][0].space = false;
    Nodes replacement = join(std::move(operands), space);
    nodes->erase(nodes->begin() + static_cast<long>(start), nodes->begin() + static_cast<long>(end));
    nodes->insert(nodes->begin() + static_cast<long>(start), std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
    // Goes on after the replacement: with start 2 and a join of two nodes i becomes 3, and the
    // loop's step takes it to 4. A || that the join itself writes at this level is thus not joined
    // again.
    i = start + replacement.size() - 1;
  }
}

}  // namespace sqldb

#include "sqldb/dialect/outer_join.h"

#include <algorithm>
#include <string>

namespace sqldb {
namespace {

bool IsMarker(const Node& n) { return n.group && n.children.size() == 1 && n.children[0].IsOp("+"); }

bool HasMarker(const Nodes& nodes, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (IsMarker(nodes[i])) return true;
  }
  return false;
}

bool EndsFrom(const Node& n) {
  return n.Is("WHERE") || n.Is("GROUP") || n.Is("ORDER") || n.Is("HAVING") || n.Is("UNION") ||
         n.Is("EXCEPT") || n.Is("INTERSECT") || n.Is("CONNECT") || n.Is("START") || n.Is("LIMIT");
}

bool EndsWhere(const Node& n) { return !n.Is("WHERE") && EndsFrom(n); }

struct Range {
  size_t from;
  size_t to;
};

// The table an item of the FROM list is known by: its alias, or its name.
std::string ItemName(const Nodes& nodes, Range item) {
  const Node& last = nodes[item.to - 1];
  if (last.group) return {};
  return AsciiLower(last.token.text);
}

// The qualifiers ("a" of "a.x") of the columns in a condition; with
// `marked`, only those of columns followed by (+).
std::vector<std::string> Qualifiers(const Nodes& nodes, Range r, bool marked) {
  std::vector<std::string> names;
  for (size_t i = r.from; i + 2 < r.to; ++i) {
    if (nodes[i].IsAtom() && nodes[i + 1].IsOp(".") && nodes[i + 2].IsAtom()) {
      bool is_marked = i + 3 < r.to && IsMarker(nodes[i + 3]);
      if (!marked || is_marked) names.push_back(AsciiLower(nodes[i].token.text));
    }
  }
  return names;
}

// Splits [from, to) at the top-level words AND; false when an OR is there.
bool SplitAnd(const Nodes& nodes, Range r, std::vector<Range>* parts) {
  size_t start = r.from;
  bool in_between = false;
  for (size_t i = r.from; i < r.to; ++i) {
    if (nodes[i].Is("OR")) return false;
    if (nodes[i].Is("BETWEEN")) in_between = true;
    if (nodes[i].Is("AND")) {
      if (in_between) {
        in_between = false;
        continue;
      }
      parts->push_back({start, i});
      start = i + 1;
    }
  }
  parts->push_back({start, r.to});
  return true;
}

Nodes CopyWithoutMarkers(const Nodes& nodes, Range r) {
  Nodes out;
  for (size_t i = r.from; i < r.to; ++i) {
    if (!IsMarker(nodes[i])) out.push_back(nodes[i]);
  }
  return out;
}

void Append(Nodes* out, Nodes part, bool space) {
  if (!part.empty()) part[0].space = space;
  for (Node& n : part) out->push_back(std::move(n));
}

// Rewrites the SELECT whose FROM keyword is at nodes[from_at]; false when it
// does not fit the form.
bool RewriteSelect(Nodes* nodes, size_t from_at) {
  Nodes& v = *nodes;
  size_t from_end = from_at + 1;
  while (from_end < v.size() && !EndsFrom(v[from_end])) ++from_end;
  if (from_end >= v.size() || !v[from_end].Is("WHERE")) return false;
  size_t where_end = from_end + 1;
  while (where_end < v.size() && !EndsWhere(v[where_end])) ++where_end;
  if (!HasMarker(v, from_end + 1, where_end)) return false;

  std::vector<Range> items;
  size_t start = from_at + 1;
  for (size_t comma : Commas(v, from_at + 1, from_end)) {
    items.push_back({start, comma});
    start = comma + 1;
  }
  items.push_back({start, from_end});
  for (const Range& item : items) {
    if (item.from >= item.to) return false;
    for (size_t i = item.from; i < item.to; ++i) {
      if (v[i].Is("JOIN")) return false;
    }
  }
  std::vector<Range> conditions;
  if (!SplitAnd(v, {from_end + 1, where_end}, &conditions)) return false;

  // Which item each marked condition joins to the others.
  std::vector<std::vector<Range>> joined(items.size());
  std::vector<Range> remaining;
  for (const Range& c : conditions) {
    std::vector<std::string> marked = Qualifiers(v, c, true);
    if (marked.empty()) {
      remaining.push_back(c);
      continue;
    }
    if (std::any_of(marked.begin(), marked.end(), [&](const std::string& m) { return m != marked[0]; })) {
      return false;
    }
    auto it = std::find_if(items.begin(), items.end(), [&](const Range& r) { return ItemName(v, r) == marked[0]; });
    if (it == items.end()) return false;
    joined[static_cast<size_t>(it - items.begin())].push_back(c);
  }

  Nodes rebuilt(v.begin(), v.begin() + static_cast<long>(from_at) + 1);
  bool first = true;
  for (size_t k = 0; k < items.size(); ++k) {
    if (!joined[k].empty()) continue;
    if (!first) rebuilt.push_back(Node::Op(","));
    Append(&rebuilt, Nodes(v.begin() + static_cast<long>(items[k].from), v.begin() + static_cast<long>(items[k].to)),
           true);
    first = false;
  }
  if (first) return false;
  for (size_t k = 0; k < items.size(); ++k) {
    if (joined[k].empty()) continue;
    rebuilt.push_back(Node::Word("LEFT", true));
    rebuilt.push_back(Node::Word("JOIN", true));
    Append(&rebuilt, Nodes(v.begin() + static_cast<long>(items[k].from), v.begin() + static_cast<long>(items[k].to)),
           true);
    rebuilt.push_back(Node::Word("ON", true));
    for (size_t c = 0; c < joined[k].size(); ++c) {
      if (c > 0) rebuilt.push_back(Node::Word("AND", true));
      Append(&rebuilt, CopyWithoutMarkers(v, joined[k][c]), true);
    }
  }
  if (!remaining.empty()) {
    rebuilt.push_back(Node::Word("WHERE", true));
    for (size_t c = 0; c < remaining.size(); ++c) {
      if (c > 0) rebuilt.push_back(Node::Word("AND", true));
      Append(&rebuilt, Nodes(v.begin() + static_cast<long>(remaining[c].from),
                             v.begin() + static_cast<long>(remaining[c].to)),
             true);
    }
  }
  for (size_t i = where_end; i < v.size(); ++i) rebuilt.push_back(std::move(v[i]));
  v = std::move(rebuilt);
  return true;
}

}  // namespace

void RewriteOuterJoins(Nodes* nodes) {
  for (size_t i = 0; i < nodes->size(); ++i) {
    if ((*nodes)[i].Is("FROM")) RewriteSelect(nodes, i);
  }
  for (Node& n : *nodes) {
    if (n.group) RewriteOuterJoins(&n.children);
  }
}

}  // namespace sqldb

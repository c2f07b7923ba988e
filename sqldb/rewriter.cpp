/*
 * Turns one Oracle statement into SQLite text, or into bare tokens when it is empty or a
 * transaction or sequence statement. Rewrite first runs passes over a flat token list, where
 * neighbouring words are easy to inspect, then nests the list by parentheses and lets RewriteLevel
 * walk the tree. The order is fixed: INTO targets leave before parameters are numbered, and the
 * named parameters are numbered before the hidden ones (server time, sequence values) take the
 * numbers behind them. The passes edit the nodes in place, and later ones rely on what earlier
 * ones wrote, such as EXCEPT for MINUS.
 */
#include "sqldb/rewriter.h"

#include <algorithm>
#include <iterator>

#include "sqldb/create_table.h"
#include "sqldb/outer_join.h"
#include "sqldb/syntax_tree.h"

namespace sqldb {
namespace {

// ---- The kind of statement ----

StatementKind Classify(const Nodes& flat) {
  if (flat.empty()) return StatementKind::kEmpty;
  const Node& first = flat[0];
  auto second_is = [&](std::string_view w) { return flat.size() > 1 && flat[1].Is(w); };
  // COMMIT and ROLLBACK count only when alone or followed by WORK: "ROLLBACK TO x" has other words
  // behind it and ends as kOther.
  auto only_work_after = [&]() { return flat.size() == 1 || (flat.size() == 2 && flat[1].Is("WORK")); };
  if (first.Is("SELECT") || first.Is("WITH") || first.IsOp("(")) return StatementKind::kQuery;
  if (first.Is("INSERT") || first.Is("UPDATE") || first.Is("DELETE") || first.Is("MERGE")) {
    return StatementKind::kWrite;
  }
  // The sequence forms must be tried before the plain CREATE and DROP below, which would take them
  // as kDdl.
  if (first.Is("CREATE") && second_is("SEQUENCE")) return StatementKind::kCreateSequence;
  if (first.Is("DROP") && second_is("SEQUENCE")) return StatementKind::kDropSequence;
  if (first.Is("CREATE") || first.Is("DROP") || first.Is("ALTER")) return StatementKind::kDdl;
  if (first.Is("COMMIT") && only_work_after()) return StatementKind::kCommit;
  if (first.Is("ROLLBACK") && only_work_after()) return StatementKind::kRollback;
  return StatementKind::kOther;
}

// ---- Passes over the flat tokens ----

// Depth of parentheses before each node.
std::vector<int> Depths(const Nodes& flat) {
  // Both parentheses of a pair get the depth outside them: "a ( b )" gives 0 0 1 0. An unmatched
  // ")" leaves the depth at 0 instead of taking it below.
  std::vector<int> depths(flat.size());
  int depth = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    if (flat[i].IsOp(")") && depth > 0) --depth;
    depths[i] = depth;
    if (flat[i].IsOp("(")) ++depth;
  }
  return depths;
}

// A bare "?" has no name; ":Code" gives "code", so spellings that differ only in case are one
// parameter.
std::string ParameterName(const Token& t) { return t.text == "?" ? "" : AsciiLower(t.text.substr(1)); }

// Takes "INTO :a, :b" out of a SELECT's top level and keeps the names.
void TakeInto(Nodes* flat, std::vector<std::string>* targets) {
  std::vector<int> depths = Depths(*flat);
  for (size_t i = 0; i < flat->size(); ++i) {
    if (depths[i] != 0) continue;
    // The search ends with the select list; an INTO inside parentheses has a depth above 0 and is
    // passed over.
    if ((*flat)[i].Is("FROM")) return;
    if (!(*flat)[i].Is("INTO")) continue;
    size_t j = i + 1;
    while (j < flat->size() && ((*flat)[j].token.kind == TokenKind::kParameter || (*flat)[j].IsOp(","))) {
      if ((*flat)[j].token.kind == TokenKind::kParameter) targets->push_back(ParameterName((*flat)[j].token));
      ++j;
    }
    // After this erase `depths` no longer matches the nodes, so the function has to return at
    // once.
    flat->erase(flat->begin() + static_cast<long>(i), flat->begin() + static_cast<long>(j));
    return;
  }
}

// Takes a closing "FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]" out.
bool TakeForUpdate(Nodes* flat) {
  std::vector<int> depths = Depths(*flat);
  for (size_t i = 0; i + 1 < flat->size(); ++i) {
    if (depths[i] == 0 && (*flat)[i].Is("FOR") && (*flat)[i + 1].Is("UPDATE")) {
      // Everything from FOR to the end goes, options included. The caller learns of the lock only
      // through the result.
      flat->erase(flat->begin() + static_cast<long>(i), flat->end());
      return true;
    }
  }
  return false;
}

// Host variables become ?1, ?2 ...; a repeated name keeps its number.
void NumberParameters(Nodes* flat, std::vector<std::string>* names) {
  for (Node& n : *flat) {
    if (n.token.kind != TokenKind::kParameter) continue;
    std::string name = ParameterName(n.token);
    // A nameless "?" keeps this index and so gets a number of its own: ":a, ?, :A" becomes ?1, ?2,
    // ?1.
    size_t index = names->size();
    if (!name.empty()) {
      auto it = std::find(names->begin(), names->end(), name);
      index = static_cast<size_t>(it - names->begin());
    }
    if (index == names->size()) names->push_back(name);
    n.token.text = "?" + std::to_string(index + 1);
  }
}

bool IsServerTimeWord(const Node& n) {
  return n.Is("SYSDATE") || n.Is("SYSTIMESTAMP") || n.Is("CURRENT_DATE") || n.Is("CURRENT_TIMESTAMP");
}

// Index of the hidden parameter that `wanted` describes, added when new.
size_t HiddenIndex(std::vector<HiddenParameter>* hidden, size_t parameter_count, HiddenParameter wanted) {
  // `next` is left out of the match, so seq.NEXTVAL and seq.CURRVAL in one statement share a
  // parameter, whose `next` is set as soon as one reference is a NEXTVAL.
  auto it = std::find_if(hidden->begin(), hidden->end(), [&](const HiddenParameter& h) {
    return h.kind == wanted.kind && h.sequence == wanted.sequence;
  });
  if (it == hidden->end()) it = hidden->insert(hidden->end(), wanted);
  it->next = it->next || wanted.next;
  // Hidden parameters follow the named ones: with two names, the first hidden one is ?3.
  return parameter_count + 1 + static_cast<size_t>(it - hidden->begin());
}

Node HiddenNode(size_t index, bool space) {
  return {{TokenKind::kParameter, "?" + std::to_string(index)}, space, false, true, {}};
}

// sysdate, sequence references, MINUS and the literal ''. A table
// definition cannot hold parameters: there sysdate calls sqldb_sysdate().
void RewriteWords(Nodes* flat, bool in_definition, size_t parameter_count, std::vector<HiddenParameter>* hidden) {
  Nodes out;
  out.reserve(flat->size());
  for (size_t i = 0; i < flat->size(); ++i) {
    Node& n = (*flat)[i];
    // After a dot the word is a column, as in t.sysdate, and before "(" it is a function; neither
    // is the clock.
    bool after_dot = !out.empty() && out.back().IsOp(".");
    bool before_paren = i + 1 < flat->size() && (*flat)[i + 1].IsOp("(");
    if (IsServerTimeWord(n) && !after_dot && !before_paren) {
      if (in_definition) {  // a DEFAULT takes an expression in parentheses
        out.push_back(Node::Op("(", n.space));
        out.push_back(Node::Word("sqldb_sysdate"));
        out.push_back(Node::Op("("));
        out.push_back(Node::Op(")"));
        out.push_back(Node::Op(")"));
      } else {
        out.push_back(HiddenNode(HiddenIndex(hidden, parameter_count, {}), n.space));
      }
      continue;
    }
    if ((n.Is("NEXTVAL") || n.Is("CURRVAL")) && after_dot && out.size() >= 2 &&
        out[out.size() - 2].token.kind == TokenKind::kWord) {
      std::string name = AsciiLower(out[out.size() - 2].token.text);
      bool space = out[out.size() - 2].space;
      // The sequence name and its dot were already copied to `out`, so they are taken back. For
      // "s.seq.NEXTVAL" the second resize removes "s." too, and the schema plays no part in the
      // name.
      out.resize(out.size() - 2);
      if (out.size() >= 2 && out.back().IsOp(".") && out[out.size() - 2].token.kind == TokenKind::kWord) {
        space = out[out.size() - 2].space;  // schema.sequence.NEXTVAL
        out.resize(out.size() - 2);
      }
      HiddenParameter wanted{HiddenParameter::Kind::kSequence, name, n.Is("NEXTVAL")};
      out.push_back(HiddenNode(HiddenIndex(hidden, parameter_count, wanted), space));
      continue;
    }
    // Done while the list is flat, since the later passes look for EXCEPT and not for MINUS.
    if (n.Is("MINUS")) n.token.text = "EXCEPT";
    // Oracle treats the empty string as NULL, while SQLite tells the two apart.
    if (n.token.kind == TokenKind::kString && n.token.text == "''") n.token = {TokenKind::kWord, "NULL"};
    out.push_back(std::move(n));
  }
  *flat = std::move(out);
}

// ---- Passes over the nested nodes, one level at a time ----

// Wraps nodes[from, to) into a call of `function`.
void WrapInCall(Nodes* nodes, size_t from, size_t to, const char* function) {
  // Needs from < to, as the first node is read here. The call takes over the blank before that
  // node. The range becomes two nodes, so indexes from `to` on are stale afterwards.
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

// "a / b" divides exactly: a whole-number literal divisor gets a fraction,
// any other divisor goes through sqldb_divisor, which refuses zero.
void RewriteDivision(Nodes* nodes) {
  for (size_t i = 0; i + 1 < nodes->size(); ++i) {
    if (!(*nodes)[i].IsOp("/")) continue;
    size_t end = OperandEnd(*nodes, i + 1);
    Node& divisor = (*nodes)[i + 1];
    // "x / 4" becomes "x / 4.0", because SQLite divides two integers to an integer (7 / 4 gives
    // 1). A literal of nothing but zeros fails the last test and goes to sqldb_divisor, as does
    // 2.5.
    if (end == i + 2 && IsWholeNumber(divisor) && divisor.token.text.find_first_not_of('0') != std::string::npos) {
      divisor.token.text += ".0";
      continue;
    }
    WrapInCall(nodes, i + 1, end, "sqldb_divisor");
  }
}

bool IsAggregateName(const Node& n) {
  return n.Is("COUNT") || n.Is("SUM") || n.Is("AVG") || n.Is("MIN") || n.Is("MAX") || n.Is("TOTAL") ||
         n.Is("GROUP_CONCAT") || n.Is("STDDEV") || n.Is("VARIANCE");
}

// True when an aggregate is called in nodes, outside nested subqueries.
bool CallsAggregate(const Nodes& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    // An aggregate within a plain group counts, as in NVL(MAX(x), 0); one in a subquery works on
    // that subquery's rows. A name without a parenthesis behind it, such as a column called total,
    // does not count.
    if (nodes[i].group) {
      if (!nodes[i].IsSubquery() && CallsAggregate(nodes[i].children)) return true;
    } else if (IsAggregateName(nodes[i]) && i + 1 < nodes.size() && nodes[i + 1].group) {
      return true;
    }
  }
  return false;
}

// A subquery of one plain expression over rows: wrapping the expression in
// the aggregate sqldb_single_value makes more than one row an error, as in
// Oracle, while no row still gives NULL.
void GuardSingleRow(Node* subquery) {
  Nodes& q = subquery->children;
  // DISTINCT is left alone: the aggregate would see the rows before duplicates are dropped, and so
  // refuse two equal ones.
  if (!q[0].Is("SELECT") || q.size() < 2 || q[1].Is("DISTINCT") || q[1].Is("UNIQUE")) return;
  size_t from = 0;
  // An aggregate is computed per group and before ORDER BY and LIMIT. Wrapping such a query would
  // change its meaning: three rows that LIMIT 1 cuts to one would be refused.
  for (size_t i = 1; i < q.size(); ++i) {
    const Node& n = q[i];
    if (n.Is("GROUP") || n.Is("UNION") || n.Is("EXCEPT") || n.Is("INTERSECT") || n.Is("ORDER") ||
        n.Is("LIMIT") || n.Is("HAVING") || n.Is("WINDOW")) {
      return;
    }
    if (n.Is("FROM") && from == 0) from = i;
  }
  // `from` is still 0 when there is no FROM, and then no table can supply several rows. A comma
  // means several columns, not one expression.
  if (from < 2 || !Commas(q, 1, from).empty()) return;
  Nodes expression(q.begin() + 1, q.begin() + static_cast<long>(from));
  // "*" cannot become an argument of the call, and a query that already aggregates without GROUP
  // BY yields one row anyway.
  if (expression.back().IsOp("*") || CallsAggregate(expression)) return;
  size_t end = from;
  // A word after an operand is a column alias: it stays outside the call.
  if (end >= 3 && q[end - 1].token.kind == TokenKind::kWord && !q[end - 1].Is("END") &&
      (q[end - 2].group || q[end - 2].IsAtom())) {
    // In "SELECT a b FROM t", `from` is 3 and the alias b leaves the range, giving "SELECT
    // sqldb_single_value(a) b FROM t". END is exempt because it closes a CASE that belongs inside
    // the call.
    --end;
    if (end >= 3 && q[end - 1].Is("AS")) --end;
  }
  WrapInCall(&q, 1, end, "sqldb_single_value");
}

bool IsClauseWord(const Node& n) {
  return n.Is("SELECT") || n.Is("FROM") || n.Is("WHERE") || n.Is("GROUP") || n.Is("HAVING") || n.Is("ORDER") ||
         n.Is("SET") || n.Is("VALUES") || n.Is("ON") || n.Is("JOIN") || n.Is("INTO") || n.Is("USING") ||
         n.Is("LIMIT");
}

// Guards every scalar subquery of this level (not tables in FROM, IN, EXISTS).
// A subquery that opens a parenthesised level is a value ("NVL((SELECT ...),
// 0)"), unless that level is the statement itself.
void GuardScalarSubqueries(Nodes* nodes, bool statement_level) {
  const Node* clause = nullptr;
  for (size_t i = 0; i < nodes->size(); ++i) {
    Node& n = (*nodes)[i];
    // The pointer stays valid through the loop, because GuardSingleRow changes the children of a
    // node and not this vector.
    if (IsClauseWord(n)) clause = &n;
    if (!n.IsSubquery()) continue;
    if (i == 0) {
      if (!statement_level) GuardSingleRow(&n);
      continue;
    }
    const Node& before = (*nodes)[i - 1];
    // Several rows are right in "FROM (SELECT ...)", "JOIN (SELECT ...)" and "INSERT INTO t
    // (SELECT ...)". ON replaces the clause, so a subquery directly behind it is a value again.
    bool in_from = clause && (clause->Is("FROM") || clause->Is("JOIN") || clause->Is("INTO"));
    if (before.Is("IN") || before.Is("EXISTS") || before.Is("ANY") || before.Is("ALL") || before.Is("SOME") ||
        before.Is("AS") || before.Is("UNION") || before.Is("EXCEPT") || before.Is("INTERSECT") ||
        (in_from && (before.IsOp(",") || before.token.kind == TokenKind::kWord))) {
      continue;
    }
    GuardSingleRow(&n);
  }
}

// ROWS, RANGE and GROUPS open a window frame, as in "OVER (ORDER BY a ROWS ...)"; the NULLS words
// have to stand before it.
bool EndsOrderBy(const Node& n) {
  return n.Is("LIMIT") || n.Is("OFFSET") || n.Is("FOR") || n.Is("FETCH") || n.Is("ROWS") || n.Is("RANGE") ||
         n.Is("GROUPS") || n.Is("UNION") || n.Is("EXCEPT") || n.Is("INTERSECT");
}

// Oracle sorts NULLs as the largest value: last ascending, first descending.
void OrderNulls(Nodes* nodes) {
  for (size_t i = 0; i + 1 < nodes->size(); ++i) {
    if (!(*nodes)[i].Is("ORDER") || !(*nodes)[i + 1].Is("BY")) continue;
    size_t end = i + 2;
    while (end < nodes->size() && !EndsOrderBy((*nodes)[end])) ++end;
    std::vector<size_t> item_ends = Commas(*nodes, i + 2, end);
    item_ends.push_back(end);
    // Runs from the last item to the first, so that an insertion does not shift the ends still to
    // be visited. "ORDER BY a, b DESC" has the ends 3 and 6 and becomes "ORDER BY a NULLS LAST, b
    // DESC NULLS FIRST".
    for (size_t k = item_ends.size(); k-- > 0;) {
      size_t last = item_ends[k];
      // An item ending in FIRST or LAST already states where its NULLs go.
      if (last < 2 || (*nodes)[last - 1].Is("FIRST") || (*nodes)[last - 1].Is("LAST")) continue;
      bool descending = (*nodes)[last - 1].Is("DESC");
      nodes->insert(nodes->begin() + static_cast<long>(last),
                    {Node::Word("NULLS", true), Node::Word(descending ? "FIRST" : "LAST", true)});
    }
    // ORDER BY in subqueries and in OVER (...) lies inside groups, which RewriteLevel visits as
    // levels of their own.
    return;
  }
}

// Extends an operand of || over the * and / terms bound to it.
size_t TermStart(const Nodes& nodes, size_t end) {
  // In "a * b || c" the operand b widens to "a * b". Left as it is, SQLite would bind || tighter
  // than * and join b and c first.
  size_t start = OperandStart(nodes, end);
  while (start >= 2 && (nodes[start - 1].IsOp("*") || nodes[start - 1].IsOp("/"))) {
    start = OperandStart(nodes, start - 1);
  }
  return start;
}

// The counterpart to the right; it returns the index just past the term.
size_t TermEnd(const Nodes& nodes, size_t start) {
  size_t end = OperandEnd(nodes, start);
  while (end + 1 < nodes.size() && (nodes[end].IsOp("*") || nodes[end].IsOp("/"))) {
    end = OperandEnd(nodes, end + 1);
  }
  return end;
}

// "a || b || c" becomes sqldb_concat(a, b, c), where NULL is the empty text.
void RewriteConcat(Nodes* nodes) {
  for (size_t i = 1; i + 1 < nodes->size(); ++i) {
    if (!(*nodes)[i].IsOp("||")) continue;
    size_t start = TermStart(*nodes, i);
    Nodes arguments;
    auto take = [&](size_t from, size_t to) {
      if (!arguments.empty()) arguments.push_back(Node::Op(","));
      for (size_t k = from; k < to; ++k) arguments.push_back(std::move((*nodes)[k]));
    };
    take(start, i);
    size_t end = i;
    // The whole chain goes into one call. In "a || b || c" `end` moves from 1 to 3 to 5, and nodes
    // 0 to 4 then give way to the name and its group.
    while (end < nodes->size() && (*nodes)[end].IsOp("||") && end + 1 < nodes->size()) {
      size_t term_end = TermEnd(*nodes, end + 1);
      take(end + 1, term_end);
      end = term_end;
    }
    bool space = arguments.empty() ? false : arguments[0].space;
    if (!arguments.empty()) arguments[0].space = false;
    nodes->erase(nodes->begin() + static_cast<long>(start), nodes->begin() + static_cast<long>(end));
    nodes->insert(nodes->begin() + static_cast<long>(start),
                  {Node::Word("sqldb_concat", space), Node::Group(std::move(arguments))});
    // This is the new group; the loop goes on behind it.
    i = start + 1;
  }
}

// The order matters. RewriteConcat moves terms into a new group, so it runs after the descent:
// visited afterwards, the divisor in "a || b / c" would be wrapped a second time. The guards
// change the children of subqueries before those children get their own pass.
void RewriteLevel(Nodes* nodes, bool statement_level) {
  RewriteDivision(nodes);
  GuardScalarSubqueries(nodes, statement_level);
  OrderNulls(nodes);
  for (Node& n : *nodes) {
    if (n.group) RewriteLevel(&n.children, false);
  }
  RewriteConcat(nodes);
}

}  // namespace

RewrittenStatement Rewrite(std::string_view oracle_sql) {
  RewrittenStatement out;
  Nodes flat = FlatNodes(Tokenize(oracle_sql));
  while (!flat.empty() && flat.back().IsOp(";")) flat.pop_back();
  out.kind = Classify(flat);
  switch (out.kind) {
    case StatementKind::kEmpty:
    case StatementKind::kCommit:
    case StatementKind::kRollback:
    case StatementKind::kCreateSequence:
    case StatementKind::kDropSequence:
      // The caller gets the tokens here; sqlite_text is not filled on this path.
      for (const Node& n : flat) out.tokens.push_back(n.token);
      return out;
    case StatementKind::kQuery:
      TakeInto(&flat, &out.into_targets);
      out.locks_rows = TakeForUpdate(&flat);
      break;
    default:
      break;
  }
  NumberParameters(&flat, &out.parameter_names);
  // Hidden numbers start behind the names counted here, so no name may be added after this call.
  RewriteWords(&flat, out.kind == StatementKind::kDdl, out.parameter_names.size(), &out.hidden);
  Nodes tree = Nest(std::move(flat));
  if (out.kind == StatementKind::kDdl) RewriteCreateTable(&tree);
  if (out.kind == StatementKind::kQuery || out.kind == StatementKind::kWrite) RewriteOuterJoins(&tree);
  RewriteLevel(&tree, true);
  out.sqlite_text = Print(tree);
  return out;
}

}  // namespace sqldb

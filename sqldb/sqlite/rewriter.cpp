#include "sqldb/sqlite/rewriter.h"

#include <algorithm>
#include <iterator>

#include "sqldb/dialect/dialect_passes.h"
#include "sqldb/dialect/outer_join.h"
#include "sqldb/dialect/syntax_tree.h"
#include "sqldb/sqlite/create_table.h"

namespace sqldb::sqlite {
namespace {

// Index of the hidden parameter that `wanted` describes, added when new.
size_t HiddenIndex(std::vector<HiddenParameter>* hidden, size_t parameter_count, HiddenParameter wanted) {
  auto it = std::find_if(hidden->begin(), hidden->end(), [&](const HiddenParameter& h) {
    return h.kind == wanted.kind && h.sequence == wanted.sequence;
  });
  if (it == hidden->end()) it = hidden->insert(hidden->end(), wanted);
  it->next = it->next || wanted.next;
  return parameter_count + 1 + static_cast<size_t>(it - hidden->begin());
}

Node HiddenNode(size_t index, bool space) {
  return {{TokenKind::kParameter, "?" + std::to_string(index)}, space, false, true, {}};
}

// sysdate, sequence references, MINUS and the literal ''. A table
// definition cannot hold parameters: there sysdate calls sqldb_sysdate().
void RewriteSqliteWords(Nodes* flat, bool in_definition, size_t parameter_count,
                        std::vector<HiddenParameter>* hidden) {
  WordWriters writers;
  writers.server_time = [&](Nodes* out, bool space) {
    if (in_definition) {  // a DEFAULT takes an expression in parentheses
      out->push_back(Node::Op("(", space));
      out->push_back(Node::Word("sqldb_sysdate"));
      out->push_back(Node::Op("("));
      out->push_back(Node::Op(")"));
      out->push_back(Node::Op(")"));
    } else {
      out->push_back(HiddenNode(HiddenIndex(hidden, parameter_count, {}), space));
    }
  };
  writers.sequence = [&](Nodes* out, const std::string& name, bool next, bool space) {
    HiddenParameter wanted{HiddenParameter::Kind::kSequence, name, next};
    out->push_back(HiddenNode(HiddenIndex(hidden, parameter_count, wanted), space));
  };
  RewriteWords(flat, writers);
}

// ---- Passes over the nested nodes, one level at a time ----

// "a / b" divides exactly: a whole-number literal divisor gets a fraction,
// any other divisor goes through sqldb_divisor, which refuses zero.
void RewriteDivision(Nodes* nodes) {
  ForEachDivisor(nodes, [](Nodes* level, size_t from, size_t to) {
    Node& divisor = (*level)[from];
    if (to == from + 1 && IsWholeNumber(divisor) && divisor.token.text.find_first_not_of('0') != std::string::npos) {
      divisor.token.text += ".0";
      return;
    }
    WrapInCall(level, from, to, "sqldb_divisor");
  });
}

bool IsAggregateName(const Node& n) {
  return n.Is("COUNT") || n.Is("SUM") || n.Is("AVG") || n.Is("MIN") || n.Is("MAX") || n.Is("TOTAL") ||
         n.Is("GROUP_CONCAT") || n.Is("STDDEV") || n.Is("VARIANCE");
}

// True when an aggregate is called in nodes, outside nested subqueries.
bool CallsAggregate(const Nodes& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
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
  if (!q[0].Is("SELECT") || q.size() < 2 || q[1].Is("DISTINCT") || q[1].Is("UNIQUE")) return;
  size_t from = 0;
  for (size_t i = 1; i < q.size(); ++i) {
    const Node& n = q[i];
    if (n.Is("GROUP") || n.Is("UNION") || n.Is("EXCEPT") || n.Is("INTERSECT") || n.Is("ORDER") ||
        n.Is("LIMIT") || n.Is("HAVING") || n.Is("WINDOW")) {
      return;
    }
    if (n.Is("FROM") && from == 0) from = i;
  }
  if (from < 2 || !Commas(q, 1, from).empty()) return;
  Nodes expression(q.begin() + 1, q.begin() + static_cast<long>(from));
  if (expression.back().IsOp("*") || CallsAggregate(expression)) return;
  size_t end = from;
  // A word after an operand is a column alias: it stays outside the call.
  if (end >= 3 && q[end - 1].token.kind == TokenKind::kWord && !q[end - 1].Is("END") &&
      (q[end - 2].group || q[end - 2].IsAtom())) {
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
    if (IsClauseWord(n)) clause = &n;
    if (!n.IsSubquery()) continue;
    if (i == 0) {
      if (!statement_level) GuardSingleRow(&n);
      continue;
    }
    const Node& before = (*nodes)[i - 1];
    bool in_from = clause && (clause->Is("FROM") || clause->Is("JOIN") || clause->Is("INTO"));
    if (before.Is("IN") || before.Is("EXISTS") || before.Is("ANY") || before.Is("ALL") || before.Is("SOME") ||
        before.Is("AS") || before.Is("UNION") || before.Is("EXCEPT") || before.Is("INTERSECT") ||
        (in_from && (before.IsOp(",") || before.token.kind == TokenKind::kWord))) {
      continue;
    }
    GuardSingleRow(&n);
  }
}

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
    for (size_t k = item_ends.size(); k-- > 0;) {
      size_t last = item_ends[k];
      if (last < 2 || (*nodes)[last - 1].Is("FIRST") || (*nodes)[last - 1].Is("LAST")) continue;
      bool descending = (*nodes)[last - 1].Is("DESC");
      nodes->insert(nodes->begin() + static_cast<long>(last),
                    {Node::Word("NULLS", true), Node::Word(descending ? "FIRST" : "LAST", true)});
    }
    return;
  }
}

// "a || b || c" becomes sqldb_concat(a, b, c), where NULL is the empty text.
void RewriteConcat(Nodes* nodes) {
  RewriteConcatChains(nodes, [](std::vector<Nodes> operands, bool space) {
    return Nodes{Node::Word("sqldb_concat", space), Node::Group(CommaList(std::move(operands)))};
  });
}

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
      for (const Node& n : flat) out.tokens.push_back(n.token);
      return out;
    case StatementKind::kQuery:
      TakeInto(&flat, &out.into_targets);
      out.locks_rows = TakeForUpdate(&flat);
      break;
    default:
      break;
  }
  NumberParameters(&flat, &out.parameter_names, "?");
  RewriteSqliteWords(&flat, out.kind == StatementKind::kDdl, out.parameter_names.size(), &out.hidden);
  Nodes tree = Nest(std::move(flat));
  if (out.kind == StatementKind::kDdl) RewriteCreateTable(&tree);
  if (out.kind == StatementKind::kQuery || out.kind == StatementKind::kWrite) RewriteOuterJoins(&tree);
  RewriteLevel(&tree, true);
  out.sqlite_text = Print(tree);
  return out;
}

}  // namespace sqldb::sqlite

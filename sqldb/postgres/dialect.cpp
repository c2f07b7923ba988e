#include "sqldb/postgres/dialect.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "sqldb/dialect/dialect_passes.h"
#include "sqldb/dialect/oracle_number.h"
#include "sqldb/dialect/outer_join.h"
#include "sqldb/dialect/syntax_tree.h"
#include "sqldb/postgres/function_calls.h"
#include "sqldb/postgres/server_table.h"

namespace sqldb::postgres {
namespace {

Node StringNode(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return {{TokenKind::kString, quoted + "'"}, false, false, true, {}};
}

// sysdate: the session's fixed moment when a test set one, else the time
// the statement began on the server's clock; whole seconds either way.
// The flat nodes are nested later: a parenthesis is a node of its own here.
void AppendServerTime(Nodes* out, bool space) {
  std::string expression = std::string("COALESCE(NULLIF(current_setting('") + kServerTimeSetting +
                           "', true), '')::timestamp(0), date_trunc('second', statement_timestamp())::timestamp(0))";
  out->push_back(Node::Op("(", space));
  out->push_back(Node::Word(expression));
  out->push_back(Node::Op(")"));
}

void RewriteServerWords(Nodes* flat, std::vector<std::string>* sequences) {
  WordWriters writers;
  writers.server_time = AppendServerTime;
  writers.sequence = [&](Nodes* out, const std::string& name, bool next, bool space) {
    if (std::find(sequences->begin(), sequences->end(), name) == sequences->end()) sequences->push_back(name);
    out->push_back(Node::Word(next ? "nextval" : "currval", space));
    out->push_back(Node::Op("("));
    out->push_back(StringNode(name));
    out->push_back(Node::Op(")"));
  };
  RewriteWords(flat, writers);
}

// "a / b" divides exactly: a whole-number literal divisor gets a fraction,
// any other divisor is cast to numeric, so that whole numbers do not
// truncate. A zero divisor fails on the server (ORA-01476).
void RewriteDivision(Nodes* nodes) {
  ForEachDivisor(nodes, [](Nodes* level, size_t from, size_t to) {
    Node& divisor = (*level)[from];
    if (to == from + 1 && IsWholeNumber(divisor)) {
      divisor.token.text += ".0";
      return;
    }
    bool space = divisor.space;
    Nodes inside(std::make_move_iterator(level->begin() + static_cast<long>(from)),
                 std::make_move_iterator(level->begin() + static_cast<long>(to)));
    inside[0].space = false;
    inside.push_back(Node::Word("AS", true));
    inside.push_back(Node::Word("numeric", true));
    level->erase(level->begin() + static_cast<long>(from), level->begin() + static_cast<long>(to));
    level->insert(level->begin() + static_cast<long>(from), {Node::Word("CAST", space), Node::Group(std::move(inside))});
  });
}

// "a || b || c" becomes NULLIF(concat(a, b, c), ''): NULL is the empty text,
// and the empty result is NULL. A host variable joined is a text, as
// Oracle's || makes it, so that the server knows its type; a number literal
// joins as Oracle prints it (0.5 as ".5").
void RewriteConcat(Nodes* nodes) {
  RewriteConcatChains(nodes, [](std::vector<Nodes> operands, bool space) {
    for (Nodes& operand : operands) {
      if (operand.size() == 1 && operand[0].token.kind == TokenKind::kNumber) {
        if (std::optional<Number> number = ParseNumber(operand[0].token.text)) {
          bool operand_space = operand[0].space;
          operand[0] = StringNode(NumberText(*number));
          operand[0].space = operand_space;
        }
        continue;
      }
      if (operand.size() != 1 || operand[0].token.kind != TokenKind::kParameter) continue;
      bool operand_space = operand[0].space;
      operand[0].space = false;
      operand = {Node::Word("CAST", operand_space),
                 Node::Group({operand[0], Node::Word("AS", true), Node::Word("text", true)})};
    }
    Nodes call = {Node::Word("concat"), Node::Group(CommaList(std::move(operands)))};
    call.push_back(Node::Op(","));
    call.push_back(StringNode(""));
    call.back().space = true;
    return Nodes{Node::Word("NULLIF", space), Node::Group(std::move(call))};
  });
}

// True for a word that ends a table of a FROM list rather than naming it.
bool EndsFromItem(const Node& n) {
  static constexpr std::string_view kWords[] = {
      "WHERE", "GROUP", "ORDER",  "HAVING", "UNION", "EXCEPT", "INTERSECT", "MINUS", "JOIN",  "LEFT",
      "RIGHT", "INNER", "FULL",   "CROSS",  "NATURAL", "ON",   "USING",     "CONNECT", "START", "FOR",
      "LIMIT", "OFFSET", "FETCH", "WINDOW", "RETURNING"};
  for (std::string_view w : kWords) {
    if (n.Is(w)) return true;
  }
  return false;
}

// Oracle lets a subquery in FROM go without a name; the server wants one,
// so each such subquery of this level gets a name of its own.
void NameFromSubqueries(Nodes* nodes) {
  bool in_from = false;
  int named = 0;
  for (size_t i = 0; i < nodes->size(); ++i) {
    Node& n = (*nodes)[i];
    if (n.Is("FROM") || n.Is("JOIN")) {
      in_from = true;
      continue;
    }
    if (n.Is("SELECT") || n.Is("WHERE") || n.Is("ON") || n.Is("SET") || n.Is("VALUES")) in_from = false;
    if (!in_from || !n.IsSubquery() || i == 0) continue;
    const Node& before = (*nodes)[i - 1];
    if (!before.Is("FROM") && !before.Is("JOIN") && !before.IsOp(",")) continue;
    bool has_name = i + 1 < nodes->size() && !(*nodes)[i + 1].group &&
                    ((*nodes)[i + 1].token.kind == TokenKind::kWord || (*nodes)[i + 1].token.kind == TokenKind::kQuoted) &&
                    !EndsFromItem((*nodes)[i + 1]);
    if (has_name) continue;
    nodes->insert(nodes->begin() + static_cast<long>(i) + 1,
                  Node::Word("sqldb_from_" + std::to_string(++named), true));
  }
}

void RewriteLevel(Nodes* nodes) {
  NameFromSubqueries(nodes);
  RewriteDivision(nodes);
  for (Node& n : *nodes) {
    if (n.group) RewriteLevel(&n.children);
  }
  // Calls first: a call that is an operand of || moves into the concat's
  // group, where this level's pass would no longer see it.
  RewriteFunctionCalls(nodes);
  RewriteConcat(nodes);
}

// Oracle's "FOR UPDATE ... WAIT n" has no like on the server: the session's
// lock timeout bounds the wait instead.
void DropWait(Nodes* lock_clause) {
  for (size_t i = 0; i + 1 < lock_clause->size(); ++i) {
    if ((*lock_clause)[i].Is("WAIT") && (*lock_clause)[i + 1].token.kind == TokenKind::kNumber) {
      lock_clause->erase(lock_clause->begin() + static_cast<long>(i), lock_clause->begin() + static_cast<long>(i) + 2);
      return;
    }
  }
}

// `text` (the server's statement) with every text literal that holds a
// backslash written E'...' with its backslashes doubled. Such a literal
// reads the same under either standard_conforming_strings, so no setting of
// the server or the session can turn a backslash into the escape of a
// closing quote and let the rest of a condition out of its literal.
std::string WithSettingProofLiterals(std::string text) {
  if (text.find('\\') == std::string::npos) return text;
  std::string out;
  for (const Token& token : Tokenize(text)) {
    if (token.kind != TokenKind::kString || token.text.find('\\') == std::string::npos) {
      out += token.text;
      continue;
    }
    // A word right before the literal would take the E into itself.
    const unsigned char last = out.empty() ? ' ' : static_cast<unsigned char>(out.back());
    if (std::isalnum(last) || last == '_' || last == '$' || last >= 0x80) out += ' ';
    out += 'E';
    for (char c : token.text) {
      out += c;
      if (c == '\\') out += c;
    }
  }
  return out;
}

}  // namespace

ServerStatement RewriteForServer(std::string_view oracle_sql) {
  ServerStatement out;
  Nodes flat = FlatNodes(Tokenize(oracle_sql));
  while (!flat.empty() && flat.back().IsOp(";")) flat.pop_back();
  out.kind = Classify(flat);
  Nodes lock_clause;
  switch (out.kind) {
    case StatementKind::kEmpty:
    case StatementKind::kCommit:
    case StatementKind::kRollback:
      return out;
    case StatementKind::kCreateSequence:
    case StatementKind::kDropSequence:
      // A missing sequence is named as one (ORA-02289).
      if (flat.size() > 2 && out.kind == StatementKind::kDropSequence) {
        out.sequences.push_back(AsciiLower(flat.back().token.text));
      }
      out.text = WithSettingProofLiterals(Print(ServerSequenceStatement(std::move(flat))));
      return out;
    case StatementKind::kQuery:
      TakeInto(&flat, &out.into_targets);
      out.locks_rows = TakeForUpdate(&flat, &lock_clause);
      DropWait(&lock_clause);
      break;
    default:
      break;
  }
  NumberParameters(&flat, &out.parameter_names, "$");
  RewriteServerWords(&flat, &out.sequences);
  Nodes tree = Nest(std::move(flat));
  if (out.kind == StatementKind::kDdl) RewriteServerCreateTable(&tree);
  if (out.kind == StatementKind::kQuery || out.kind == StatementKind::kWrite) RewriteOuterJoins(&tree);
  RewriteLevel(&tree);
  out.text = Print(tree);
  if (!lock_clause.empty()) out.text += " " + Print(lock_clause);
  out.text = WithSettingProofLiterals(std::move(out.text));
  return out;
}

}  // namespace sqldb::postgres

// Each Oracle function reaches the server the cheapest way that keeps
// Oracle's meaning:
// - the server's own function, where it already behaves as Oracle's: ABS,
//   CEIL, FLOOR, SIGN, UPPER, LOWER, CHR (the call stays as written);
// - an expression of the server's own, where one says the same and lets the
//   planner see through it (inlined, evaluated lazily): NVL, NVL2, DECODE,
//   GREATEST, LEAST, TO_NUMBER, TO_CHAR with a literal mask, and TRIM,
//   LTRIM, RTRIM and CONCAT, whose empty result is NULL in Oracle;
// - a function of the database (OracleFunctionsSql), named oracle_<name> so
//   that it never meets one of the server's own: those whose Oracle meaning
//   the server's namesakes lack (SUBSTR's negative start, INSTR's
//   occurrences, MOD by zero, TRUNC and ROUND of dates, TO_DATE's masks and
//   errors, ...). Most are SQL functions that the server inlines.
// The hospital database's own functions keep their names.

#include "sqldb/postgres/function_calls.h"

#include <algorithm>
#include <iterator>

#include "sqldb/dialect/number_format.h"
#include "sqldb/postgres/function_masks.h"

namespace sqldb::postgres {
namespace {

using Arguments = std::vector<Nodes>;

// ---- Reading a call ----

// True when level[i] names a function called with the group after it.
bool IsCallAt(const Nodes& level, size_t i) {
  const Node& name = level[i];
  if (name.group || name.token.kind != TokenKind::kWord || i + 1 >= level.size() || !level[i + 1].group) return false;
  if (IsKeywordBeforeGroup(name)) return false;
  return i == 0 || !level[i - 1].IsOp(".");  // owner.function is not Oracle's
}

// The arguments of a call's group, split at its top-level commas.
Arguments ArgumentsOf(const Node& group) {
  Arguments arguments;
  if (group.children.empty()) return arguments;
  size_t from = 0;
  std::vector<size_t> commas = Commas(group.children, 0, group.children.size());
  commas.push_back(group.children.size());
  for (size_t comma : commas) {
    arguments.emplace_back(group.children.begin() + static_cast<long>(from),
                           group.children.begin() + static_cast<long>(comma));
    from = comma + 1;
  }
  return arguments;
}

bool IsStringLiteral(const Nodes& argument) {
  return argument.size() == 1 && !argument[0].group && argument[0].token.kind == TokenKind::kString;
}

// A literal that is never NULL: a text or a number, maybe signed.
bool IsConstant(const Nodes& argument) {
  if (IsStringLiteral(argument)) return true;
  size_t i = argument.size() == 2 && (argument[0].IsOp("-") || argument[0].IsOp("+")) ? 1 : 0;
  return argument.size() == i + 1 && !argument[i].group && argument[i].token.kind == TokenKind::kNumber;
}

// The text of a '...' literal.
std::string StringValue(const Node& literal) {
  std::string text;
  const std::string& quoted = literal.token.text;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    text += quoted[i];
    if (quoted[i] == '\'') ++i;
  }
  return text;
}

// A literal, NULL or host variable alone: the server gives it a type only
// from what it is compared with.
bool IsUntyped(const Nodes& argument) {
  if (argument.size() != 1 || argument[0].group) return false;
  const Token& t = argument[0].token;
  return t.kind == TokenKind::kString || t.kind == TokenKind::kParameter || argument[0].Is("NULL");
}

// ---- Writing the replacement ----

Node StringNode(std::string_view text, bool space) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return {{TokenKind::kString, quoted + "'"}, space, false, true, {}};
}

// The argument as one operand, with a blank before it.
Nodes Operand(Nodes argument) {
  if (argument.empty()) return argument;
  argument[0].space = true;
  if (argument.size() == 1) return argument;
  argument[0].space = false;
  return {Node::Group(std::move(argument), true)};
}

void Append(Nodes* out, Nodes more) { std::move(more.begin(), more.end(), std::back_inserter(*out)); }

void AppendWords(Nodes* out, std::initializer_list<const char*> words) {
  for (const char* w : words) out->push_back(Node::Word(w, true));
}

// CAST(nodes AS type).
Nodes Cast(Nodes value, const char* type, bool space) {
  if (!value.empty()) value[0].space = false;
  AppendWords(&value, {"AS", type});
  return {Node::Word("CAST", space), Node::Group(std::move(value))};
}

// ---- The rewrites, each of one call ----

// What replaces a call: `name` is its word, `arguments` its arguments and
// `space` whether blanks stood before it. Empty: the call stays.
using Rewrite = Nodes (*)(const Node& name, const Node& group, bool space);

// NVL2(a, b, c): b when a is not NULL, else c.
Nodes Nvl2(const Node&, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  if (a.size() != 3) return {};
  Nodes out{Node::Word("CASE", space), Node::Word("WHEN", true)};
  Append(&out, Operand(std::move(a[0])));
  AppendWords(&out, {"IS", "NOT", "NULL", "THEN"});
  Append(&out, Operand(std::move(a[1])));
  out.push_back(Node::Word("ELSE", true));
  Append(&out, Operand(std::move(a[2])));
  out.push_back(Node::Word("END", true));
  return out;
}

// DECODE(x, search, result, ..., [default]): the result of the first search
// equal to x, where NULL matches NULL. With literal searches only, x is
// computed once (CASE x WHEN ...), unless x is itself untyped, which the
// server would then take as a text; else x is compared with each search by
// IS NOT DISTINCT FROM, which is Oracle's rule for NULL.
Nodes Decode(const Node&, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  if (a.size() < 3) return {};
  bool constants = !IsUntyped(a[0]);
  for (size_t i = 1; i + 1 < a.size(); i += 2) constants = constants && IsConstant(a[i]);
  Nodes out{Node::Word("CASE", space)};
  if (constants) Append(&out, Operand(a[0]));
  size_t i = 1;
  for (; i + 1 < a.size(); i += 2) {
    out.push_back(Node::Word("WHEN", true));
    if (!constants) {
      Append(&out, Operand(a[0]));
      AppendWords(&out, {"IS", "NOT", "DISTINCT", "FROM"});
    }
    Append(&out, Operand(std::move(a[i])));
    out.push_back(Node::Word("THEN", true));
    Append(&out, Operand(std::move(a[i + 1])));
  }
  if (i < a.size()) {
    out.push_back(Node::Word("ELSE", true));
    Append(&out, Operand(std::move(a[i])));
  }
  out.push_back(Node::Word("END", true));
  return out;
}

// GREATEST / LEAST: NULL when any argument is NULL (the server's skip
// NULLs), else the server's GREATEST / LEAST.
Nodes Extreme(const Node& name, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  if (a.size() < 2) return {};
  Nodes out{Node::Word("CASE", space), Node::Word("WHEN", true)};
  for (size_t i = 0; i < a.size(); ++i) {
    if (i > 0) out.push_back(Node::Word("OR", true));
    Append(&out, Operand(a[i]));
    AppendWords(&out, {"IS", "NULL"});
  }
  AppendWords(&out, {"THEN", "NULL", "ELSE"});
  out.push_back(Node::Word(name.token.text, true));
  out.push_back(group);
  out.push_back(Node::Word("END", true));
  return out;
}

// TO_NUMBER(x): x as a number; a text that is none fails with the server's
// invalid_text_representation (ORA-01722). With a mask, the server's own.
Nodes ToNumber(const Node&, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  if (a.size() != 1) return {};
  return Cast(std::move(a[0]), "numeric", space);
}

// TO_CHAR(x, 'mask'): the server's to_char with the mask written in the
// server's spelling, x taken as a number for a number mask and as a date
// otherwise (a text or a parameter then reads as Oracle's implicit
// conversion would). Without a mask, or with a mask that is not a literal or
// that Oracle refuses, oracle_to_char.
Nodes ToChar(const Node&, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  Nodes fallback{Node::Word("oracle_to_char", space), group};
  if (a.size() != 2 || !IsStringLiteral(a[1])) return fallback;
  std::string mask = StringValue(a[1][0]);
  std::string server_mask;
  const char* type = "numeric";
  if (IsNumberMask(mask)) {
    server_mask = ServerNumberMask(mask);
  } else if (std::optional<std::string> date_mask = ServerDateMask(mask)) {
    server_mask = *date_mask;
    type = "timestamp";
  } else {
    return fallback;
  }
  Nodes value = Cast(std::move(a[0]), type, false);
  Nodes inside = std::move(value);
  inside.push_back(Node::Op(","));
  inside.push_back(StringNode(server_mask, true));
  return {Node::Word("to_char", space), Node::Group(std::move(inside))};
}

// TRIM, LTRIM, RTRIM and CONCAT as the server's, with an empty result NULL.
Nodes EmptyIsNull(const Node& name, const Node& group, bool space) {
  Nodes call{Node::Word(name.token.text), group, Node::Op(","), StringNode("", true)};
  return {Node::Word("NULLIF", space), Node::Group(std::move(call))};
}

// The hospital functions answer a text; the items that are numbers in the
// hospital database ('nj' of the staff, 'BZF' of a template) are read back
// as numbers when the item is a literal.
Nodes NumberItem(const Node& name, const Node& group, bool space) {
  Arguments a = ArgumentsOf(group);
  if (a.empty() || !IsStringLiteral(a[0])) return {};
  std::string item = AsciiUpper(StringValue(a[0][0]));
  bool number = name.Is("UF_GET_HLRYJBXX") ? item == "NJ" : item == "BZF";
  if (!number) return {};
  return Cast({Node::Word(name.token.text), group}, "numeric", space);
}

struct CallRewrite {
  const char* name;       // Oracle's, upper case
  const char* server;     // the server's name for a plain rename, or nullptr
  Rewrite rewrite;        // else the rewrite
};

constexpr CallRewrite kCalls[] = {
    {"NVL", "COALESCE", nullptr},
    {"NVL2", nullptr, Nvl2},
    {"DECODE", nullptr, Decode},
    {"GREATEST", nullptr, Extreme},
    {"LEAST", nullptr, Extreme},
    {"TO_NUMBER", nullptr, ToNumber},
    {"TO_CHAR", nullptr, ToChar},
    {"TRIM", nullptr, EmptyIsNull},
    {"LTRIM", nullptr, EmptyIsNull},
    {"RTRIM", nullptr, EmptyIsNull},
    {"CONCAT", nullptr, EmptyIsNull},
    {"UF_GET_HLRYJBXX", nullptr, NumberItem},
    {"UF_GET_HLZLJCMBMX", nullptr, NumberItem},
    {"SUBSTR", "oracle_substr", nullptr},
    {"INSTR", "oracle_instr", nullptr},
    {"LENGTH", "oracle_length", nullptr},
    {"LPAD", "oracle_lpad", nullptr},
    {"RPAD", "oracle_rpad", nullptr},
    {"REPLACE", "oracle_replace", nullptr},
    {"MOD", "oracle_mod", nullptr},
    {"TRUNC", "oracle_trunc", nullptr},
    {"ROUND", "oracle_round", nullptr},
    {"TO_DATE", "oracle_to_date", nullptr},
    {"ADD_MONTHS", "oracle_add_months", nullptr},
    {"LAST_DAY", "oracle_last_day", nullptr},
    {"MONTHS_BETWEEN", "oracle_months_between", nullptr},
};

const CallRewrite* RewriteOf(const Node& name) {
  for (const CallRewrite& c : kCalls) {
    if (name.Is(c.name)) return &c;
  }
  return nullptr;
}

}  // namespace

void RewriteFunctionCalls(Nodes* level) {
  for (size_t i = 0; i + 1 < level->size(); ++i) {
    if (!IsCallAt(*level, i)) continue;
    const CallRewrite* c = RewriteOf((*level)[i]);
    if (!c) continue;
    if (c->server) {
      (*level)[i].token.text = c->server;
      continue;
    }
    Nodes replacement = c->rewrite((*level)[i], (*level)[i + 1], (*level)[i].space);
    if (replacement.empty()) continue;
    size_t size = replacement.size();
    level->erase(level->begin() + static_cast<long>(i), level->begin() + static_cast<long>(i) + 2);
    level->insert(level->begin() + static_cast<long>(i), std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
    i += size - 1;
  }
}

}  // namespace sqldb::postgres

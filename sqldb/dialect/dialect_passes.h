// The rewriting passes that every backend's dialect shares.
//
// Each backend turns the Oracle dialect into its own SQL (sqlite/rewriter.h for the
// embedded file, postgres/dialect.h for the server). What both need is the
// same walk over a statement's nodes (their kind: statement_kind.h): taking
// the INTO clause and FOR UPDATE out, numbering the host variables, finding
// sysdate and sequence references, and the places where "||" and "/" stand.
// What a backend writes in those places is its own, given to the passes as
// a function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sqldb/dialect/statement_kind.h"
#include "sqldb/dialect/syntax_tree.h"

namespace sqldb {

// Takes "INTO :a, :b" out of a SELECT's top level and keeps the names.
void TakeInto(Nodes* flat, std::vector<std::string>* targets);

// Takes a closing "FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]" out
// and tells whether there was one; `taken`, when given, receives its nodes.
bool TakeForUpdate(Nodes* flat, Nodes* taken = nullptr);

// Host variables become `prefix`1, `prefix`2 ... ("?1" for the file, "$1"
// for the server); a repeated name keeps its number. `names` receives the
// lower-case names, "" for "?".
void NumberParameters(Nodes* flat, std::vector<std::string>* names, const std::string& prefix);

// The 1-based index of the host variable `name` (case-insensitive, with or
// without its colon) among `names` (NumberParameters'), 0 when absent.
int IndexOfParameter(const std::vector<std::string>& names, std::string_view name);

// sysdate, SYSTIMESTAMP, CURRENT_DATE and CURRENT_TIMESTAMP as words (not
// a column "t.sysdate" or a call "sysdate(").
bool IsServerTimeWord(const Node& n);

// What a backend writes for the words of the dialect (RewriteWords): each
// function appends its replacement to `out`; `space` is whether blanks
// stood before the word.
struct WordWriters {
  std::function<void(Nodes* out, bool space)> server_time;
  // `name` in lower case, without its owner; `next` for NEXTVAL.
  std::function<void(Nodes* out, const std::string& name, bool next, bool space)> sequence;
};

// Rewrites sysdate and sequence references by `writers`, MINUS into EXCEPT
// and the literal '' into NULL.
void RewriteWords(Nodes* flat, const WordWriters& writers);

// Wraps nodes[from, to) into a call of `function`.
void WrapInCall(Nodes* nodes, size_t from, size_t to, const char* function);

// True for a number literal of digits alone.
bool IsWholeNumber(const Node& n);

// Calls `divisor(nodes, from, to)` for the divisor nodes[from, to) of every
// "/" of this level, first to last. The divisor may be rewritten in place
// into nodes that hold no "/" of this level.
void ForEachDivisor(Nodes* nodes, const std::function<void(Nodes* nodes, size_t from, size_t to)>& divisor);

// Replaces every chain "a || b || c" of this level by what `join` makes of
// its operands (each operand's nodes, the first without its leading space);
// `space` is whether blanks stood before the chain.
void RewriteConcatChains(Nodes* nodes,
                         const std::function<Nodes(std::vector<Nodes> operands, bool space)>& join);

// The operands joined with commas, as a call's arguments.
Nodes CommaList(std::vector<Nodes> operands);

}  // namespace sqldb

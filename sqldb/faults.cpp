/*
 * Keeps a list of armed faults under one mutex and picks the first that fits a statement's text.
 * Take and TakeCut share TakeFirst but select disjoint faults, so asking for one kind never uses
 * up the other's skip or count.
 */
#include "sqldb/faults.h"

#include <algorithm>

#include "sqldb/dialect/lexer.h"

namespace sqldb {

std::string FoldForMatch(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      // A blank is only noted here and written before the next visible character, so "  SELECT\n 1
      // " becomes "select 1".
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return AsciiLower(out);
}

void FaultList::Add(Fault fault) {
  std::lock_guard lock(mutex_);
  // Must come before the push, which moves the fault away.
  std::string folded = FoldForMatch(fault.match);
  armed_.push_back({std::move(fault), std::move(folded)});
}

void FaultList::Clear() {
  std::lock_guard lock(mutex_);
  armed_.clear();
}

template <typename Applies>
std::optional<Fault> FaultList::TakeFirst(std::string_view oracle_text, Applies applies) {
  std::lock_guard lock(mutex_);
  if (armed_.empty()) return std::nullopt;
  std::string text = FoldForMatch(oracle_text);
  for (auto it = armed_.begin(); it != armed_.end(); ++it) {
    Fault& f = it->fault;
    // A count of 0 never fires; a negative one fires without limit.
    if (f.count == 0 || !applies(f) || text.find(it->folded_match) == std::string::npos) continue;
    // A skipped fault lets the search go on, so a later fault may still hit this statement.
    if (f.skip > 0) {
      --f.skip;
      continue;
    }
    // Copied first, because the erase below destroys what f refers to.
    Fault taken = f;
    if (f.count > 0 && --f.count == 0) armed_.erase(it);
    return taken;
  }
  return std::nullopt;
}

std::optional<Error> FaultList::Take(std::string_view oracle_text, bool at_prepare) {
  std::optional<Fault> fault = TakeFirst(
      oracle_text, [&](const Fault& f) { return f.cut == Fault::Cut::kNone && f.at_prepare == at_prepare; });
  if (!fault) return std::nullopt;
  return Error{fault->code, fault->text};
}

Fault::Cut FaultList::TakeCut(std::string_view oracle_text) {
  std::optional<Fault> fault =
      TakeFirst(oracle_text, [](const Fault& f) { return f.cut != Fault::Cut::kNone && !f.at_prepare; });
  return fault ? fault->cut : Fault::Cut::kNone;
}

}  // namespace sqldb

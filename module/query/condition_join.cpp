#include "module/query/condition_join.h"

#include <cctype>

namespace kestrova {

namespace {

// How the walk over a text ended: whether a quote was left open, and the
// depth of parentheses at the end.
struct WalkEnd {
  bool open_quote = false;
  int depth = 0;
};

// Walks SQL text the way the database's tokenizer reads its quotes: a text
// in single quotes, a name in double quotes or backquotes (each doubled
// inside to stand for itself) and a name in square brackets are passed
// over whole; every other byte is shown to `visit(position, depth)`, with
// the depth of parentheses it stands at (an opening parenthesis at the
// depth outside it, a closing one at the depth outside it, so an unopened
// one shows -1). `visit` answers false to stop the walk there.
template <class Visit>
WalkEnd WalkOutsideQuotes(std::string_view text, Visit visit) {
  int depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      size_t end = i + 1;
      while (true) {
        end = text.find(close, end);
        if (end == std::string_view::npos) return {true, depth};
        if (close != ']' && end + 1 < text.size() && text[end + 1] == close) {
          end += 2;  // a doubled quote stands for itself
          continue;
        }
        break;
      }
      i = end + 1;
      continue;
    }
    if (c == ')') --depth;
    if (!visit(i, depth)) return {false, depth};
    if (c == '(') ++depth;
    ++i;
  }
  return {false, depth};
}

bool IsNameByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Whether the word `word` (upper case) stands at `position` of `text` in
// any letter case, with no name byte on either side.
bool WordAt(std::string_view text, size_t position, std::string_view word) {
  if (position + word.size() > text.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (std::toupper(static_cast<unsigned char>(text[position + k])) != word[k]) return false;
  }
  if (position > 0 && IsNameByte(text[position - 1])) return false;
  const size_t after = position + word.size();
  return after >= text.size() || !IsNameByte(text[after]);
}

// The first position of `keyword`, written exactly so, outside parentheses
// and quotes; npos when there is none.
size_t FindTopLevel(std::string_view select, std::string_view keyword) {
  size_t found = std::string_view::npos;
  WalkOutsideQuotes(select, [&](size_t i, int depth) {
    if (depth == 0 && select.compare(i, keyword.size(), keyword) == 0) {
      found = i;
      return false;
    }
    return true;
  });
  return found;
}

// Whether the statement has a WHERE clause of its own (outside parentheses
// and quotes) before `end`.
bool HasWhereBefore(std::string_view select, size_t end) {
  bool found = false;
  WalkOutsideQuotes(select.substr(0, end), [&](size_t i, int depth) {
    found = depth == 0 && WordAt(select, i, "WHERE");
    return !found;
  });
  return found;
}

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

}  // namespace

std::string ConditionRefusal(std::string_view condition) {
  if (IsBlank(condition)) return "条件为空！";
  std::string refusal;
  const WalkEnd end = WalkOutsideQuotes(condition, [&](size_t i, int depth) {
    const std::string_view rest = condition.substr(i);
    if (rest.front() == ';') {
      refusal = "条件中不能有分号（;）！";
    } else if (rest.starts_with("--") || rest.starts_with("/*")) {
      refusal = "条件中不能有注释（-- 或 /*）！";
    } else if (depth < 0) {
      refusal = "条件中的括号没有成对！";
    }
    return refusal.empty();
  });
  if (!refusal.empty()) return refusal;
  if (end.open_quote) return "条件中的引号没有成对！";
  if (end.depth != 0) return "条件中的括号没有成对！";
  return "";
}

std::optional<std::string> JoinCondition(std::string_view select, std::string_view condition,
                                         std::string* refusal) {
  std::string why = ConditionRefusal(condition);
  if (!why.empty()) {
    if (refusal != nullptr) *refusal = std::move(why);
    return std::nullopt;
  }
  size_t position = FindTopLevel(select, "GROUP BY");
  if (position == std::string_view::npos) position = FindTopLevel(select, "ORDER BY");
  if (position == std::string_view::npos) position = select.size();
  const std::string_view opening = HasWhereBefore(select, position) ? " AND (" : " WHERE (";
  std::string joined(select.substr(0, position));
  joined += opening;
  joined += condition;
  joined += ") ";
  joined += select.substr(position);
  return joined;
}

std::string SelectModification(std::string_view select) {
  std::string text = "DataWindow.Table.Select = \"";
  for (char c : select) {
    if (c == '"' || c == '~') text += '~';
    text += c;
  }
  text += '"';
  return text;
}

}  // namespace kestrova

/*
 * Splits the texts given to Describe and Modify into pieces, without looking up any object or
 * property. Describe text is cut into items, each of which can be taken apart as an evaluate call
 * or as an object.property reference. Modify text is parsed in one pass into a list of changes,
 * and a syntax error yields a located message instead of a partial list. Quoted texts use "~" as
 * the escape character on both paths, so the splitter and ReadQuoted must agree on how it is
 * skipped.
 */
#include "runtime/datawindow/property_language.h"

#include <cctype>

#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The dot is included so that a whole "object.property" is scanned as one run. Bytes from 0x80 up
// let multi-byte names through, and the cast is needed because isalnum is undefined for negative
// values.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// "Line l Column c: what", with l and c of `position` counted from 1.
std::string Located(std::string_view text, size_t position, std::string_view what) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "Line " + std::to_string(line) + " Column " + std::to_string(column) + ": " +
         std::string(what);
}

char Escaped(char c) {
  switch (c) {
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    // Any other character stands for itself, which is how ~" gives a quote and ~~ a tilde.
    default: return c;
  }
}

// Reads a quoted text starting at text[*pos] (the quote); leaves *pos after
// the closing quote. nullopt when the text does not end.
std::optional<std::string> ReadQuoted(std::string_view text, size_t* pos) {
  char quote = text[*pos];
  std::string out;
  for (size_t i = *pos + 1; i < text.size(); ++i) {
    char c = text[i];
    // A "~" that is the last character has nothing to escape and is taken literally; the text is
    // then unterminated anyway.
    if (c == '~' && i + 1 < text.size()) {
      out += Escaped(text[++i]);
    } else if (c == quote) {
      *pos = i + 1;
      return out;
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> SplitDescribeItems(std::string_view text) {
  std::vector<std::string_view> items;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    size_t start = i;
    int depth = 0;
    char quote = 0;
    // Blanks end an item only outside quotes and parentheses, so "a.x evaluate('b c', 1)" gives
    // two items. An unclosed quote or parenthesis takes the rest of the text into its item.
    for (; i < text.size(); ++i) {
      char c = text[i];
      if (quote != 0) {
        if (c == '~') {
          // Skips the escaped character, so that an escaped quote does not close the text.
          ++i;
        } else if (c == quote) {
          quote = 0;
        }
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (depth <= 0 && IsBlank(c)) {
        break;
      }
    }
    // The min is needed because a "~" at the very end moves i one past the size.
    items.push_back(text.substr(start, std::min(i, text.size()) - start));
  }
  return items;
}

std::optional<PropertyRef> SplitPropertyRef(std::string_view item) {
  // Splits at the first dot, since property paths have dots of their own: "name.background.color"
  // gives "name" and "background.color". The parts are views into `item` and live no longer than
  // its text.
  size_t dot = item.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == item.size()) return std::nullopt;
  return PropertyRef{item.substr(0, dot), item.substr(dot + 1)};
}

// The flag separates two kinds of nullopt: false means the item is something else, true that it is
// a malformed evaluate call. "evaluate.x" leaves it false, so it can still be read as a property
// reference.
std::optional<EvaluateRef> ParseEvaluate(std::string_view item, bool* is_evaluate) {
  constexpr std::string_view kWord = "evaluate";
  *is_evaluate = false;
  if (item.size() <= kWord.size() || !EqualsIgnoreCase(item.substr(0, kWord.size()), kWord)) {
    return std::nullopt;
  }
  std::string_view rest = TrimBlanks(item.substr(kWord.size()));
  if (rest.empty() || rest.front() != '(') return std::nullopt;
  *is_evaluate = true;
  // Also refuses a lone "(", so the length below cannot wrap around.
  if (rest.back() != ')') return std::nullopt;
  rest = TrimBlanks(rest.substr(1, rest.size() - 2));
  if (rest.empty() || (rest.front() != '\'' && rest.front() != '"')) return std::nullopt;
  size_t pos = 0;
  std::optional<std::string> expression = ReadQuoted(rest, &pos);
  if (!expression) return std::nullopt;
  std::string_view tail = TrimBlanks(rest.substr(pos));
  if (tail.empty() || tail.front() != ',') return std::nullopt;
  tail = TrimBlanks(tail.substr(1));
  // Nine digits give at most 999999999, which fits a 32-bit long, so the sum below cannot
  // overflow. Signs are refused, but row 0 passes.
  if (tail.empty() || tail.size() > 9) return std::nullopt;
  long row = 0;
  for (char c : tail) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    row = row * 10 + (c - '0');
  }
  return EvaluateRef{std::move(*expression), row};
}

std::optional<std::vector<ModifyChange>> ParseModify(std::string_view text, std::string* error) {
  std::vector<ModifyChange> changes;
  auto fail = [&](size_t position, std::string_view what) {
    if (error) *error = Located(text, position, what);
    return std::nullopt;
  };
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // An empty run of name characters has no dot, so a stray symbol is reported here as well.
    std::optional<PropertyRef> ref = SplitPropertyRef(text.substr(start, i - start));
    if (!ref) return fail(start, "expecting object.property");
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size() || text[i] != '=') return fail(i, "expecting \"=\"");
    ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return fail(i, "expecting a value");
    std::string value;
    if (text[i] == '\'' || text[i] == '"') {
      size_t quote = i;
      std::optional<std::string> quoted = ReadQuoted(text, &i);
      if (!quoted) return fail(quote, "unterminated string");
      // A blank or the end must follow the closing quote: a.b="1"c.d=2 is refused at the "c".
      if (i < text.size() && !IsBlank(text[i])) return fail(i, "incorrect syntax");
      value = std::move(*quoted);
    } else {
      size_t begin = i;
      while (i < text.size() && !IsBlank(text[i])) ++i;
      value = std::string(text.substr(begin, i - begin));
      // Only unquoted words are turned into 1 and 0; a quoted "true" stays as text.
      if (EqualsIgnoreCase(value, "true")) value = "1";
      if (EqualsIgnoreCase(value, "false")) value = "0";
    }
    changes.push_back(
        ModifyChange{std::string(ref->object), std::string(ref->property), std::move(value), start});
  }
  // Text that is empty or all blanks is an error, so a successful result holds at least one
  // change.
  if (changes.empty()) return fail(0, "nothing to modify");
  return changes;
}

}  // namespace rt::dw

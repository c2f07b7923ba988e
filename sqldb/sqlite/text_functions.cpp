// Oracle's text functions. Positions and lengths count characters of the
// UTF-8 text; a result that would be the empty text is NULL.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "sqldb/dialect/lexer.h"
#include "sqldb/sqlite/function_table.h"
#include "sqldb/sqlite/sql_values.h"

namespace sqldb::sqlite {
namespace {

// A whole-number argument, truncated as Oracle does ("2.7" -> 2).
std::optional<int64_t> WholeArgument(sqlite3_context* context, sqlite3_value* value) {
  // An integer passes through untouched, so large values keep every digit; a real is cut toward
  // zero, so 2.7 gives 2 and -2.7 gives -2. On nullopt the callers below return at once without
  // setting a result of their own.
  std::optional<Number> n = NumberArgument(context, value);
  if (!n) return std::nullopt;
  if (n->is_integer) return n->integer;
  return static_cast<int64_t>(std::trunc(n->real));
}

bool AnyNull(int argc, sqlite3_value** argv) {
  // Called before any conversion by the functions for which one NULL argument makes the whole
  // result NULL. Replace and Concat2 give NULL a meaning of its own and test their arguments one
  // at a time.
  for (int i = 0; i < argc; ++i) {
    if (IsNullValue(argv[i])) return true;
  }
  return false;
}

// The characters [from, from + count) of `text`, 0-based.
std::string_view Characters(std::string_view text, int64_t from, int64_t count) {
  // Both ends are turned from character counts into byte offsets, so that the cut falls between
  // characters. The result is a view into `text` and must be used while the string behind it still
  // lives.
  size_t begin = CharacterOffset(text, from);
  size_t end = CharacterOffset(text, from + count);
  return text.substr(begin, end - begin);
}

// SUBSTR(s, start [, length]): start 1 is the first character, 0 counts as
// 1, a negative start counts from the end; a length below 1 gives NULL.
void Substr(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string text = TextArgument(argv[0]);
  std::optional<int64_t> start = WholeArgument(context, argv[1]);
  if (!start) return;
  int64_t size = CharacterCount(text);
  // With 'abcde', start 2 gives index 1, start 0 gives index 0 and start -3 gives 5 - 3 = 2. Start
  // 6 (index 5) and start -6 (index -1) fall outside the text and end in NULL on the next line.
  int64_t from = *start > 0 ? *start - 1 : (*start == 0 ? 0 : size + *start);
  if (from < 0 || from >= size) return sqlite3_result_null(context);
  int64_t count = size - from;
  if (argc == 3) {
    std::optional<int64_t> length = WholeArgument(context, argv[2]);
    if (!length) return;
    if (*length < 1) return sqlite3_result_null(context);
    // A length beyond the end is capped at what is left: SUBSTR('abcde', -3, 9) has 3 characters
    // from index 2 on and gives 'cde'.
    count = std::min(count, *length);
  }
  ResultText(context, Characters(text, from, count));
}

// Character index of the byte offset `offset`.
int64_t IndexOfOffset(std::string_view text, size_t offset) { return CharacterCount(text.substr(0, offset)); }

// INSTR(s, sub [, position [, occurrence]]): the 1-based position of the
// occurrence of sub, searching backwards from the end for a negative
// position; 0 when not found.
void Instr(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string text = TextArgument(argv[0]);
  std::string sub = TextArgument(argv[1]);
  int64_t position = 1, occurrence = 1;
  if (argc >= 3) {
    std::optional<int64_t> p = WholeArgument(context, argv[2]);
    if (!p) return;
    position = *p;
  }
  if (argc == 4) {
    std::optional<int64_t> o = WholeArgument(context, argv[3]);
    if (!o) return;
    occurrence = *o;
  }
  // Tested before the search because both loops count `occurrence` down to exactly 0, which a
  // value below 1 would never meet.
  if (position == 0 || occurrence < 1) return sqlite3_result_int64(context, 0);
  int64_t size = CharacterCount(text);
  if (position > 0) {
    size_t at = CharacterOffset(text, position - 1);
    while (at <= text.size()) {
      size_t found = text.find(sub, at);
      if (found == std::string::npos) break;
      if (--occurrence == 0) return sqlite3_result_int64(context, IndexOfOffset(text, found) + 1);
      // The next search starts one character after the beginning of this match, not after its end,
      // so overlapping matches count: INSTR('aaaa', 'aa', 1, 2) finds index 0, then index 1, and
      // returns 2.
      at = CharacterOffset(text, IndexOfOffset(text, found) + 1);
    }
    return sqlite3_result_int64(context, 0);
  }
  int64_t start = size + position;  // 0-based index where a match may begin at the latest
  if (start < 0) return sqlite3_result_int64(context, 0);
  size_t at = CharacterOffset(text, start);
  while (true) {
    // rfind gives the last match that begins at or before `at`, even if it runs on past it.
    // INSTR('abcabc', 'b', -1, 2) starts at index 5, finds index 4, goes on from index 3, finds
    // index 1 and returns 2.
    size_t found = text.rfind(sub, at);
    if (found == std::string::npos) return sqlite3_result_int64(context, 0);
    int64_t index = IndexOfOffset(text, found);
    if (--occurrence == 0) return sqlite3_result_int64(context, index + 1);
    if (index == 0) return sqlite3_result_int64(context, 0);
    at = CharacterOffset(text, index - 1);
  }
}

// LPAD / RPAD(s, n [, pad]): s padded to n characters, or cut to its first n.
void Pad(sqlite3_context* context, int argc, sqlite3_value** argv, bool left) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string text = TextArgument(argv[0]);
  std::optional<int64_t> width = WholeArgument(context, argv[1]);
  if (!width) return;
  std::string pad = argc == 3 ? TextArgument(argv[2]) : std::string(" ");
  if (*width < 1) return sqlite3_result_null(context);
  int64_t size = CharacterCount(text);
  // A text already wide enough loses its right end in LPAD as well as in RPAD; `left` matters only
  // when there is something to fill.
  if (size >= *width) return ResultText(context, Characters(text, 0, *width));
  int64_t pad_size = CharacterCount(pad);
  std::string fill;
  // Whole copies of the pad go in while they fit, then the first part of one more: LPAD('abc', 8,
  // 'xy') adds 'xy', 'xy' and 'x' as `missing` goes 5, 3, 1, and gives 'xyxyxabc'.
  for (int64_t missing = *width - size; missing > 0; missing -= pad_size) {
    fill += Characters(pad, 0, std::min(missing, pad_size));
  }
  ResultText(context, left ? fill + text : text + fill);
}

void Lpad(sqlite3_context* context, int argc, sqlite3_value** argv) { Pad(context, argc, argv, true); }
void Rpad(sqlite3_context* context, int argc, sqlite3_value** argv) { Pad(context, argc, argv, false); }

// Bytes of the character that starts at text[i].
size_t CharacterLength(std::string_view text, size_t i) {
  // Steps over the lead byte, then over UTF-8 continuation bytes, whose top two bits are 10.
  size_t j = i + 1;
  while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xc0) == 0x80) ++j;
  return j - i;
}

// The text without the characters of `set` at its start and/or end.
std::string_view Strip(std::string_view text, std::string_view set, bool leading, bool trailing) {
  // `set` is a collection of characters, not a word to match: 'xyabx' stripped at both ends with
  // 'yx' gives 'ab'. All bytes of a character are looked up together, since a single byte could
  // match part of a different character.
  auto in_set = [&](std::string_view ch) { return set.find(ch) != std::string_view::npos; };
  while (leading && !text.empty()) {
    size_t n = CharacterLength(text, 0);
    if (!in_set(text.substr(0, n))) break;
    text.remove_prefix(n);
  }
  while (trailing && !text.empty()) {
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xc0) == 0x80) --last;
    if (!in_set(text.substr(last))) break;
    text.remove_suffix(text.size() - last);
  }
  return text;
}

void Trim(sqlite3_context* context, int argc, sqlite3_value** argv, bool leading, bool trailing) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string text = TextArgument(argv[0]);
  std::string set = argc == 2 ? TextArgument(argv[1]) : std::string(" ");
  ResultText(context, Strip(text, set, leading, trailing));
}

void TrimBoth(sqlite3_context* c, int argc, sqlite3_value** argv) { Trim(c, argc, argv, true, true); }
void TrimLeft(sqlite3_context* c, int argc, sqlite3_value** argv) { Trim(c, argc, argv, true, false); }
void TrimRight(sqlite3_context* c, int argc, sqlite3_value** argv) { Trim(c, argc, argv, false, true); }

void ChangeCase(sqlite3_context* context, sqlite3_value* value, bool upper) {
  if (IsNullValue(value)) return sqlite3_result_null(context);
  std::string text = TextArgument(value);
  ResultText(context, upper ? AsciiUpper(text) : AsciiLower(text));
}

void Upper(sqlite3_context* c, int, sqlite3_value** argv) { ChangeCase(c, argv[0], true); }
void Lower(sqlite3_context* c, int, sqlite3_value** argv) { ChangeCase(c, argv[0], false); }

// LENGTH(s): characters; NULL for NULL (and so for the empty text).
void Length(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  sqlite3_result_int64(context, CharacterCount(TextArgument(argv[0])));
}

// REPLACE(s, search [, replacement]): a NULL search leaves s; a NULL or
// missing replacement removes every search.
void Replace(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::string text = TextArgument(argv[0]);
  if (IsNullValue(argv[1])) return ResultText(context, text);
  std::string search = TextArgument(argv[1]);
  std::string replacement = argc == 3 && !IsNullValue(argv[2]) ? TextArgument(argv[2]) : std::string();
  std::string out;
  size_t at = 0;
  for (size_t found; (found = text.find(search, at)) != std::string::npos; at = found + search.size()) {
    // The search goes on behind the match in the source text, so a replacement is not searched
    // again: REPLACE('aaa', 'aa', 'a') turns the first two characters into 'a', copies the last
    // one and gives 'aa'.
    out.append(text, at, found - at);
    out += replacement;
  }
  out.append(text, at);
  ResultText(context, out);
}

// CHR(n): the character with code n.
void Chr(sqlite3_context* context, int, sqlite3_value** argv) {
  if (IsNullValue(argv[0])) return sqlite3_result_null(context);
  std::optional<int64_t> n = WholeArgument(context, argv[0]);
  if (!n) return;
  uint32_t c = static_cast<uint32_t>(*n);
  std::string out;
  // The code is written as UTF-8, its length chosen by range: 65 stays one byte, 233 becomes C3 A9
  // and 20013 becomes E4 B8 AD. Each byte after the first carries six bits of the code.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | ((c >> 18) & 0x07));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  ResultText(context, out);
}

// CONCAT(a, b): a || b.
void Concat2(sqlite3_context* context, int, sqlite3_value** argv) {
  std::string out;
  // NULL counts as empty text here, so CONCAT(NULL, 'a') gives 'a'.
  for (int i = 0; i < 2; ++i) {
    if (!IsNullValue(argv[i])) out += TextArgument(argv[i]);
  }
  ResultText(context, out);
}

}  // namespace

// Each name is listed once per argument count it accepts, and the functions rely on that: Upper
// reads argv[0] without looking at the count, and Substr reads argv[2] only when argc is 3. Where
// SQLite has a built-in of the same name and count, such as length, the registered function takes
// its place.
Error RegisterTextFunctions(sqlite3* db) {
  return RegisterScalars(db, nullptr,
                         {{"substr", 2, Substr},     {"substr", 3, Substr},     {"instr", 2, Instr},
                          {"instr", 3, Instr},       {"instr", 4, Instr},       {"lpad", 2, Lpad},
                          {"lpad", 3, Lpad},         {"rpad", 2, Rpad},         {"rpad", 3, Rpad},
                          {"trim", 1, TrimBoth},     {"trim", 2, TrimBoth},     {"ltrim", 1, TrimLeft},
                          {"ltrim", 2, TrimLeft},    {"rtrim", 1, TrimRight},   {"rtrim", 2, TrimRight},
                          {"upper", 1, Upper},       {"lower", 1, Lower},       {"length", 1, Length},
                          {"replace", 2, Replace},   {"replace", 3, Replace},   {"chr", 1, Chr},
                          {"concat", 2, Concat2}});
}

}  // namespace sqldb::sqlite

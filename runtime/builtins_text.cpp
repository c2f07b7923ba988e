// Text functions of builtins.h. Positions and lengths count characters.
#include <string>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"
#include "runtime/utf8.h"

namespace rt {
namespace {

// The answer refers to the string held by `value`, so it must not outlive that argument. Callers
// deal with nulls first; any type but String is an error, with no conversion to text.
const std::string& TextOf(std::string_view function, const Value& value) {
  if (value.type() != Type::String) {
    throw RuntimeError(ErrorKind::InvalidArgument, std::string(function) + " does not take a " +
                                                       std::string(TypeName(value.type())));
  }
  return value.AsString();
}

int64_t CountOf(const Value& number) { return Long(number).AsInt(); }

// Takes pointers because an initializer_list of Values would copy each argument, text included.
bool AnyNull(std::initializer_list<const Value*> values) {
  for (const Value* v : values) {
    if (v->IsNull()) return true;
  }
  return false;
}

// Characters [start, start + length) of `text`, 0-based, clamped to the text.
std::string Slice(std::string_view text, int64_t start, int64_t length) {
  // This test must precede the casts, since a negative number cast to size_t becomes a huge one.
  // Left relies on it for a length of zero or less.
  if (start < 0 || length <= 0) return "";
  const size_t from = utf8::ByteOffset(text, static_cast<size_t>(start));
  // The length is measured from `from` onward, then shifted back to an offset in the whole text.
  // For "héllo" with start 1 and length 2, `from` is 1, the two characters take 3 bytes, `to` is 4
  // and the slice is "él".
  const size_t to = utf8::ByteOffset(text.substr(from), static_cast<size_t>(length)) + from;
  return std::string(text.substr(from, to - from));
}

// Only the space counts, so the trim functions keep tabs and line ends. Testing single bytes works
// in UTF-8 because a space byte never occurs inside a longer character.
bool IsBlank(char c) { return c == ' '; }

}  // namespace

Value Mid(const Value& text, const Value& start) {
  if (AnyNull({&text, &start})) return Value::Null(Type::String);
  const std::string& s = TextOf("Mid", text);
  const int64_t from = CountOf(start);
  if (from < 1) return Value("");
  // Script positions start at 1 and Slice's at 0. The byte size is never less than the number of
  // characters, so it reaches the end of the text without a count.
  return Value(Slice(s, from - 1, static_cast<int64_t>(s.size())));
}

Value Mid(const Value& text, const Value& start, const Value& length) {
  if (AnyNull({&text, &start, &length})) return Value::Null(Type::String);
  const std::string& s = TextOf("Mid", text);
  const int64_t from = CountOf(start);
  if (from < 1) return Value("");
  return Value(Slice(s, from - 1, CountOf(length)));
}

Value Left(const Value& text, const Value& length) {
  if (AnyNull({&text, &length})) return Value::Null(Type::String);
  return Value(Slice(TextOf("Left", text), 0, CountOf(length)));
}

Value Right(const Value& text, const Value& length) {
  if (AnyNull({&text, &length})) return Value::Null(Type::String);
  const std::string& s = TextOf("Right", text);
  const int64_t n = CountOf(length);
  const int64_t count = static_cast<int64_t>(utf8::CharCount(s));
  // Without this, a length above the count would make the start negative and Slice would answer an
  // empty text instead of the whole one. For 5 characters and n = 2 the slice starts at 3.
  if (n >= count) return Value(s);
  return Value(Slice(s, count - n, n));
}

Value Len(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::Long);
  return Value::Long(static_cast<int64_t>(utf8::CharCount(TextOf("Len", text))));
}

// Value(1) is the first position, so this form searches the whole text.
Value Pos(const Value& text, const Value& part) { return Pos(text, part, Value(1)); }

Value Pos(const Value& text, const Value& part, const Value& start) {
  if (AnyNull({&text, &part, &start})) return Value::Null(Type::Long);
  const std::string& s = TextOf("Pos", text);
  const std::string& p = TextOf("Pos", part);
  const int64_t from = CountOf(start);
  // An empty part counts as not found, although std::string::find would report a match for it. 0
  // is free to mean "not found" because positions start at 1.
  if (p.empty() || from < 1) return Value::Long(0);
  const size_t offset = utf8::ByteOffset(s, static_cast<size_t>(from - 1));
  const size_t found = s.find(p, offset);
  if (found == std::string::npos) return Value::Long(0);
  // The search runs on bytes, so the hit is turned back into a character position. For "b" in
  // "añb" the byte offset is 3, the character index 2 and the answer 3.
  return Value::Long(static_cast<int64_t>(utf8::CharIndex(s, found)) + 1);
}

Value Upper(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::String);
  std::string s = TextOf("Upper", text);
  for (char& c : s) {
    // Only the ASCII letters change; "é" stays as it is. The bytes of longer UTF-8 characters lie
    // outside this range, so none is damaged and the length stays the same.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return Value(std::move(s));
}

Value Lower(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::String);
  std::string s = TextOf("Lower", text);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Value(std::move(s));
}

// A null passes through both calls as a null string. A wrong type is reported under the name
// RightTrim, which runs first.
Value Trim(const Value& text) { return LeftTrim(RightTrim(text)); }

Value LeftTrim(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::String);
  const std::string& s = TextOf("LeftTrim", text);
  size_t from = 0;
  while (from < s.size() && IsBlank(s[from])) ++from;
  return Value(s.substr(from));
}

Value RightTrim(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::String);
  const std::string& s = TextOf("RightTrim", text);
  size_t to = s.size();
  while (to > 0 && IsBlank(s[to - 1])) --to;
  return Value(s.substr(0, to));
}

Value Replace(const Value& text, const Value& start, const Value& length,
              const Value& replacement) {
  if (AnyNull({&text, &start, &length, &replacement})) return Value::Null(Type::String);
  const std::string& s = TextOf("Replace", text);
  const std::string& r = TextOf("Replace", replacement);
  const int64_t from = CountOf(start);
  const int64_t n = CountOf(length);
  // Stricter than Mid, which answers an empty text for a start below 1. A length of 0 is allowed
  // and inserts without removing anything.
  if (from < 1 || n < 0) {
    throw RuntimeError(ErrorKind::InvalidArgument,
                       "Replace from " + std::to_string(from) + " for " + std::to_string(n));
  }
  const size_t begin = utf8::ByteOffset(s, static_cast<size_t>(from - 1));
  // Replacing 2 characters from position 3 of "abcdef" with "X" gives begin 2 and end 4, hence
  // "abXef".
  const size_t end = begin + utf8::ByteOffset(std::string_view(s).substr(begin), static_cast<size_t>(n));
  return Value(s.substr(0, begin) + r + s.substr(end));
}

Value Fill(const Value& pattern, const Value& length) {
  if (AnyNull({&pattern, &length})) return Value::Null(Type::String);
  const std::string& p = TextOf("Fill", pattern);
  const int64_t n = CountOf(length);
  if (p.empty() || n <= 0) return Value("");
  // The length counts characters of the result, not copies: "ab" to length 5 gives two copies and
  // a slice of 1, "ababa". The empty pattern has been answered above, which keeps `per` from being
  // a zero divisor.
  const int64_t per = static_cast<int64_t>(utf8::CharCount(p));
  std::string out;
  for (int64_t i = 0; i < n / per; ++i) out += p;
  out += Slice(p, 0, n % per);
  return Value(std::move(out));
}

Value Space(const Value& length) {
  if (length.IsNull()) return Value::Null(Type::String);
  const int64_t n = CountOf(length);
  // The sign is tested before the cast, as a negative count would otherwise ask for an enormous
  // string.
  return Value(std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '));
}

Value Char(const Value& code) {
  if (code.IsNull()) return Value::Null(Type::String);
  const int64_t n = CountOf(code);
  std::optional<std::string> c;
  // The range is checked on the 64-bit number, before the cast could wrap it into a valid code.
  // `c` also stays empty when Encode gives nothing, so both cases end in the same error.
  if (n >= 1 && n <= 0x10FFFF) c = utf8::Encode(static_cast<char32_t>(n));
  if (!c) throw RuntimeError(ErrorKind::InvalidArgument, "Char of " + std::to_string(n));
  return Value(std::move(*c));
}

Value Asc(const Value& text) {
  if (text.IsNull()) return Value::Null(Type::Long);
  std::optional<char32_t> cp = utf8::FirstCodePoint(TextOf("Asc", text));
  // A text without a first code point gives 0, a number that Char refuses.
  return Value::Long(cp ? static_cast<int64_t>(*cp) : 0);
}

}  // namespace rt

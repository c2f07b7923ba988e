/*
 * Trims, splits, measures, pads, shortens and escapes UTF-8 text for a terminal, keeping no state
 * between calls. Work on characters steps by the byte offset of the next character, so that a
 * multi-byte character stays whole. Trimming and splitting return views into the caller's text,
 * which must outlive them; padding, shortening and escaping build new strings.
 */
#include "app/text_lines.h"

#include <ostream>

#include "runtime/utf8.h"

namespace app {

namespace {

// Whether a code point takes two terminal columns: the wide and full-width
// blocks of East Asian writing.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// "\x" or "\u00" and the two hex digits of `value`.
std::string HexEscape(std::string_view prefix, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string escape(prefix);
  // For 0x1B the high half picks '1' and the low half 'b'; the masks keep both indexes within the
  // sixteen digits.
  escape += kDigits[(value >> 4) & 0xF];
  escape += kDigits[value & 0xF];
  return escape;
}

// The escape of the first character of `text`, whose UTF-8 form is
// `length` bytes; "" when it is shown as it is.
std::string EscapeOf(std::string_view text, size_t length) {
  const unsigned char byte = static_cast<unsigned char>(text[0]);
  // A character of one byte lies below 0x80, so a single byte above that is dealt with here,
  // before the decoding: 0xFF becomes "\xff".
  if (length == 1 && byte >= 0x80) return HexEscape("\\x", byte);  // no UTF-8
  const char32_t c = *rt::utf8::FirstCodePoint(text);
  switch (c) {
    case '\n': return "";
    // The "\r" stays only when its "\n" follows in the same text, so a caller that passes a text
    // in pieces must hold back a final "\r" until the next piece.
    case '\r': return text.starts_with("\r\n") ? "" : "\\r";
    case '\t': return "\\t";
    default: break;
  }
  if (c < 0x20 || c == 0x7F) return HexEscape("\\x", c);
  if (c >= 0x80 && c <= 0x9F) return HexEscape("\\u00", c);
  return "";
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  // The length below needs a first position, which a text of blanks alone lacks. For " ab\t" the
  // positions are 1 and 2, which gives a length of 2.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    // After "a\n" nothing is left and the loop ends with one line; "a\n\nb" gives "a", "" and "b".
    text.remove_prefix(end + 1);
  }
  return lines;
}

void PrintIndented(std::ostream& out, std::string_view text, std::string_view indent) {
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) out << (i == 0 ? "" : indent) << lines[i] << "\n";
  if (lines.empty()) out << "\n";
}

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  while (!text.empty()) {
    const char32_t c = *rt::utf8::FirstCodePoint(text);
    width += IsWide(c) ? 2 : 1;
    text.remove_prefix(rt::utf8::ByteOffset(text, 1));
  }
  return width;
}

std::string PadTo(std::string_view text, size_t width) {
  std::string padded(text);
  const size_t shown = DisplayWidth(text);
  // The subtraction is unsigned, so a text already as wide as `width` or wider must skip it and is
  // returned uncut. "护理" takes 4 columns and gets 2 blanks for a width of 6.
  if (shown < width) padded.append(width - shown, ' ');
  return padded;
}

std::string Abridged(std::string_view text) {
  // The limit counts characters but the note counts the bytes of the whole text: 300 characters of
  // three bytes are cut at byte 600 and noted as 900.
  const size_t cut = rt::utf8::ByteOffset(text, kAbridgedLength);
  if (cut >= text.size()) return std::string(text);
  return std::string(text.substr(0, cut)) + "……（共 " + std::to_string(text.size()) + " 字节）";
}

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const size_t length = rt::utf8::ByteOffset(text, 1);
    const std::string escape = EscapeOf(text, length);
    if (escape.empty()) {
      shown.append(text.substr(0, length));
    } else {
      shown += escape;
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace app

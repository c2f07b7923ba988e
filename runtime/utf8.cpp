/*
 * Counts, locates, encodes and checks characters in UTF-8 text. CharCount, ByteOffset and
 * CharIndex walk the bytes with SequenceLength, which gives at least 1, so a walk always advances
 * and a stray byte counts as one character. FindTextFault uses the stricter WellFormedLength,
 * whose 0 marks a bad sequence and stops the scan.
 */
#include "runtime/utf8.h"

namespace rt::utf8 {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid sequence that starts at text[offset], or 1 when the
// bytes there are no valid sequence.
size_t SequenceLength(std::string_view text, size_t offset) {
  const unsigned char lead = static_cast<unsigned char>(text[offset]);
  size_t length = 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they count as single bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 1;
  }
  // A sequence cut off by the end of the text is taken byte by byte.
  if (offset + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[offset + i]))) return 1;
  }
  return length;
}

}  // namespace

size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); offset += SequenceLength(text, offset)) ++count;
  return count;
}

size_t ByteOffset(std::string_view text, size_t index) {
  size_t offset = 0;
  // An index past the last character gives text.size().
  for (size_t i = 0; i < index && offset < text.size(); ++i) offset += SequenceLength(text, offset);
  return offset;
}

size_t CharIndex(std::string_view text, size_t offset) {
  size_t index = 0;
  // An offset inside a character counts that character: for the bytes C3 A9, offset 1 gives index
  // 1.
  for (size_t at = 0; at < offset && at < text.size(); at += SequenceLength(text, at)) ++index;
  return index;
}

std::optional<std::string> Encode(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+4E2D splits into 4, 0x38 and 0x2D, giving E4 B8 AD.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::optional<char32_t> FirstCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const size_t length = SequenceLength(text, 0);
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  // ASCII, or a byte that starts no valid sequence, which is returned as its own value.
  if (length == 1) return lead;
  // Indexed by sequence length; it strips the length marker from the lead byte. Lengths below 2 do
  // not get here.
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t cp = lead & kLeadMask[length];
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return cp;
}

namespace {

// Length of the shortest-form sequence of a scalar value that starts at
// text[offset] (RFC 3629's table of well-formed sequences), 0 when the
// bytes there are none.
size_t WellFormedLength(std::string_view text, size_t offset) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // no longer form of a shorter one
    if (lead == 0xED) second_high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // The size test comes first so that byte(1) is not read past the end. E0 80 80 fails because 80
  // is below A0.
  if (offset + length > text.size() || byte(1) < second_low || byte(1) > second_high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

TextFault FindTextFault(std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    // Tested separately because a NUL byte is well-formed UTF-8 and would pass the check below.
    if (text[offset] == '\0') return TextFault::kNul;
    const size_t length = WellFormedLength(text, offset);
    if (length == 0) return TextFault::kNotUtf8;
    offset += length;
  }
  return TextFault::kNone;
}

}  // namespace rt::utf8

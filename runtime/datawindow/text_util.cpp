/*
 * Works on UTF-8 text byte by byte, without locale or decoding. Case folding touches ASCII letters
 * alone, and characters are counted by their first bytes.
 */
#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// UTF-8 bytes after a character's first have the form 10xxxxxx, so skipping them leaves one byte
// per character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

size_t GbkByteLength(std::string_view utf8) {
  size_t bytes = 0;
  for (char c : utf8) {
    if (IsContinuationByte(c)) continue;
    // A character is judged by its first byte: "a中" is four bytes in UTF-8 but counts 1 + 2 = 3
    // here.
    bytes += static_cast<unsigned char>(c) < 0x80 ? 1 : 2;
  }
  return bytes;
}

// Has to fold case exactly as EqualsIgnoreCase does; otherwise names that compare equal could hash
// apart and a map lookup would miss them.
size_t NameHash::operator()(std::string_view name) const {
  size_t h = 14695981039346656037ull;  // FNV-1a over the lower-case bytes
  for (char c : name) {
    h ^= static_cast<unsigned char>(LowerAscii(c));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace rt::dw

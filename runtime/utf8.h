// Characters of UTF-8 text, as the text functions count them.
//
// A character is a code point. A byte that does not belong to a valid
// sequence counts as one character of its own, so that every text has a
// length and no byte is lost when a text is cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt::utf8 {

// Number of characters in `text`.
size_t CharCount(std::string_view text);
// Byte offset where character `index` (0-based) begins; text.size() when
// the text has no more than `index` characters.
size_t ByteOffset(std::string_view text, size_t index);
// Character index (0-based) of the character that begins at byte `offset`.
size_t CharIndex(std::string_view text, size_t offset);
// The UTF-8 form of a code point; nullopt for a surrogate or a value beyond
// U+10FFFF.
std::optional<std::string> Encode(char32_t code_point);
// The code point of the first character; the byte's own value for a byte
// that starts no valid sequence; nullopt for "".
std::optional<char32_t> FirstCodePoint(std::string_view text);

// What keeps a text from being stored as a person typed it: bytes that are
// no UTF-8 (a byte outside a sequence, a cut sequence, a longer form than
// needed, a surrogate, a value beyond U+10FFFF), or a NUL, which ends the
// text for every tool that reads it.
enum class TextFault { kNone, kNotUtf8, kNul };
// The first fault of `text` as it is read from its start; kNone for a
// valid text without NUL.
TextFault FindTextFault(std::string_view text);

}  // namespace rt::utf8

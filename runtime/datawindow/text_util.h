// Small text helpers of the DataWindow engine: names compared without
// regard to letter case, blanks, and the lengths of char(n) columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::dw {

// ASCII letters in lower case; every other byte kept.
std::string ToLower(std::string_view text);
// Whether two texts are equal when ASCII letter case is ignored.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// `text` without blanks, tabs and line ends at either end.
std::string_view TrimBlanks(std::string_view text);

// Characters of a UTF-8 text.
size_t CharacterCount(std::string_view utf8);
// Bytes the text takes in GBK: one per ASCII character, two per other
// character.
size_t GbkByteLength(std::string_view utf8);

// Hash and equality that ignore ASCII letter case, for maps keyed by names
// and searched with a string_view.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const;
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

}  // namespace rt::dw

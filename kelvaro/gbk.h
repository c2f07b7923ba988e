// Conversion between GBK, the code page of every text at the library's
// interface, and UTF-8, the encoding of the texts in the database.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logon {

// Converts GBK bytes to UTF-8 into `out`; false when `gbk` holds a byte
// sequence that is no GBK character (`out` is then unspecified).
bool gbk_to_utf8(std::string_view gbk, std::string* out);

// Converts UTF-8 to GBK bytes into `out`; false when `utf8` is no valid
// UTF-8 or holds a character that GBK cannot write.
bool utf8_to_gbk(std::string_view utf8, std::string* out);

// The length of the longest start of the GBK text `gbk` that has at most
// `limit` bytes and does not end inside a two-byte character.
std::size_t gbk_prefix_length(std::string_view gbk, std::size_t limit);

}  // namespace logon

// GBK, the code page of the log-on library's texts, and UTF-8, the
// program's own text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The GBK bytes of a UTF-8 text; nullopt when the text is no valid UTF-8 or
// holds a character that GBK cannot write.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// The UTF-8 text of GBK bytes; nullopt when they hold a sequence that is no
// GBK character.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

}  // namespace app

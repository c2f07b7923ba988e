// The log-on library's settings file read as the library reads it
// (kelvaro/settings.h), so that the program can say what is wrong with it:
// the library answers only its error code (000040) for a file it cannot
// take.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// "" when the library can take the settings file at `path`; else what is
// wrong with it, naming the file and the line ("登录库的设置文件 … 第 3 行：
// 设置 password 写了两次"), every byte that is no text shown escaped.
std::string LogonSettingsFault(const std::filesystem::path& path);

}  // namespace app

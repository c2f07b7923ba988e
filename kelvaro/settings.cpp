#include "kelvaro/settings.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "kelvaro/wipe.h"
#include "sqldb/location.h"

namespace logon {
namespace {

constexpr char kBlanks[] = " \t\r";
constexpr char kDirectoryPrefix[] = "directory.";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}


// The folder part of `path` with its final '/', or "" for a bare file name.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

settings::~settings() {
  wipe_string(password_);
  wipe_string(outer_key_);
  wipe_string(middle_key_);
}

bool settings::load_from_environment(std::string* error) {
  const char* path = std::getenv(kSettingsVariable);
  if (path == nullptr || *path == '\0') {
    *error = std::string(kSettingsVariable) + " 没有指定设置文件";
    return false;
  }
  return load(path, error);
}

bool settings::load(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  std::string text(kMaxFileSize + 1, '\0');
  if (file) file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file && !file.eof()) {
    wipe_string(text);
    *error = "登录库的设置文件 " + path + " 不能读取";
    return false;
  }
  text.resize(static_cast<std::size_t>(file.gcount()));
  const bool taken = take_text(text, path, error);
  wipe_string(text);
  return taken;
}

bool settings::take_text(std::string_view text, const std::string& path, std::string* error) {
  const std::string file = "登录库的设置文件 " + path;
  if (text.size() > kMaxFileSize) {
    *error = file + " 超过 " + std::to_string(kMaxFileSize / 1024) + " KB，不是设置文件";
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) {
    *error = file + " 第 1 行：以字节顺序标记（BOM）开头；请存为不带字节顺序标记的文本";
    return false;
  }
  const std::string folder = folder_of(path);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view content = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (content.empty() || content[0] == '#') continue;
    const std::string at = file + " 第 " + std::to_string(number) + " 行：";
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      *error = at + "没有“=”";
      return false;
    }
    if (!take(std::string(trimmed(content.substr(0, equals))), trimmed(content.substr(equals + 1)), folder,
              error)) {
      *error = at + *error;
      return false;
    }
  }
  for (const char* required : {"password", "outer_key", "middle_key"}) {
    if (seen_.count(required) == 0) {
      *error = file + "：缺少设置 " + required;
      return false;
    }
  }
  return true;
}

bool settings::take(const std::string& name, std::string_view value, const std::string& folder,
                    std::string* error) {
  if (seen_.count(name) != 0) {
    *error = "设置 " + name + " 写了两次";
    return false;
  }
  std::string* target = nullptr;
  if (name == "user") target = &user_;
  if (name == "password") target = &password_;
  if (name == "service") target = &service_;
  if (name == "outer_key") target = &outer_key_;
  if (name == "middle_key") target = &middle_key_;
  const bool is_directory = name.rfind(kDirectoryPrefix, 0) == 0 && name.size() > sizeof(kDirectoryPrefix) - 1;
  if (target == nullptr && !is_directory) {
    *error = "没有设置 " + name;
    return false;
  }
  if (value.empty()) {
    *error = "设置 " + name + " 是空的";
    return false;
  }
  seen_.insert(name);
  if (target != nullptr) {
    target->assign(value);
    return true;
  }
  std::string location;
  if (!directory_location(value, folder, &location, error)) return false;
  directory_[name.substr(sizeof(kDirectoryPrefix) - 1)] = std::move(location);
  return true;
}

bool settings::directory_location(std::string_view value, const std::string& folder, std::string* location,
                                  std::string* error) {
  if (!sqldb::IsServerLocation(value)) {
    // A database file; a relative path is taken from the settings' folder.
    *location = value[0] == '/' ? std::string() : folder;
    location->append(value);
    return true;
  }
  if (sqldb::ShownLocation(value) != value) {
    // The value is not quoted: it holds the password.
    *error = "服务的服务器 URI 中含有密码；账号的密码请写在设置 password 中";
    return false;
  }
  *location = std::string(value);
  return true;
}

}  // namespace logon

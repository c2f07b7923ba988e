#include "kelvaro/settings.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "kelvaro/wipe.h"
#include "sqldb/postgres/connection_uri.h"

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
    *error = std::string(kSettingsVariable) + " names no settings file";
    return false;
  }
  return load(path, error);
}

bool settings::load(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read the settings file " + path;
    return false;
  }
  const std::string folder = folder_of(path);
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    const std::string_view content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      wipe_string(line);
      *error = path + ":" + std::to_string(number) + ": no '=' in the line";
      return false;
    }
    const bool taken = take(std::string(trimmed(content.substr(0, equals))),
                            trimmed(content.substr(equals + 1)), folder, error);
    wipe_string(line);
    if (!taken) {
      *error = path + ":" + std::to_string(number) + ": " + *error;
      return false;
    }
  }
  if (file.bad()) {
    *error = "cannot read the settings file " + path;
    return false;
  }
  for (const char* required : {"password", "outer_key", "middle_key"}) {
    if (seen_.count(required) == 0) {
      *error = path + ": the setting " + required + " is missing";
      return false;
    }
  }
  return true;
}

bool settings::take(const std::string& name, std::string_view value, const std::string& folder,
                    std::string* error) {
  if (seen_.count(name) != 0) {
    *error = "the setting " + name + " is given twice";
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
    *error = "unknown setting " + name;
    return false;
  }
  if (value.empty()) {
    *error = "the setting " + name + " is empty";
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
  if (!sqldb::postgres::IsServerUri(value)) {
    // A database file; a relative path is taken from the settings' folder.
    *location = value[0] == '/' ? std::string() : folder;
    location->append(value);
    return true;
  }
  const sqldb::postgres::ConnectionUri uri{std::string(value)};
  if (uri.Shown() != uri.Text()) {
    // The value is not quoted: it holds the password.
    *error = "the server URI of a service holds a password; give the account's password as the setting password";
    return false;
  }
  *location = std::string(value);
  return true;
}

}  // namespace logon

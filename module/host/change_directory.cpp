/*
 * Turns a script value into a change of working directory, answering by number where
 * std::filesystem would otherwise throw.
 */
#include "module/host/change_directory.h"

#include <filesystem>
#include <system_error>

namespace host {

int ChangeDirectory(const rt::Value& path) {
  if (path.IsNull() || path.type() != rt::Type::String || path.AsString().empty()) return -1;
  std::error_code error;
  std::filesystem::current_path(path.AsString(), error);
  return error ? -1 : 1;
}

}  // namespace host

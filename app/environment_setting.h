// A setting of the program's environment, where an empty value counts as
// unset, as for a variable given with nothing after its "=".
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace app {

// The value of the environment variable `name`; none when it is unset or empty.
inline std::optional<std::string> EnvironmentSetting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace app

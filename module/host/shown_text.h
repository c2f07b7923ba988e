// How the host's windows put a value into a text they show.
#pragma once

#include <string>

#include "runtime/builtins.h"
#include "runtime/value.h"

namespace host {

// The value as String() converts it; "" for null, so that a missing value
// shows as nothing.
inline std::string ShownText(const rt::Value& value) {
  const rt::Value text = rt::String(value);
  return text.IsNull() ? std::string() : text.AsString();
}

}  // namespace host

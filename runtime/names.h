// Names of objects, events, classes and columns match without regard to
// letter case (ASCII letters; other characters compare as they are).
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The name with ASCII letters in lower case: the key names are kept under.
std::string LowerName(std::string_view name);
// Whether two names are the same without regard to letter case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace rt

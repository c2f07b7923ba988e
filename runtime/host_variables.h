// The input host variables of an embedded SQL statement, as the precompiler
// finds them in its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The input host variables of `sql` in order of appearance, one entry per
// occurrence: the lower-case name without the colon, or "" for a "?". Text
// inside literals, quoted names and comments is passed over, and so are the
// targets of an INTO clause ("INTO :a, :b"), which are outputs.
std::vector<std::string> InputHostVariables(std::string_view sql);

}  // namespace rt

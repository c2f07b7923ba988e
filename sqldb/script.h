// Splits a script of statements (schema and demo data files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqldb {

// The statements of `script`, separated by ";" outside literals, quoted
// names and comments, each without the blanks and comments before it.
// Pieces holding nothing but blanks and comments are left out.
std::vector<std::string> SplitScript(std::string_view script);

}  // namespace sqldb

// The files of the print folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::print {

// Writes `bytes` as a new file in `folder` (made when it is missing, then
// readable by its owner only) named
// `stem` + "." + `extension`, or `stem`-2, -3, ... when that name is taken:
// an earlier print is never overwritten. The file is readable by its owner
// only: a print holds patients' names and diagnoses. The path of the file written;
// nullopt with `error` set (a text for the person) when the folder cannot be
// made or the file cannot be written in full, and then no file of this
// print is left.
std::optional<std::string> WriteNewFile(const std::string& folder, std::string_view stem,
                                        std::string_view extension, std::string_view bytes,
                                        std::string* error);

}  // namespace rt::print

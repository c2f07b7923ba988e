// The file an export writes: the one the person chose, written whole in a
// new file beside it that then takes its name, so that a failed export
// leaves the chosen file as it was; readable by its owner only, as it holds
// patients' names and diagnoses; never one of the program's own files (its
// database, its log-on settings and the files beside them, rt::IsKeptFile),
// whatever name leads to it.
#pragma once

#include <functional>
#include <string>

namespace host {

// Writes the export to `path`. `write` fills the file at the path it is
// given (the new file beside `path`, empty and readable by its owner only)
// and answers "" when it wrote all, else why not. "" when the export is at
// `path`; else the reason for the person (a folder, one of the program's
// own files, a folder that cannot be written, or `write`'s reason), and
// `path` is left as it was.
std::string WriteExportFile(const std::string& path,
                            const std::function<std::string(const std::string&)>& write);

}  // namespace host

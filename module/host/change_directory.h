// The platform's ChangeDirectory: the process's current directory, which a
// spreadsheet export may move and every exporter puts back.
#pragma once

#include "runtime/value.h"

namespace host {

// Makes the folder `path` the process's current directory. 1 when done; -1
// when the path is null or empty or cannot be entered, and the current
// directory stays.
int ChangeDirectory(const rt::Value& path);

}  // namespace host

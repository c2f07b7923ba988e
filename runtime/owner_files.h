// Files that only their owner may read: prints and exports hold patients'
// names and diagnoses.
#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace rt {

// Makes `folder` and the folders above it that are missing, each readable
// by its owner only (0700); folders already there are left as they are.
// False with `error` set when one cannot be made.
bool MakeOwnerFolders(const std::filesystem::path& folder, std::error_code* error);

// Opens a new file `path` for writing, readable by its owner only (0600);
// nullptr with errno set when it exists already (EEXIST) or cannot be made.
std::FILE* CreateOwnerFile(const std::filesystem::path& path);

}  // namespace rt

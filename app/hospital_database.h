// The program's hospital database file.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Makes sure the database file `path` exists: on first run it is created
// from the schema and the demo data in `db_dir` (schema.sql, demo.sql).
// False and `error` when it cannot be created; a half-made file is removed.
bool EnsureHospitalDatabase(const std::filesystem::path& path, const std::filesystem::path& db_dir,
                            std::string* error);

}  // namespace app

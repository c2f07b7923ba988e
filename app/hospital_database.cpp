#include "app/hospital_database.h"

#include <fstream>
#include <sstream>

#include "sqldb/database.h"

namespace app {

namespace {

bool ReadFile(const std::filesystem::path& path, std::string* text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path.string();
    return false;
  }
  std::stringstream content;
  content << in.rdbuf();
  *text = content.str();
  return true;
}

bool Create(const std::filesystem::path& path, const std::filesystem::path& db_dir,
            std::string* error) {
  sqldb::Error failure;
  auto db = sqldb::Database::Open(path.string(), /*create=*/true, &failure);
  if (db == nullptr) {
    *error = failure.text;
    return false;
  }
  for (const char* file : {"schema.sql", "demo.sql"}) {
    std::string script;
    if (!ReadFile(db_dir / file, &script, error)) return false;
    failure = db->ExecuteScript(script);
    if (!failure.ok()) {
      *error = std::string(file) + ": " + failure.text;
      return false;
    }
  }
  failure = db->Commit();
  if (!failure.ok()) *error = failure.text;
  return failure.ok();
}

}  // namespace

bool EnsureHospitalDatabase(const std::filesystem::path& path, const std::filesystem::path& db_dir,
                            std::string* error) {
  if (std::filesystem::exists(path)) return true;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  if (Create(path, db_dir, error)) return true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(path.string() + suffix, ignored);
  }
  return false;
}

}  // namespace app

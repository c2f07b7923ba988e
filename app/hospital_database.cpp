#include "app/hospital_database.h"

#include <fstream>
#include <sstream>

#include "app/logon_settings.h"
#include "sqldb/database.h"

namespace app {

namespace {

constexpr const char* kScripts[] = {"schema.sql", "demo.sql", "security.sql", "demo_logon.sql"};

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

bool Create(const DatabaseSetup& setup, std::string* error) {
  sqldb::Error failure;
  auto db = sqldb::Database::Open(setup.database.string(), /*create=*/true, &failure);
  if (db == nullptr) {
    *error = failure.text;
    return false;
  }
  for (const char* file : kScripts) {
    std::string script;
    if (!ReadFile(setup.db_dir / file, &script, error)) return false;
    failure = db->ExecuteScript(script);
    if (!failure.ok()) {
      *error = std::string(file) + ": " + failure.text;
      return false;
    }
  }
  if (setup.logon_settings &&
      !CreateLogonSettings(*db, setup.database, *setup.logon_settings, error)) {
    return false;
  }
  failure = db->Commit();
  if (!failure.ok()) *error = failure.text;
  return failure.ok();
}

}  // namespace

bool EnsureHospitalDatabase(const DatabaseSetup& setup, std::string* error) {
  if (std::filesystem::exists(setup.database)) return true;
  std::error_code ignored;
  std::filesystem::create_directories(setup.database.parent_path(), ignored);
  if (Create(setup, error)) return true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(setup.database.string() + suffix, ignored);
  }
  if (setup.logon_settings) std::filesystem::remove(*setup.logon_settings, ignored);
  return false;
}

}  // namespace app

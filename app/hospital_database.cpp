#include "app/hospital_database.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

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
    *error = "无法读取 " + path.string();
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

// Makes the folders of `folder` that are missing, each for its owner alone
// (0700): they are to hold patients and password digests. Folders that are
// there keep their permissions. False and `error` when one cannot be made.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "无法建立文件夹 " + made.string() + "：" + strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

bool EnsureHospitalDatabase(const DatabaseSetup& setup, std::string* error) {
  if (std::filesystem::exists(setup.database)) return true;
  if (!MakePrivateFolders(std::filesystem::absolute(setup.database).parent_path(), error)) return false;
  std::error_code ignored;
  if (Create(setup, error)) return true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(setup.database.string() + suffix, ignored);
  }
  if (setup.logon_settings) std::filesystem::remove(*setup.logon_settings, ignored);
  return false;
}

}  // namespace app

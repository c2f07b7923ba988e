#include "app/hospital_database.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/database_location.h"
#include "app/logon_settings.h"
#include "sqldb/database.h"
#include "runtime/system_error_text.h"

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

// Runs the scripts of a new database on `db` and makes the log-on
// settings with it, all committed at the end.
bool Fill(sqldb::Database& db, const DatabaseSetup& setup, std::string* notice, std::string* error) {
  sqldb::Error failure;
  for (const char* file : kScripts) {
    std::string script;
    if (!ReadFile(setup.db_dir / file, &script, error)) return false;
    failure = db.ExecuteScript(script);
    if (!failure.ok()) {
      *error = std::string(file) + ": " + failure.text;
      return false;
    }
  }
  if (setup.logon_settings &&
      !CreateLogonSettings(db, setup.database, setup.logon_user, *setup.logon_settings, notice, error)) {
    return false;
  }
  failure = db.Commit();
  if (failure.ok()) return true;
  *error = failure.text;
  // The settings just made are of a database that was not made.
  std::error_code ignored;
  if (setup.logon_settings) std::filesystem::remove(*setup.logon_settings, ignored);
  return false;
}

// Whether the settings to make with the new database may be written: none
// made for another database is replaced.
bool SettingsMayBeMade(const DatabaseSetup& setup, std::string* error) {
  return !setup.logon_settings || MayMakeLogonSettings(*setup.logon_settings, setup.database, error);
}

// Creates a new database file and fills it.
bool CreateFile(const DatabaseSetup& setup, std::string* notice, std::string* error) {
  sqldb::Error failure;
  auto db = sqldb::Database::Open(setup.database, /*create=*/true, &failure);
  if (db == nullptr) {
    *error = failure.text;
    return false;
  }
  return Fill(*db, setup, notice, error);
}

// Makes the folders of `folder` that are missing, each for its owner alone
// (0700): they are to hold patients and password digests. Folders that are
// there keep their permissions. False and `error` when one cannot be made.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "无法建立文件夹 " + made.string() + "：" + rt::SystemErrorText(errno);
      return false;
    }
  }
  return true;
}

// Makes sure the database file exists, made from the scripts when missing.
bool EnsureDatabaseFile(const DatabaseSetup& setup, std::string* notice, std::string* error) {
  if (std::filesystem::exists(setup.database)) return true;
  if (!SettingsMayBeMade(setup, error)) return false;
  if (!MakePrivateFolders(std::filesystem::absolute(setup.database).parent_path(), error)) return false;
  std::error_code ignored;
  if (CreateFile(setup, notice, error)) return true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(setup.database + suffix, ignored);
  }
  return false;
}

// A table that every hospital database holds: a database on a server
// without it has none of the schema yet.
constexpr char kSchemaProbe[] = "SELECT count(*) FROM hl_hlqxsb";

// Makes sure the server database holds the schema, filled from the scripts
// when it holds none.
bool EnsureServerDatabase(const DatabaseSetup& setup, std::string* notice, std::string* error) {
  sqldb::Error failure;
  auto db = sqldb::Database::Open(setup.database, /*create=*/false, &failure);
  if (db == nullptr) {
    *error = failure.text;
    return false;
  }
  failure = db->Execute(kSchemaProbe);
  if (failure.ok()) return true;
  if (failure.code != sqldb::code::kNoSuchTable) {
    *error = failure.text;
    return false;
  }
  // The probe's failure undid only itself; the scripts start afresh.
  if (!SettingsMayBeMade(setup, error)) return false;
  if (setup.logon_settings &&
      !MakePrivateFolders(std::filesystem::absolute(*setup.logon_settings).parent_path(), error)) {
    return false;
  }
  if (Fill(*db, setup, notice, error)) return true;
  // Tables made before the failure stay: each was committed as it was made.
  *error += "（数据库中可能已留下部分表，请清空数据库后再试）";
  return false;
}

}  // namespace

bool EnsureHospitalDatabase(const DatabaseSetup& setup, std::string* error, std::string* notice) {
  std::string ignored;
  if (notice == nullptr) notice = &ignored;
  if (!IsServerLocation(setup.database)) return EnsureDatabaseFile(setup, notice, error);
  if (EnsureServerDatabase(setup, notice, error)) return true;
  // A workstation's role may not make what the database lacks.
  if (error->find("ORA-01031") != std::string::npos) {
    *error += "（数据库中的表或本程序这一版的系统对象须由数据库的所有者建立：请先以所有者的角色运行一次本程序）";
  }
  return false;
}

}  // namespace app

#include "app/hospital_database.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/database_location.h"
#include "app/logon_settings.h"
#include "runtime/utf8.h"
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

// The table that makes a database the hospital's: the module's reports of
// nursing defects, which the schema makes first among the reports and the
// module cannot work without. A database without it is another's, or on a
// server one whose schema is not made yet.
constexpr char kHospitalTable[] = "hl_hlqxsb";

// Whether `db` holds the hospital's tables, asked of its catalogue (no
// table is read, however many reports it holds); nullopt and `error` when
// the catalogue cannot be asked.
std::optional<bool> HoldsHospitalTables(sqldb::Database& db, std::string* error) {
  bool present = false;
  const sqldb::Error failure = db.HasTable(kHospitalTable, &present);
  if (!failure.ok()) {
    *error = failure.text;
    return std::nullopt;
  }
  return present;
}

// The first bytes of every database file of the embedded database.
constexpr std::string_view kDatabaseFileHeader{"SQLite format 3\0", 16};

// How much of a file is read to tell what it holds.
constexpr size_t kHeadRead = 4096;

// Whether the first bytes of a file, `head`, read as text: UTF-8 without
// NUL, but for a character that the cut after kHeadRead bytes split.
bool ReadsAsText(std::string_view head) {
  for (size_t cut = 0; cut < 4 && cut < head.size(); ++cut) {
    if (rt::utf8::FindTextFault(head.substr(0, head.size() - cut)) == rt::utf8::TextFault::kNone) return true;
    if (head.size() < kHeadRead) return false;
  }
  return false;
}

// What the file at `path`, which is there, holds when it is no hospital
// database ("" when it is one), seen without changing a byte of it: the
// file is only read. False and `error` when it cannot be read.
bool ForeignContent(const std::string& path, std::string* content, std::string* error) {
  // A path that cannot be looked at throws, as every path of the program
  // does (main.cpp tells it).
  const std::filesystem::file_status status = std::filesystem::status(path);
  if (std::filesystem::is_directory(status)) {
    *content = "一个文件夹";
    return true;
  }
  if (!std::filesystem::is_regular_file(status)) {
    *content = "一个特殊文件，不是普通文件";
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::string("无法读取：") + strerror(errno);
    return false;
  }
  std::string head(kHeadRead, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.empty()) {
    *content = "一个空文件";
    return true;
  }
  if (!head.starts_with(kDatabaseFileHeader)) {
    *content = ReadsAsText(head) ? "一个文本文件" : "一个不是数据库的文件，其内容无法识别";
    return true;
  }
  sqldb::Error opened;
  std::unique_ptr<sqldb::Database> db = sqldb::Database::OpenExisting(path, &opened);
  if (db == nullptr) {
    *error = opened.text;
    return false;
  }
  const std::optional<bool> hospital = HoldsHospitalTables(*db, error);
  if (!hospital) return false;
  *content = *hospital ? "" : std::string("另一个应用的 SQLite 数据库，其中没有医院的表（") + kHospitalTable + "）";
  return true;
}

// Makes sure the database file is a hospital database, made from the
// scripts when missing. A file that is there and is none is refused, as it
// is: the person may have named another application's file.
bool EnsureDatabaseFile(const DatabaseSetup& setup, std::string* notice, std::string* error) {
  if (std::filesystem::exists(setup.database)) {
    std::string content;
    if (!ForeignContent(setup.database, &content, error)) return false;
    if (content.empty()) return true;
    *error = "这个文件不是医院的数据库，而是" + content + "；程序没有改动它。请指定医院的数据库文件，"
             "或指定一个还不存在的文件，由程序建立新的数据库";
    return false;
  }
  if (!SettingsMayBeMade(setup, error)) return false;
  if (!MakePrivateFolders(std::filesystem::absolute(setup.database).parent_path(), error)) return false;
  std::error_code ignored;
  if (CreateFile(setup, notice, error)) return true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(setup.database + suffix, ignored);
  }
  return false;
}

// Makes sure the server database holds the schema, filled from the scripts
// when it holds none.
bool EnsureServerDatabase(const DatabaseSetup& setup, std::string* notice, std::string* error) {
  sqldb::Error failure;
  auto db = sqldb::Database::Open(setup.database, /*create=*/false, &failure);
  if (db == nullptr) {
    *error = failure.text;
    return false;
  }
  const std::optional<bool> made = HoldsHospitalTables(*db, error);
  if (!made) return false;
  if (*made) return true;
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

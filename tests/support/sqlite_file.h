// Database files as SQLite itself makes and reads them, without the
// embedded database's layer: for files as other programs leave them, and
// for seeing what a test's subject changed in them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace testsupport {

// A plain SQLite connection to a file, made when it is missing.
class RawConnection {
 public:
  explicit RawConnection(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK)
        << path;
  }
  ~RawConnection() { sqlite3_close_v2(db_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Runs statements that must succeed.
  void Run(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db_);
  }

  // The rows of a query, their columns joined by "|", one row a line.
  std::string Text(const std::string& sql) {
    std::string text;
    auto row = [](void* out, int columns, char** values, char**) {
      auto* joined = static_cast<std::string*>(out);
      for (int i = 0; i < columns; ++i) {
        *joined += (i == 0 ? "" : "|") + std::string(values[i] != nullptr ? values[i] : "NULL");
      }
      *joined += "\n";
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), row, &text, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db_);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The schema of a database file and its journal mode.
inline std::string SchemaAndJournalMode(const std::string& path) {
  RawConnection raw(path);
  return raw.Text("SELECT type, name, sql FROM sqlite_master ORDER BY name") +
         raw.Text("PRAGMA journal_mode");
}

// The names of the files in a folder.
inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A file that holds none of the system's tables, as another program may
// leave it.
struct ForeignFile {
  const char* name;
  void (*make)(const std::string& path);
};

inline const ForeignFile kForeignFiles[] = {
    {"an empty file", [](const std::string& path) { std::ofstream(path).close(); }},
    {"an empty database", [](const std::string& path) { RawConnection(path).Run("PRAGMA user_version = 3"); }},
    {"a database of other tables",
     [](const std::string& path) { RawConnection(path).Run("CREATE TABLE ward (code TEXT, name TEXT)"); }},
    {"a database with a write-ahead log",
     [](const std::string& path) {
       RawConnection(path).Run("PRAGMA journal_mode = WAL; CREATE TABLE ward (code TEXT, name TEXT)");
     }},
};

}  // namespace testsupport

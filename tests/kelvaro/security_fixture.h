// A real database file for the log-on library's tests: made in a fresh
// temporary folder from db/security.sql, with the library's account, staff
// log-in rows and a settings file that the environment names.
#pragma once

#include <crypt.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sqldb/database.h"
#include "tests/kelvaro/reference_crypto.h"

namespace kelvaro_test {

// The settings of the tests, in the forms the installation uses: a password
// of two lower-case letters and eight digits, an outer key of nine letters
// and a digit, a middle key of ten letters.
inline constexpr char kUser[] = "kelvaro";
inline constexpr char kAccountPassword[] = "kv20240301";
inline constexpr char kService[] = "security";
inline constexpr char kOuterKey[] = "hlbxtaqmy2";
inline constexpr char kMiddleKey[] = "qcxlzhjzgs";

// The stored one-way form of `password`, made with the C library.
inline std::string make_verifier(const std::string& password) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  EXPECT_NE(crypt_gensalt_rn("$6$", 1000, nullptr, 0, setting, sizeof(setting)), nullptr);
  auto work = std::make_unique<crypt_data>();
  const char* hashed = crypt_rn(password.c_str(), setting, work.get(), sizeof(crypt_data));
  EXPECT_NE(hashed, nullptr);
  return hashed;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class SecurityDatabase {
 public:
  SecurityDatabase() {
    char pattern[] = "/tmp/kelvaro_test_XXXXXX";
    folder_ = mkdtemp(pattern);
    database_path_ = folder_ + "/security.db";
    settings_path_ = folder_ + "/kelvaro.settings";
    sqldb::Error error;
    auto db = sqldb::Database::Open(database_path_, true, &error);
    EXPECT_NE(db, nullptr) << error.text;
    error = db->ExecuteScript(read_file(KESTROVA_SOURCE_DIR "/db/security.sql"));
    EXPECT_TRUE(error.ok()) << error.text;
    db.reset();
    AddAccount(kUser, kAccountPassword);
    WriteSettings();
  }

  ~SecurityDatabase() {
    unsetenv("KELVARO_SETTINGS");
    std::filesystem::remove_all(folder_);
  }

  const std::string& folder() const { return folder_; }
  const std::string& database_path() const { return database_path_; }
  const std::string& settings_path() const { return settings_path_; }

  // Writes the settings file with the given account password and service
  // directory line, plus any extra lines, and names it in the environment.
  void WriteSettings(const std::string& password = kAccountPassword,
                     const std::string& directory_line = "directory.security = security.db",
                     const std::string& extra = "") {
    std::ofstream out(settings_path_, std::ios::binary);
    out << "# settings of the tests\n"
        << "user = " << kUser << "\n"
        << "password = " << password << "\n"
        << "service = " << kService << "\n"
        << "outer_key = " << kOuterKey << "\n"
        << "middle_key = " << kMiddleKey << "\n"
        << directory_line << "\n"
        << extra;
    out.close();
    setenv("KELVARO_SETTINGS", settings_path_.c_str(), 1);
  }

  // Runs one statement with text parameters bound in order.
  void Run(const std::string& sql, const std::vector<std::string>& values = {}) {
    auto db = Open();
    sqldb::Error error;
    auto statement = db->Prepare(sql, &error);
    ASSERT_NE(statement, nullptr) << sql << ": " << error.text;
    for (std::size_t i = 0; i < values.size(); ++i) {
      statement->Bind(static_cast<int>(i + 1), sqldb::Cell::Text(values[i]));
    }
    while (statement->Step(&error)) {
    }
    ASSERT_TRUE(error.ok()) << sql << ": " << error.text;
    ASSERT_TRUE(db->Commit().ok());
  }

  // The one value of a query of one row and column; "<null>" for NULL and
  // "<no row>" when it finds none.
  std::string Value(const std::string& sql, const std::vector<std::string>& values = {}) {
    auto db = Open();
    sqldb::Error error;
    auto statement = db->Prepare(sql, &error);
    EXPECT_NE(statement, nullptr) << sql << ": " << error.text;
    if (statement == nullptr) return "<error>";
    for (std::size_t i = 0; i < values.size(); ++i) {
      statement->Bind(static_cast<int>(i + 1), sqldb::Cell::Text(values[i]));
    }
    if (!statement->Step(&error)) return "<no row>";
    const sqldb::Cell cell = statement->Column(0);
    if (cell.IsNull()) return "<null>";
    if (cell.IsInt()) return std::to_string(cell.AsInt());
    if (cell.IsReal()) return std::to_string(cell.AsReal());
    return cell.AsText();
  }

  void AddAccount(const std::string& user, const std::string& password) {
    Run("INSERT INTO logon_account (user_name, password_verifier) VALUES (:u, :v)",
        {user, make_verifier(password)});
  }

  // A staff member whose password digest is stored as the library writes it.
  void AddStaff(const std::string& staff_number, const std::string& password) {
    Run("INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES (:z, :d)",
        {staff_number, reference_md5_hex(password)});
  }

  std::unique_ptr<sqldb::Database> Open() {
    sqldb::Error error;
    auto db = sqldb::Database::Open(database_path_, false, &error);
    EXPECT_NE(db, nullptr) << error.text;
    return db;
  }

 private:
  std::string folder_;
  std::string database_path_;
  std::string settings_path_;
};

}  // namespace kelvaro_test

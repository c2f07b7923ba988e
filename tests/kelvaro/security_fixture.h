// A real database for the log-on library's tests: a fresh file in a
// temporary folder, or a fresh database on the test server
// (tests/support/test_database.h), made from db/security.sql, with the
// library's account (on a server a role of its own), staff log-in rows and a
// settings file that the environment names.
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
#include "tests/support/test_database.h"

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
  SecurityDatabase() : fresh_("kelvaro_test_", "security.db") {
    folder_ = fresh_.folder().path().string();
    settings_path_ = folder_ + "/kelvaro.settings";
    sqldb::Error error;
    auto db = sqldb::Database::Open(fresh_.location(), true, &error);
    EXPECT_NE(db, nullptr) << error.text;
    error = db->ExecuteScript(read_file(KESTROVA_SOURCE_DIR "/db/security.sql"));
    EXPECT_TRUE(error.ok()) << error.text;
    db.reset();
    AddAccount(kUser, kAccountPassword);
    if (on_server()) {
      // The library's own role, with what its statements need.
      role_.Create(kAccountPassword);
      user_ = role_.name();
      Run("GRANT SELECT ON gyzd_rsgl_zgda_dlkl TO " + role_.name());
      Run("GRANT SELECT, INSERT, DELETE ON security020223 TO " + role_.name());
      role_.GrantReach(fresh_.location());
    }
    WriteSettings();
  }

  ~SecurityDatabase() { unsetenv("KELVARO_SETTINGS"); }

  bool on_server() const { return fresh_.on_server(); }
  const std::string& folder() const { return folder_; }
  const std::string& settings_path() const { return settings_path_; }
  // The database as the tests open it: a file path or the server's URI.
  const std::string& location() const { return fresh_.location(); }
  // The account's user name: the library's role on a server.
  const std::string& user() const { return user_; }
  // Whether a wrong account password is refused: a server that trusts every
  // log-on of its machine does not check it.
  bool passwords_checked() const { return !on_server() || role_.PasswordsChecked(location()); }

  // The service directory line naming the database for `service`: the file
  // by its name beside the settings, the server database by its URI.
  std::string directory_line(const std::string& service = kService) const {
    return "directory." + service + " = " + (on_server() ? location() : std::string("security.db"));
  }
  // The service directory line naming a database that is not there.
  std::string missing_line() const {
    return "directory.security = " + (on_server() ? fresh_.missing_location() : std::string("missing.db"));
  }
  // Logs on as `user` from now on (settings written later).
  void SetUser(const std::string& user) { user_ = user; }

  // Writes the settings file with the given account password and service
  // directory line (the database's when empty), plus any extra lines, and
  // names it in the environment.
  void WriteSettings(const std::string& password = kAccountPassword, const std::string& directory = "",
                     const std::string& extra = "") {
    std::ofstream out(settings_path_, std::ios::binary);
    out << "# settings of the tests\n"
        << "user = " << user_ << "\n"
        << "password = " << password << "\n"
        << "service = " << kService << "\n"
        << "outer_key = " << kOuterKey << "\n"
        << "middle_key = " << kMiddleKey << "\n"
        << (directory.empty() ? directory_line() : directory) << "\n"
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
    auto db = sqldb::Database::Open(fresh_.location(), false, &error);
    EXPECT_NE(db, nullptr) << error.text;
    return db;
  }

 private:
  // The role outlives the database, whose grants end with it.
  testsupport::ThrowawayRole role_;
  testsupport::FreshDatabase fresh_;
  std::string folder_;
  std::string settings_path_;
  std::string user_ = kUser;
};

}  // namespace kelvaro_test

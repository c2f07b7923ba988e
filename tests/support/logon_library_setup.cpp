#include "tests/support/logon_library_setup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sqldb/database.h"
#include "tests/support/test_database.h"

namespace kestrova::testing {

namespace {

// The log-on library's demo account: its password and the stored one-way
// form of it (kelvaro/README.md).
constexpr char kAccountPassword[] = "kv20240301";
constexpr char kAccountVerifier[] =
    "$6$1nSa76PO5e//ndiB$zT2GV9TYj165gqlVFGPh8U/VKXkziI5PYykcOtCAWCKjvkBlIGrvIh7HJjiDH2kXY7lLHk"
    "Tv0fUFWJgM5R1Zb0";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The library's role of the installed database on the test server, until
// RemoveLogOnLibrary.
std::unique_ptr<testsupport::ThrowawayRole>& InstalledRole() {
  static std::unique_ptr<testsupport::ThrowawayRole> role;
  return role;
}

}  // namespace

void InstallLogOnLibrary(const std::string& database, const std::filesystem::path& directory) {
  sqldb::Error error;
  auto db = sqldb::Database::Open(database, false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  const std::filesystem::path db_dir = std::filesystem::path(KESTROVA_SOURCE_DIR) / "db";
  for (const char* script : {"security.sql", "demo_logon.sql"}) {
    error = db->ExecuteScript(ReadFile(db_dir / script));
    ASSERT_TRUE(error.ok()) << script << ": " << error.text;
  }
  error = db->Execute(std::string("INSERT INTO logon_account (user_name, password_verifier) VALUES ('kelvaro', '") +
                      kAccountVerifier + "')");
  ASSERT_TRUE(error.ok()) << error.text;
  ASSERT_TRUE(db->Commit().ok());
  std::string user = "kelvaro";
  if (testsupport::IsServerLocation(database)) {
    // On a server the account is a role, with what the library's
    // statements need.
    InstalledRole() = std::make_unique<testsupport::ThrowawayRole>();
    const std::string& role = InstalledRole()->name();
    InstalledRole()->Create(kAccountPassword);
    InstalledRole()->Forget(database);
    user = role;
    error = db->ExecuteScript("GRANT SELECT ON gyzd_rsgl_zgda_dlkl TO " + role +
                              "; GRANT SELECT, INSERT, DELETE ON security020223 TO " + role);
    ASSERT_TRUE(error.ok()) << error.text;
    InstalledRole()->GrantReach(database);
    if (::testing::Test::HasFatalFailure()) return;
  }
  const std::filesystem::path settings = directory / "kelvaro.settings";
  // A file beside the settings is named by its name alone, as the
  // library's README shows; a server database by its URI.
  const std::string service =
      testsupport::IsServerLocation(database) ? database : std::filesystem::path(database).filename().string();
  std::ofstream out(settings);
  out << "user = " << user << "\npassword = " << kAccountPassword
      << "\nservice = security\nouter_key = hlbxtaqmy2\nmiddle_key = qcxlzhjzgs\n"
      << "directory.security = " << service << "\n";
  out.close();
  ASSERT_TRUE(out) << "cannot write " << settings;
  setenv("KELVARO_SETTINGS", settings.c_str(), 1);
}

void RemoveLogOnLibrary() {
  unsetenv("KELVARO_SETTINGS");
  InstalledRole().reset();
}

}  // namespace kestrova::testing

// The built log-on library made ready to check passwords in a test: the
// staff log-in table and the library's demo account in the test's database,
// and the library's settings file naming them.
#pragma once

#include <filesystem>
#include <string>

namespace kestrova::testing {

// Installs the log-on tables and the demo account into `database` (a file
// in `directory`, or a server database's URI, where the account is a role
// of its own) and writes the settings into
// `directory`/kelvaro.settings, whose service directory names that
// database, naming the file in KELVARO_SETTINGS; a fault is a fatal gtest
// failure of the caller (check HasFatalFailure). The staff passwords are
// those of db/demo_logon.sql: "demo" followed by the staff number.
void InstallLogOnLibrary(const std::string& database, const std::filesystem::path& directory);
// Takes the settings away again (KELVARO_SETTINGS unset), and a server's
// role.
void RemoveLogOnLibrary();

}  // namespace kestrova::testing

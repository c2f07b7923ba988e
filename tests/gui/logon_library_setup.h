// The built log-on library made ready to check passwords in a GUI test: the
// staff log-in table and the library's account in the test's database, and
// the library's settings file naming them.
#pragma once

#include <filesystem>

namespace kestrova::gui_testing {

// The demo password of staff member 10007 (level 2) and of 10001 (level 1)
// (db/demo_logon.sql).
inline constexpr char kHeadNursePassword[] = "demo10007";
inline constexpr char kTopLevelPassword[] = "demo10001";

// Installs the log-on tables into `database` and writes the settings into
// `directory`, naming them in KELVARO_SETTINGS; gtest failures on a fault.
void InstallLogOnLibrary(const std::filesystem::path& database, const std::filesystem::path& directory);
// Takes the settings away again.
void RemoveLogOnLibrary();

}  // namespace kestrova::gui_testing

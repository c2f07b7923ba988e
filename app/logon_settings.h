// The log-on library's account on a new hospital database.
//
// The library logs on to the database with an account of its own, whose
// password it takes from its settings file (named by KELVARO_SETTINGS).
// When the program makes a new database it makes that account as well: a
// random password, kept in the clear only in a new settings file that the
// owner alone may read, and in the database's account table only as a
// salted one-way verifier; with random cipher keys and the service
// directory naming the database: the file's absolute path, or the server
// database's URI without its password.
#pragma once

#include <filesystem>
#include <string>

namespace sqldb {
class Database;
}

namespace app {

// The user name of the library's account.
inline constexpr char kLogonUser[] = "kelvaro";

// Adds the account to `db` (uncommitted), the database at `database` (a
// file path or a URI), and writes the settings file `settings` (replacing
// one left from an earlier database). False and `error` when either cannot
// be made.
bool CreateLogonSettings(sqldb::Database& db, const std::string& database,
                         const std::filesystem::path& settings, std::string* error);

// The warning to show when users other than the owner may read the
// settings file `settings`, which holds the account's password and the
// cipher keys: it names the file. "" when they may not, or when the file's
// permissions cannot be read.
std::string SettingsExposureWarning(const std::filesystem::path& settings);

}  // namespace app

// The log-on library's account on a new hospital database.
//
// The library logs on to the database with an account of its own, whose
// password it takes from its settings file (named by KELVARO_SETTINGS).
// When the program makes a new database it makes that account as well, with
// a random password kept in the clear only in a new settings file that the
// owner alone may read, random cipher keys, and the service directory
// naming the database. On a database file the account is a row of the
// file's account table, which keeps the password only as a salted one-way
// verifier, and the directory names the file's absolute path. On a server
// it is a role of the server (logon_role.h), and the directory names the
// database's URI with the role as its user and no password; when the role
// was there already, or the program may not make roles, the settings lack
// the password and the person is told to give it.
#pragma once

#include <filesystem>
#include <string>

namespace sqldb {
class Database;
}

namespace app {

// The user name of the library's account unless the program is told
// another (options.h).
inline constexpr char kLogonUser[] = "kelvaro";

// Whether the settings file `settings` may be made for the new database at
// `database` (a file path or a URI): it is not there, or its service
// directory names that same database (a file by its path, a server's by
// its host, port and database name), as when the database was made afresh.
// A file made for another database holds that database's account password
// and the keys of its stored passwords: false, and `error` naming the
// database it was made for, when it names another, names none or cannot be
// read.
bool MayMakeLogonSettings(const std::filesystem::path& settings, const std::string& database,
                          std::string* error);

// Makes the account `user` for `db` (on a file uncommitted), the database at
// `database` (a file path or a URI), and writes the settings file
// `settings` (replacing one that MayMakeLogonSettings allows). When the
// settings lack the account's password, `notice` receives what to tell the
// person. False and `error` when either cannot be made.
bool CreateLogonSettings(sqldb::Database& db, const std::string& database, const std::string& user,
                         const std::filesystem::path& settings, std::string* notice, std::string* error);

// What to tell the person when the program's own settings file `settings`
// of the database at `database` is missing: it was made with the database
// and cannot be made again for it (the account's password and the keys of
// the stored passwords were in it), so it is to be brought back from a
// backup. A server's database is never to be deleted for it.
std::string MissingLogonSettingsMessage(const std::filesystem::path& settings, const std::string& database);

// The user name of the account that the settings file `settings` names
// (the library's default "kelvaro" when it names none); "" when the file
// cannot be read.
std::string LogonSettingsUser(const std::filesystem::path& settings);

// The warning to show when users other than the owner may read the
// settings file `settings`, which holds the account's password and the
// cipher keys: it names the file. "" when they may not, or when the file's
// permissions cannot be read.
std::string SettingsExposureWarning(const std::filesystem::path& settings);

}  // namespace app

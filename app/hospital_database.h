// The program's hospital database: a file, or a database on a server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/logon_settings.h"

namespace app {

struct DatabaseSetup {
  std::string database;  // the database file, or a server database's URI (database_location.h)
  std::filesystem::path db_dir;    // the schema and demo scripts
  // The log-on library's settings file to make with a new database, with
  // the library's account (logon_settings.h); none when the person keeps
  // settings of their own.
  std::optional<std::filesystem::path> logon_settings;
  // The user name of the library's account (a role on a server).
  std::string logon_user = kLogonUser;
};

// Makes sure the database exists: on first run it is created from the
// scripts in `db_dir`, in this order: schema.sql, demo.sql, security.sql
// (the log-on library's tables) and demo_logon.sql (the demo users'
// passwords), and the log-on settings are made with it. A file is new when
// it is missing; a server database (which must be there) when it holds
// none of the hospital's tables, as its catalogue tells. A file that is
// there is taken only when it holds the hospital's tables: any other (an
// empty file, a text, another application's database, a folder) is refused
// with `error` saying what it is, and is only read, never written. The folders of a new database file, and
// of the settings made with it, that are missing are made for their owner
// alone. A settings file that is there and was made for another database
// is never replaced: nothing is made then (MayMakeLogonSettings). False and
// `error` when it cannot be created; a half-made database file is removed,
// and so are the settings made for a database that was not made. What the person must be told of a database that was
// made (the settings lack the account's password) goes to `notice`.
bool EnsureHospitalDatabase(const DatabaseSetup& setup, std::string* error, std::string* notice = nullptr);

}  // namespace app

// The log-on library's role on a database server: the role that the
// library's CONNECT logs on as, made and granted through the database layer
// (sqldb/logon_role.h says how), with the rights that the library's
// statements need and no more: to read the staff log-in table, and to read,
// replace and add the stored passwords. The log-on tables belong to the
// library's role alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/secret.h"

namespace sqldb {
class Database;
}

namespace app {

// What became of the role.
struct LogonRole {
  // The password of the role the program made; none when it did not make it.
  std::optional<Secret> password;
  // Whether the role is there (made now or before) and holds the grants.
  bool granted = false;
};

// Whether `name` may name the library's role: a lower-case letter or "_"
// then up to 62 lower-case letters, digits and "_", so that it stands in a
// URI and a settings file as it is.
bool IsRoleName(std::string_view name);

// Makes sure of the role `name` on the server of `db` (a server session
// outside a transaction) and grants it the library's tables, which no other
// role but their owner keeps a right on. False with `error` when the server
// refuses a step.
bool PrepareLogonRole(sqldb::Database& db, const std::string& name, LogonRole* role, std::string* error);

// The GRANT statements, each ended by ";", that the role `name` lacks on
// the database of `db` for the library's statements: what a database
// administrator who made the role must still run. "" when it lacks none,
// when `db` is no server session, when the role is not there, or when the
// server cannot tell.
std::string MissingLogonGrants(sqldb::Database& db, const std::string& name);

}  // namespace app

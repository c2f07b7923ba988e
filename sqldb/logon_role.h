// A log-on library's role on a database server.
//
// On a server a log-on library's CONNECT is the server's own log-on of a
// role of the cluster. For a new database the role is made when the cluster
// lacks it and the session's own user may make roles (a superuser, or a user
// with CREATEROLE): it may log on, with a random password that the server is
// given only as its verifier, made here, so that the password itself is in
// no statement. A role that is there already, made by a database
// administrator or for another database, is used as it is: its password
// cannot be known. Whenever the role is there it is granted, on this
// database, what the library needs and no more; what a role lacks can be
// named for its administrator.
//
// Declared here as what a caller may ask of any database; the server's
// backend does it. A database file has no server and no roles: it answers
// that there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sqldb {

class Database;

// Rights that the role needs on one table of the session's schema.
struct TableRights {
  std::string table;                    // a plain name: lower-case letters, digits and "_"
  std::vector<std::string> privileges;  // at least one: "SELECT", "INSERT", "DELETE" ...
};

// What the role needs beside reaching the database and its schema.
struct LogonRoleNeeds {
  std::vector<TableRights> tables;
  // Tables that belong to the role alone: whatever roles other than their
  // owner and the role hold on them (given by the database's default
  // privileges, say) is taken back. Plain names.
  std::vector<std::string> own_tables;
};

// What became of the role.
struct LogonRole {
  // The password of the role made now; none when it was not made. The
  // caller keeps it and wipes it.
  std::optional<std::string> password;
  // Whether the role is there (made now or before) and holds the grants.
  bool granted = false;
};

// Whether `name` may name the role: a lower-case letter or "_" then up to
// 62 lower-case letters, digits and "_", so that it stands in a URI and a
// settings file as it is.
bool IsRoleName(std::string_view name);

// Makes sure of the role `name` on the server of `db` (a server session
// outside a transaction): takes back what other roles hold on the own
// tables and every role's right to make temporary tables, makes the role
// when it is missing and may be made, and grants it `needs`. False with
// `error` when `db` is no server session, when it is in a transaction, when
// a name is not plain, or when the server refuses a step.
bool PrepareLogonRole(Database& db, const std::string& name, const LogonRoleNeeds& needs, LogonRole* role,
                      std::string* error);

// The GRANT statements, each ended by ";", that the role `name` lacks of
// `needs` on the database of `db`: what a database administrator who made
// the role must still run. "" when it lacks none, when `db` is no server
// session, when the role is not there, or when the server cannot tell.
std::string MissingLogonGrants(Database& db, const std::string& name, const LogonRoleNeeds& needs);

}  // namespace sqldb

// The server backend's making and granting of a log-on library's role
// (logon_role.h), on the session's own connection.

#include "sqldb/logon_role.h"

#include <libpq-fe.h>
#include <string.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "sqldb/database.h"
#include "sqldb/postgres/postgres_database.h"

namespace sqldb {
namespace postgres {
namespace {

// Whether the session's own user may make roles.
constexpr char kMayMakeRoles[] = "SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user";
constexpr char kRoleCount[] = "SELECT count(*) FROM pg_roles WHERE rolname = $1";
// The server quotes the name as an identifier and the verifier as a literal.
constexpr char kCreateRole[] = "SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', $1::text, $2::text)";
// The role makes no temporary tables: what every role may do there by
// default is taken back (the database's owner keeps it). A user that does
// not own the database takes back nothing, and the server only warns.
constexpr char kNoTemporaryTables[] = "SELECT format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database())";
// The server's state of a role that is there already.
constexpr char kDuplicateObject[] = "42710";

constexpr size_t kPasswordBytes = 16;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Whether every name of `needs` is plain, so that it stands in a statement
// as it is: tables as role names are, privileges upper-case words.
bool NamesArePlain(const LogonRoleNeeds& needs) {
  for (const TableRights& rights : needs.tables) {
    if (!IsRoleName(rights.table) || rights.privileges.empty()) return false;
    for (const std::string& privilege : rights.privileges) {
      if (privilege.empty()) return false;
      for (char c : privilege) {
        if (c < 'A' || c > 'Z') return false;
      }
    }
  }
  for (const std::string& table : needs.own_tables) {
    if (!IsRoleName(table)) return false;
  }
  return true;
}

// What the role needs, each beside the question whether the role holds it:
// to reach the database and its schema, and the rights on each table. The
// server quotes the names; $1 is the role.
std::string Needs(const LogonRoleNeeds& needs) {
  std::string rows =
      "(VALUES (has_database_privilege($1::name, current_database(), 'CONNECT'), "
      "format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), $1::text)), "
      "(has_schema_privilege($1::name, current_schema(), 'USAGE'), "
      "format('GRANT USAGE ON SCHEMA %I TO %I', current_schema(), $1::text))";
  for (const TableRights& rights : needs.tables) {
    std::string held, listed;
    for (const std::string& privilege : rights.privileges) {
      if (!held.empty()) {
        held += " AND ";
        listed += ", ";
      }
      held += "has_table_privilege($1::name, format('%I." + rights.table + "', current_schema()), '" + privilege + "')";
      listed += privilege;
    }
    rows += ", (" + held + ", format('GRANT " + listed + " ON TABLE %I." + rights.table +
            " TO %I', current_schema(), $1::text))";
  }
  return rows + ") AS need(held, grant_statement)";
}

// Every grant, and those the role lacks, as one text of statements.
std::string Grants(const LogonRoleNeeds& needs) {
  return "SELECT string_agg(grant_statement, '; ') FROM " + Needs(needs);
}
std::string MissingGrants(const LogonRoleNeeds& needs) {
  return "SELECT coalesce(string_agg(grant_statement || ';', ' '), '') FROM " + Needs(needs) + " WHERE NOT held";
}

// What other roles than the owner and $1 hold on the own tables, as the
// statements that take it back.
std::string OthersOnOwnTables(const LogonRoleNeeds& needs) {
  std::string tables;
  for (const std::string& table : needs.own_tables) {
    if (!tables.empty()) tables += ", ";
    tables += "'" + table + "'";
  }
  return "SELECT coalesce(string_agg(DISTINCT format('REVOKE ALL ON TABLE %I.%I FROM %I', n.nspname, c.relname, "
         "r.rolname), '; '), '') "
         "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
         "CROSS JOIN LATERAL aclexplode(c.relacl) AS a JOIN pg_roles r ON r.oid = a.grantee "
         "WHERE n.nspname = current_schema() AND c.relname IN (" +
         tables + ") AND a.grantee <> c.relowner AND r.rolname <> $1";
}

// Overwrites the whole buffer of `text`, its unused capacity included, and
// leaves it empty.
void Wipe(std::string& text) {
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.clear();
}

// The server's own message of a failed step, without the statement.
std::string Failure(PGconn* connection, const PGresult* result) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string text = primary ? primary : PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return "数据库服务器拒绝了登录库角色的设置：" + text;
}

// Runs `sql` with text parameters; the one value of its one row into
// `value`. False with `error`, and the server's state in `state`, when it fails.
bool QueryValue(PGconn* connection, const char* sql, const std::vector<const char*>& parameters,
                std::string* value, std::string* error, std::string* state = nullptr) {
  Result result(PQexecParams(connection, sql, static_cast<int>(parameters.size()), nullptr, parameters.data(),
                             nullptr, nullptr, 0),
                &PQclear);
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1) {
    const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    if (state != nullptr) *state = code ? code : "";
    *error = Failure(connection, result.get());
    return false;
  }
  *value = PQgetvalue(result.get(), 0, 0);
  return true;
}

// Runs commands without rows; the server's state of a failure in `state`.
bool Command(PGconn* connection, const std::string& sql, std::string* error, std::string* state = nullptr) {
  Result result(PQexec(connection, sql.c_str()), &PQclear);
  if (PQresultStatus(result.get()) == PGRES_COMMAND_OK) return true;
  const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  if (state != nullptr) *state = code ? code : "";
  *error = Failure(connection, result.get());
  return false;
}

// A random password of lowercase hex digits; none when the system has no
// randomness to give.
std::optional<std::string> RandomPassword() {
  std::array<unsigned char, kPasswordBytes> random{};
  if (getentropy(random.data(), random.size()) != 0) return std::nullopt;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * random.size());
  for (unsigned char byte : random) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  explicit_bzero(random.data(), random.size());
  return hex;
}

// Makes the role with a new password. `made` false, and no error, when
// another program made it first.
bool MakeRole(PGconn* connection, const std::string& name, std::optional<std::string>* password,
              std::string* error) {
  std::optional<std::string> fresh = RandomPassword();
  if (!fresh) {
    *error = "无法为登录库角色取得随机数";
    return false;
  }
  // The server's own password method (its password_encryption).
  char* verifier = PQencryptPasswordConn(connection, fresh->c_str(), name.c_str(), nullptr);
  if (verifier == nullptr) {
    Wipe(*fresh);
    *error = Failure(connection, nullptr);
    return false;
  }
  std::string command;
  const bool quoted = QueryValue(connection, kCreateRole, {name.c_str(), verifier}, &command, error);
  explicit_bzero(verifier, strlen(verifier));
  PQfreemem(verifier);
  if (!quoted) {
    Wipe(*fresh);
    return false;
  }
  std::string state;
  const bool made = Command(connection, command, error, &state);
  Wipe(command);
  if (made) {
    *password = std::move(fresh);
  } else {
    Wipe(*fresh);
  }
  if (!made && state == kDuplicateObject) {
    error->clear();
    return true;
  }
  return made;
}

}  // namespace
}  // namespace postgres

bool IsRoleName(std::string_view name) {
  if (name.empty() || name.size() > 63 || !(name[0] == '_' || (name[0] >= 'a' && name[0] <= 'z'))) return false;
  for (char c : name) {
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool PrepareLogonRole(Database& db, const std::string& name, const LogonRoleNeeds& needs, LogonRole* role,
                      std::string* error) {
  using namespace postgres;
  PGconn* connection = HandleOf(db);
  if (connection == nullptr || db.InTransaction()) {
    *error = "登录库角色只能在数据库服务器上、事务之外设置";
    return false;
  }
  if (!IsRoleName(name)) {
    *error = "登录库角色的名字 " + name + " 不可用：只能由小写字母、数字和 _ 组成，且不以数字开头";
    return false;
  }
  if (!NamesArePlain(needs)) {
    *error = "登录库角色所需的表名或权限不可用";
    return false;
  }
  std::string revokes, no_temporary;
  if ((!needs.own_tables.empty() &&
       (!QueryValue(connection, OthersOnOwnTables(needs).c_str(), {name.c_str()}, &revokes, error) ||
        (!revokes.empty() && !Command(connection, revokes, error)))) ||
      !QueryValue(connection, kNoTemporaryTables, {}, &no_temporary, error) ||
      !Command(connection, no_temporary, error)) {
    return false;
  }
  std::string count, may_make;
  if (!QueryValue(connection, kRoleCount, {name.c_str()}, &count, error)) return false;
  if (count == "0") {
    if (!QueryValue(connection, kMayMakeRoles, {}, &may_make, error)) return false;
    if (may_make != "t") return true;
    if (!MakeRole(connection, name, &role->password, error)) return false;
  }
  std::string grants;
  if (!QueryValue(connection, Grants(needs).c_str(), {name.c_str()}, &grants, error) ||
      !Command(connection, grants, error)) {
    return false;
  }
  role->granted = true;
  return true;
}

std::string MissingLogonGrants(Database& db, const std::string& name, const LogonRoleNeeds& needs) {
  using namespace postgres;
  PGconn* connection = HandleOf(db);
  if (connection == nullptr || !IsRoleName(name) || !NamesArePlain(needs)) return "";
  std::string count, missing, error;
  if (!QueryValue(connection, kRoleCount, {name.c_str()}, &count, &error) || count != "1") return "";
  if (!QueryValue(connection, MissingGrants(needs).c_str(), {name.c_str()}, &missing, &error)) return "";
  return missing;
}

}  // namespace sqldb

#include "app/logon_role.h"

#include <utility>

#include "sqldb/logon_role.h"

namespace app {

namespace {

// What the library's statements need: to read the staff log-in table, and
// to read, replace and add the stored passwords. The log-on tables are the
// library's alone: whatever the database's default privileges gave other
// roles of them (the workstations' role, when the administrator's script ran
// first) is taken back.
sqldb::LogonRoleNeeds LibraryNeeds() {
  sqldb::LogonRoleNeeds needs;
  needs.tables = {{"gyzd_rsgl_zgda_dlkl", {"SELECT"}}, {"security020223", {"SELECT", "INSERT", "DELETE"}}};
  needs.own_tables = {"gyzd_rsgl_zgda_dlkl", "security020223", "logon_account"};
  return needs;
}

}  // namespace

bool IsRoleName(std::string_view name) { return sqldb::IsRoleName(name); }

bool PrepareLogonRole(sqldb::Database& db, const std::string& name, LogonRole* role, std::string* error) {
  sqldb::LogonRole made;
  const bool prepared = sqldb::PrepareLogonRole(db, name, LibraryNeeds(), &made, error);
  if (made.password) {
    role->password.emplace(std::move(*made.password));
    WipeText(*made.password);
  }
  if (made.granted) role->granted = true;
  return prepared;
}

std::string MissingLogonGrants(sqldb::Database& db, const std::string& name) {
  return sqldb::MissingLogonGrants(db, name, LibraryNeeds());
}

}  // namespace app

#include "sqldb/postgres/missing_grant.h"

namespace sqldb::postgres {
namespace {

// What the server's refusal names, and what a workstation's role holds on it.
struct Refused {
  std::string_view kind;        // as the server's message names it
  std::string_view privileges;  // and the GRANT
  std::string_view object;      // the GRANT's word for it
};

constexpr Refused kRefusals[] = {
    {"table", "SELECT, INSERT, UPDATE, DELETE", "TABLE"},
    {"view", "SELECT, INSERT, UPDATE, DELETE", "TABLE"},
    {"sequence", "USAGE, SELECT", "SEQUENCE"},
    {"function", "EXECUTE", "FUNCTION"},
    {"database", "CONNECT", "DATABASE"},
};

constexpr std::string_view kDenied = "permission denied for ";

// `name` as an identifier of a statement: as it is when it needs no quotes.
std::string Identifier(std::string_view name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  if (plain) return std::string(name);
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string MissingGrant(std::string_view refusal, std::string_view role) {
  const size_t at = refusal.find(kDenied);
  if (at == std::string_view::npos || role.empty()) return "";
  std::string_view rest = refusal.substr(at + kDenied.size());
  for (const Refused& refused : kRefusals) {
    if (!rest.starts_with(refused.kind) || !rest.substr(refused.kind.size()).starts_with(" ")) continue;
    std::string_view name = rest.substr(refused.kind.size() + 1);
    // The log-on's refusal quotes the database's name.
    if (name.starts_with("\"")) {
      name.remove_prefix(1);
      name = name.substr(0, name.find('"'));
    } else {
      name = name.substr(0, name.find_first_of(" \n"));
    }
    if (name.empty()) return "";
    // A function is granted by its name alone where it has one form.
    return "GRANT " + std::string(refused.privileges) + " ON " + std::string(refused.object) + " " +
           (refused.kind == "function" ? std::string(name) : Identifier(name)) + " TO " + Identifier(role);
  }
  return "";
}

}  // namespace sqldb::postgres

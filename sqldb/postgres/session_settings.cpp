/*
 * Prepares what a connection is opened with, then fixes and verifies the settings of the open
 * session. ConnectParameters lays out the arrays for libpq; once the connection stands,
 * ApplySessionSettings sends the commands and compares the answers. One list from SessionSettings
 * drives both the SET commands and the check, so its order ties each setting to its result column.
 */
#include "sqldb/postgres/session_settings.h"

#include <string_view>

#include "sqldb/errors.h"
#include "sqldb/postgres/pipeline.h"
#include "sqldb/postgres/server_errors.h"

namespace sqldb::postgres {
namespace {

// The connection's defaults, each given way to by the URI.
constexpr const char* kConnectTimeoutSeconds = "10";
constexpr const char* kDefaults[][2] = {
    {"keepalives", "1"},
    {"keepalives_idle", "30"},
    {"keepalives_interval", "10"},
    {"keepalives_count", "3"},
    {"tcp_user_timeout", "30000"},  // milliseconds
};

// A setting of the session: its name, the value set and the value the
// server's pg_settings then hold for it (times in milliseconds).
struct Setting {
  std::string_view name;
  std::string value;
  std::string shown;
};

// pg_settings reports timeouts as bare milliseconds, so 60 seconds are set as "60s" and expected
// back as "60000".
std::vector<Setting> SessionSettings(int statement_timeout_seconds) {
  const std::string seconds = std::to_string(statement_timeout_seconds);
  return {
      {"standard_conforming_strings", "on", "on"},
      {"client_encoding", "UTF8", "UTF8"},
      {"DateStyle", "ISO, YMD", "ISO, YMD"},
      {"IntervalStyle", "postgres", "postgres"},
      {"bytea_output", "hex", "hex"},
      {"search_path", "public", "public"},
      {"extra_float_digits", "3", "3"},
      {"lock_timeout", "3s", "3000"},
      {"statement_timeout", seconds + "s", seconds + "000"},
  };
}

// "SET a = 'x'; ...; SELECT (the setting of a), ...": the settings made
// and read back in one round trip.
std::string SettingsCommands(const std::vector<Setting>& settings) {
  std::string sql;
  std::string check = "SELECT ";
  for (const Setting& s : settings) {
    // Values go between the quotes unescaped, so an entry of SessionSettings must not contain a
    // quote.
    sql += "SET " + std::string(s.name) + " = '" + s.value + "'; ";
    // "SELECT " has 7 characters; a longer text already holds a column and needs a comma.
    if (check.size() > 7) check += ", ";
    // As a subquery, a name the server does not know yields NULL instead of no row, so the later
    // columns keep their places.
    check += "(SELECT setting FROM pg_settings WHERE lower(name) = lower('" + std::string(s.name) + "'))";
  }
  return sql + check;
}

}  // namespace

ConnectParameters::ConnectParameters(const ConnectionUri& uri, const Account* account) {
  // Entries before dbname give way to the URI's own; those after it win.
  if (!uri.HasConnectTimeout()) Add("connect_timeout", kConnectTimeoutSeconds);
  // Being ahead of dbname, these yield to the URI: its keepalives_idle=5 replaces the 30.
  for (const auto& entry : kDefaults) Add(entry[0], entry[1]);
  Add("dbname", uri.ClientText().c_str());
  Add("client_encoding", "UTF8");
  Add("fallback_application_name", "kestrova");
  // The arrays hold pointers, not copies, so the account must outlive their use. A null account
  // leaves the URI's user and password in force.
  if (account != nullptr) {
    Add("user", account->user.c_str());
    Add("password", account->password.c_str());
  }
  Add(nullptr, nullptr);
}

void ConnectParameters::Add(const char* key, const char* value) {
  keys_.push_back(key);
  values_.push_back(value);
}

// With a 60 second timeout the wait is 65 seconds, so the server's own timeout error can arrive
// first.
std::chrono::milliseconds AnswerLimit(int statement_timeout_seconds) {
  return std::chrono::seconds(statement_timeout_seconds) + kAnswerGrace;
}

Error ApplySessionSettings(PGconn* connection, int statement_timeout_seconds) {
  if (PQsetnonblocking(connection, 1) != 0) return NotConnectedError(PQerrorMessage(connection));
  const std::vector<Setting> settings = SessionSettings(statement_timeout_seconds);
  bool stalled = false;
  Result result = RunText(connection, SettingsCommands(settings), AnswerLimit(statement_timeout_seconds), &stalled);
  // No result means the connection failed or stalled; a failed result is the server's refusal and
  // keeps its own error.
  if (!result) {
    return NotConnectedError(stalled ? "the database server did not answer the session's settings"
                                     : PQerrorMessage(connection));
  }
  if (Failed(result.get())) return ErrorFromResult(result.get());
  for (size_t i = 0; i < settings.size(); ++i) {
    const std::string held = PQgetisnull(result.get(), 0, static_cast<int>(i))
                                 ? "NULL"
                                 : PQgetvalue(result.get(), 0, static_cast<int>(i));
    // A SET that succeeds does not prove the value is held, so the texts must match exactly.
    if (held != settings[i].shown) {
      return OracleError(code::kNotAvailable, "the database server holds " + std::string(settings[i].name) + " = '" +
                                                  held + "' for the session, not '" + settings[i].value + "'");
    }
  }
  return {};
}

}  // namespace sqldb::postgres

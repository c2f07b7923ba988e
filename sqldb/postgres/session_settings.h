// What every connection of a server session is opened with, and the
// settings the session holds from then on: for the log-on and for any
// connection opened again for the same session.
//
// The connection (ConnectParameters): a connect timeout of 10 seconds, TCP
// keepalives (a first probe after 30 idle seconds, then every 10, lost after
// 3 unanswered) and tcp_user_timeout of 30 seconds, so that a network that
// drops every packet ends the connection instead of holding it; the URI may
// set each of them itself. The client encoding UTF8 and the program's name
// whatever the URI says.
//
// The session (ApplySessionSettings): set right after the log-on and read
// back, whatever the server, the database or the role has as defaults:
//   standard_conforming_strings = on, client_encoding = UTF8,
//   DateStyle = 'ISO, YMD', IntervalStyle = postgres, bytea_output = hex:
//     the text forms this backend writes and reads;
//   search_path = public: the schema the program makes its tables in, so
//     that no schema of a database's or a role's default path shadows them;
//   extra_float_digits = 3, lock_timeout = 3s (a row lock waited for as on
//     the embedded file), statement_timeout = the URI's (60 s by default).
// They are sent as SET commands rather than as the connection's "options":
// a pooler in front of the server refuses that parameter, while SETs reach
// the server, and the reported ones (the first four) are kept by poolers
// for each session. The dialect's literals do not rely on any of these:
// a text literal reads the same under either standard_conforming_strings
// (dialect.h).
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "sqldb/postgres/connection_uri.h"

namespace sqldb::postgres {

// How long after the statement timeout this side still waits for the
// server's answer to it before it gives the connection up (answer_wait.h).
inline constexpr std::chrono::seconds kAnswerGrace{5};

// The keywords and values of PQconnectdbParams for `uri`, with `account`
// (when not null) logging on in place of the URI's user and password.
class ConnectParameters {
 public:
  ConnectParameters(const ConnectionUri& uri, const Account* account);
  ConnectParameters(const ConnectParameters&) = delete;
  ConnectParameters& operator=(const ConnectParameters&) = delete;

  // Null-terminated arrays for PQconnectdbParams (expand_dbname 1).
  const char* const* keys() const { return keys_.data(); }
  const char* const* values() const { return values_.data(); }

 private:
  void Add(const char* key, const char* value);
  std::vector<const char*> keys_;
  std::vector<const char*> values_;
};

// The longest wait for one answer of the server on a session whose
// statements may take `statement_timeout_seconds`.
std::chrono::milliseconds AnswerLimit(int statement_timeout_seconds);

// Makes the session settings on the fresh `connection`, puts it into
// non-blocking mode, and checks that the server holds every setting as
// set. The error when the server refuses one or holds another value.
Error ApplySessionSettings(PGconn* connection, int statement_timeout_seconds);

}  // namespace sqldb::postgres

// The connection URI of a database server: what it is, and what of it may be
// shown.
//
// A URI ("postgresql://user:secret@host:5432/hospital?sslmode=require", or
// "postgres://...", unix sockets by "?host=/run/postgresql") may hold a
// password, in its user part or as the parameter "password". No error
// text, log or window may show it: the URI is shown with the password
// replaced, and every message of the server's client library passes through
// Redact before it leaves this backend.
//
// One parameter is this backend's own rather than the client library's:
// "statement_timeout", the whole seconds a statement may take before the
// session gives up on it (60 when the URI does not say;
// "postgresql:///hospital?host=/run/postgresql&statement_timeout=120").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sqldb::postgres {

// True when `text` names a database server rather than a database file.
bool IsServerUri(std::string_view text);

class ConnectionUri {
 public:
  explicit ConnectionUri(std::string uri);

  // The URI as given.
  const std::string& Text() const { return uri_; }
  // The URI for the client library: without this backend's own parameter.
  const std::string& ClientText() const { return client_; }
  // The seconds a statement may take (statement_timeout, 60 by default).
  int StatementTimeoutSeconds() const { return statement_timeout_; }
  // What is wrong with the URI's own parameter ("" when nothing): a value
  // that is no whole number of seconds from 1 to 86400.
  const std::string& Fault() const { return fault_; }
  // The URI with its password replaced by "***": what may be shown.
  const std::string& Shown() const { return shown_; }
  // Whether the URI sets a connect timeout of its own.
  bool HasConnectTimeout() const;
  // `message` with every form of the URI's password, and every secret
  // added, replaced by "***".
  std::string Redact(std::string_view message) const;
  // Redacts `secret` too from now on: a password given beside the URI.
  void AddSecret(std::string secret);

 private:
  std::string uri_;
  std::string client_;
  std::string shown_;
  int statement_timeout_ = 60;
  std::string fault_;
  std::vector<std::string> secrets_;  // the password as written and decoded
};

}  // namespace sqldb::postgres

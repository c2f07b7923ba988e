// The connection URI of a database server: what it is, and what of it may be
// shown.
//
// A URI ("postgresql://user:secret@host:5432/hospital?sslmode=require", or
// "postgres://...", unix sockets by "?host=/run/postgresql") may hold a
// password, in its user part or as the parameter "password". No error
// text, log or window may show it: the URI is shown with the password
// replaced, and every message of the server's client library passes through
// Redact before it leaves this backend.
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

  // The URI as given, for the client library alone.
  const std::string& Text() const { return uri_; }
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
  std::string shown_;
  std::vector<std::string> secrets_;  // the password as written and decoded
};

}  // namespace sqldb::postgres

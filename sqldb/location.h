// Where a database is, as a caller may ask it without opening it.
//
// A location is the path of a database file (the embedded backend), or the
// connection URI of a database on a PostgreSQL server
// ("postgresql://user@host:5432/hospital", "postgres:///hospital?host=/run/postgresql"),
// which may hold a password that nothing may show (postgres/connection_uri.h).
// Database::Open chooses the backend by the same test. The server's backend
// answers these questions; a file has no server to name.
#pragma once

#include <string>
#include <string_view>

namespace sqldb {

// Whether `location` names a database on a server rather than a file.
bool IsServerLocation(std::string_view location);

// `location` as it may be shown: a server's URI with its password replaced
// by "***", a file's path as it is.
std::string ShownLocation(std::string_view location);

// The database that a server's location reaches, as the server's client
// library reads the URI: its hosts (each followed by a blank), ":", its port
// (5432 when the URI names none), "/" and its database name, the user and
// every other parameter left out. "" for a file, and for a URI that the
// client library cannot read.
std::string ServerDatabase(std::string_view location);

}  // namespace sqldb

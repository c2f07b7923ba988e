// The server backend's answers to what a location is (location.h).

#include "sqldb/location.h"

#include <libpq-fe.h>

#include "sqldb/postgres/connection_uri.h"

namespace sqldb {

// A location counts as a server's when it has the form of a server URI; nothing is opened or
// contacted.
bool IsServerLocation(std::string_view location) { return postgres::IsServerUri(location); }

std::string ShownLocation(std::string_view location) {
  if (!IsServerLocation(location)) return std::string(location);
  return postgres::ConnectionUri(std::string(location)).Shown();
}

// Host, port and database alone make the answer, so URIs that differ just in user or password give
// the same text: host db1, port 5433 and database his read "db1 :5433/his". A location that is no
// server URI, or that libpq cannot parse, gives "".
std::string ServerDatabase(std::string_view location) {
  if (!IsServerLocation(location)) return "";
  char* failure = nullptr;
  PQconninfoOption* options = PQconninfoParse(std::string(location).c_str(), &failure);
  if (options == nullptr) {
    PQfreemem(failure);
    return "";
  }
  // PQconninfoParse fills in just what the string names, so this default makes a missing port
  // equal an explicit 5432.
  std::string host, port = "5432", dbname;
  for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
    if (option->val == nullptr || *option->val == '\0') continue;
    const std::string_view keyword = option->keyword;
    if (keyword == "host" || keyword == "hostaddr") host += std::string(option->val) + " ";
    if (keyword == "port") port = option->val;
    if (keyword == "dbname") dbname = option->val;
  }
  PQconninfoFree(options);
  return host + ":" + port + "/" + dbname;
}

}  // namespace sqldb

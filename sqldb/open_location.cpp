// Opening a location: the choice of the backend, by the text of the
// location (location.h: a server's URI, else a database file). The only
// file that knows both backends.

#include "sqldb/database.h"
#include "sqldb/location.h"
#include "sqldb/postgres/postgres_database.h"
#include "sqldb/sqlite/sqlite_database.h"

namespace sqldb {

std::unique_ptr<Database> Database::Open(const std::string& path, bool create, Error* error) {
  if (IsServerLocation(path)) return postgres::PostgresDatabase::Open(path, error);
  return sqlite::SqliteDatabase::Open(path, create, error);
}

std::unique_ptr<Database> Database::OpenExisting(const std::string& path, Error* error) {
  if (IsServerLocation(path)) return postgres::PostgresDatabase::OpenExisting(path, error);
  return sqlite::SqliteDatabase::OpenExisting(path, error);
}

std::unique_ptr<Database> Database::OpenExisting(const std::string& path, const Account& account, Error* error) {
  if (IsServerLocation(path)) return postgres::PostgresDatabase::OpenExisting(path, error, &account);
  return sqlite::SqliteDatabase::OpenExisting(path, error);
}

}  // namespace sqldb

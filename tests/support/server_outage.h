// A server database going away and coming back, as a restart or a fail-over
// makes it for the sessions on it: every session ended, and new log-ons
// refused until it is back. For tests on the test server alone
// (tests/support/test_database.h).
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "tests/support/test_database.h"

namespace testsupport {

class ServerOutage {
 public:
  // For the server database at `location` ("postgresql:///name?...").
  explicit ServerOutage(const std::string& location) {
    const size_t start = location.find('/', location.find("://") + 3) + 1;
    name_ = location.substr(start, location.find('?', start) - start);
  }
  // The database takes log-ons again, if the test left it refusing them.
  ~ServerOutage() {
    if (refusing_) Back();
  }
  ServerOutage(const ServerOutage&) = delete;
  ServerOutage& operator=(const ServerOutage&) = delete;

  // Ends every session on the database and refuses new log-ons.
  void Away() {
    OnServer("ALTER DATABASE " + name_ + " ALLOW_CONNECTIONS false");
    refusing_ = true;
    EndSessions();
  }
  // Takes log-ons again.
  void Back() {
    OnServer("ALTER DATABASE " + name_ + " ALLOW_CONNECTIONS true");
    refusing_ = false;
  }
  // Ends every session on the database, as a restart does, and waits until
  // they are gone.
  void EndSessions() {
    OnServer("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = '" + name_ +
             "' AND pid <> pg_backend_pid()");
  }

 private:
  // Runs `sql` as the test server's superuser; fails the test on an error.
  static void OnServer(const std::string& sql) {
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(TestServer().c_str()), &PQfinish);
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << "\n" << PQerrorMessage(conn.get());
  }

  std::string name_;
  bool refusing_ = false;
};

}  // namespace testsupport

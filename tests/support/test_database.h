// Where a test's fresh hospital database lives: an embedded file in a
// scratch folder, or, when the tests run against a database server, a new
// database on that server.
//
// The server is named by the environment variable KESTROVA_TEST_SERVER, a
// connection URI ("postgresql:///postgres?host=/tmp/x&port=5432") of a
// database on which the tests may create and drop databases. The README's
// test command runs the suites once without it and once against a
// throwaway cluster of its own.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace testsupport {

// The server URI the tests run against, "" for the embedded file.
inline std::string TestServer() {
  const char* uri = std::getenv("KESTROVA_TEST_SERVER");
  return uri ? uri : "";
}

inline bool TestsOnServer() { return !TestServer().empty(); }

// Whether `location` names a server database (a connection URI) rather
// than a file.
inline bool IsServerLocation(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

// `uri` with its database name replaced by `name` (the path part of a
// "postgresql://authority/dbname?params" URI).
inline std::string WithDatabaseName(const std::string& uri, const std::string& name) {
  size_t scheme = uri.find("://");
  size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
  size_t path = uri.find_first_of("/?", authority);
  if (path == std::string::npos) return uri + "/" + name;
  size_t query = uri.find('?', path);
  std::string rest = query == std::string::npos ? "" : uri.substr(query);
  return uri.substr(0, path) + "/" + name + rest;
}

// `uri` (the test server's form, "...?host=...&port=...&user=NAME") with
// `user` in place of its user.
inline std::string WithUser(const std::string& uri, const std::string& user) {
  const size_t at = uri.find("user=");
  if (at == std::string::npos) return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "user=" + user;
  const size_t end = uri.find('&', at);
  return uri.substr(0, at) + "user=" + user + (end == std::string::npos ? "" : uri.substr(end));
}

// The user of the test server's URI: the cluster's superuser.
inline std::string TestServerSuperuser() {
  const std::string uri = TestServer();
  const size_t at = uri.find("user=");
  if (at == std::string::npos) return "";
  const size_t end = uri.find('&', at);
  return uri.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}

// The role that workstations log on as on the test server
// (scripts/with_test_server.sh), "" when the server names none.
inline std::string TestWorkstationRole() {
  const char* role = std::getenv("KESTROVA_TEST_WORKSTATION");
  return role ? role : "";
}

// Runs the administrator's script db/server_roles.sql with psql on the test
// server for the database `name`, owned by the superuser, with the
// workstations' role and no log-on library role; its output goes to `log`.
// Fails the test when it fails.
inline void RunServerRolesScript(const std::string& name, const std::string& log) {
  const char* psql = std::getenv("KESTROVA_TEST_PSQL");
  std::vector<std::string> args = {psql ? psql : "psql", "-X", "-q", "-d", TestServer(),
                                   "-v", "database=" + name, "-v", "owner=" + TestServerSuperuser(),
                                   "-v", "workstation=" + TestWorkstationRole(), "-v", "logon=",
                                   "-f", std::string(KESTROVA_SOURCE_DIR) + "/db/server_roles.sql"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  ASSERT_EQ(spawned, 0) << "cannot start " << argv[0];
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::ifstream in(log);
  std::stringstream output;
  output << in.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "db/server_roles.sql failed:\n" << output.str();
}

// Runs one command on the server database `uri`; fails the test when the
// server refuses it.
inline void RunOnServerDatabase(const std::string& uri, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(uri.c_str()), &PQfinish);
  ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
  // The server's notices ("... does not exist, skipping") are no failure.
  PQsetNoticeProcessor(conn.get(), [](void*, const char*) {}, nullptr);
  std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), &PQclear);
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_COMMAND_OK) << sql << "\n" << PQerrorMessage(conn.get());
}

// Runs one command on the test server's own database; fails the test when
// the server refuses it.
inline void RunOnTestServer(const std::string& sql) { RunOnServerDatabase(TestServer(), sql); }

// Sets the defaults of the server database `uri` to values a session must
// not rely on, as an administrator may set them: standard_conforming_strings
// off, another DateStyle, IntervalStyle, bytea_output, client_encoding, and
// a search_path without the schema public. Sessions opened from then on
// get them (unless they set their own).
inline void SetUnsafeDefaults(const std::string& uri) {
  RunOnServerDatabase(uri,
                      "DO $$ DECLARE d text := quote_ident(current_database()); BEGIN "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET standard_conforming_strings = off'; "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET DateStyle = ''SQL, DMY'''; "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET IntervalStyle = sql_standard'; "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET bytea_output = escape'; "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET client_encoding = LATIN1'; "
                      "EXECUTE 'ALTER DATABASE ' || d || ' SET search_path = pg_catalog'; END $$");
}

// A role of the test server for one test, which the test or the program
// makes, dropped when the object ends (after DROP OWNED in the database
// named by Forget, when one is); nothing on the file. Roles belong to the
// whole cluster: the name is the process's and the count's own.
class ThrowawayRole {
 public:
  ThrowawayRole() {
    static std::atomic<int> counter{0};
    name_ = "kvt_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  }
  ~ThrowawayRole() {
    if (!TestsOnServer()) return;
    if (!database_.empty()) RunOnServerDatabase(database_, "DROP OWNED BY " + name_);
    RunOnTestServer("DROP ROLE IF EXISTS " + name_);
  }
  ThrowawayRole(const ThrowawayRole&) = delete;
  ThrowawayRole& operator=(const ThrowawayRole&) = delete;

  const std::string& name() const { return name_; }
  // Makes the role, which may log on with `password` (a plain test text).
  void Create(const std::string& password) {
    RunOnTestServer("CREATE ROLE " + name_ + " LOGIN PASSWORD '" + password + "'");
  }
  // Lets the role reach the server database `uri` and its schema, which the
  // administrator's script keeps from every role not granted them.
  void GrantReach(const std::string& uri) const {
    RunOnServerDatabase(uri, "DO $$ BEGIN EXECUTE format('GRANT CONNECT ON DATABASE %I TO " + name_ +
                                 "; GRANT USAGE ON SCHEMA public TO " + name_ + "', current_database()); END $$");
  }
  // The role's privileges on the server database `uri` go with the role,
  // while that database outlives it.
  void Forget(const std::string& uri) { database_ = uri; }
  // Whether the server refuses the role a log-on with a wrong password: a
  // server that trusts every local log-on does not.
  bool PasswordsChecked(const std::string& uri) const {
    const std::string wrong = uri + (uri.find('?') == std::string::npos ? "?" : "&") + "user=" + name_ +
                              "&password=not-the-password";
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(wrong.c_str()), &PQfinish);
    return PQstatus(conn.get()) != CONNECTION_OK;
  }

 private:
  std::string name_;
  std::string database_;
};

// A fresh, empty database for one test or fixture, gone when the object
// ends: on the test server a new database (`location` is its URI), else the
// file `file_name` in a scratch folder (`location` is its path; the file
// itself does not exist yet).
class FreshDatabase {
 public:
  explicit FreshDatabase(std::string_view prefix = "kestrova-test-", std::string_view file_name = "hospital.db")
      : folder_(prefix) {
    if (!TestsOnServer()) {
      location_ = folder_.File(std::string(file_name));
      return;
    }
    static std::atomic<int> counter{0};
    name_ = "kt_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    RunOnTestServer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    RunOnTestServer("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
    location_ = WithDatabaseName(TestServer(), name_);
    workstation_location_ = location_;
    // The database's rights as the administrator's script gives them: the
    // superuser owns it and makes its schema, the workstations' role works
    // on its rows.
    if (TestWorkstationRole().empty()) return;
    RunServerRolesScript(name_, folder_.File("server_roles.log"));
    workstation_location_ = WithUser(location_, TestWorkstationRole());
  }
  ~FreshDatabase() {
    if (!name_.empty()) RunOnTestServer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  FreshDatabase(const FreshDatabase&) = delete;
  FreshDatabase& operator=(const FreshDatabase&) = delete;

  // The text to open the database with (Database::Open, KESTROVA_DATABASE)
  // as its owner, who makes its schema.
  const std::string& location() const { return location_; }
  // The text to open it with as a workstation: on the test server as the
  // workstations' role, which has the rows of the tables and no other
  // right; the file as it is.
  const std::string& workstation_location() const { return on_server() ? workstation_location_ : location_; }
  // A location of the same kind where no database is: a file of the
  // scratch folder that is not there, or a database the server lacks.
  std::string missing_location() const {
    return on_server() ? WithDatabaseName(TestServer(), name_ + "_missing") : folder_.File("missing.db");
  }
  bool on_server() const { return !name_.empty(); }
  // The scratch folder of the test, for its other files.
  const ScratchFolder& folder() const { return folder_; }

 private:
  ScratchFolder folder_;
  std::string name_;      // the server database's name, "" for a file
  std::string location_;
  std::string workstation_location_;
};

}  // namespace testsupport

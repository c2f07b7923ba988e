// A running module for tests: a scripted person, the host application on a
// fresh hospital database made from db/ (a file, or a database on the test
// server: tests/support/test_database.h), the module's DataWindow library
// and its window classes registered.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "module/host/application.h"
#include "runtime/datawindow/library.h"
#include "runtime/scripted_frontend.h"
#include "tests/support/test_database.h"

namespace kestrova::testing {

// Creates the hospital database at `location` (a file path or a server
// database's URI, as Database::Open takes it) from db/schema.sql and, with
// `demo`, the demo data of db/demo.sql. Fails the current test on error.
void CreateHospitalDatabase(const std::string& location, bool demo);

class ModuleTest : public ::testing::Test {
 protected:
  // `demo`: whether the database holds the demo data.
  explicit ModuleTest(bool demo = true) : demo_(demo) {}

  void SetUp() override;
  void TearDown() override;

  // Logs on a staff member of the demo data at `level` in department `ksdm`.
  void LogOn(const std::string& id, const std::string& ksdm, const char* level);

  // Gives staff member `id` exactly the permission codes `codes`.
  void SetPermissions(const std::string& id, const std::vector<std::string>& codes);

  // Runs one statement on sqlca and commits it; fails the test on error
  // (a statement that meets no row is none).
  void Exec(const std::string& sql);

  // Runs one statement that changes the schema (a table, an index, a
  // trigger) as the database's owner and commits it: on the server the
  // module's sessions, the workstations' role, may not. Fails the test on
  // error.
  void ExecAsOwner(const std::string& sql);

  // Adds a DataWindow definition (a definition file's JSON text) to the
  // library of this test; fails the test when it does not parse.
  void AddDefinition(std::string_view json);

  // What the next database error window shows: its message and its detail
  // (the database's code and text). The window is closed as it opens.
  std::pair<std::string, std::string>& WatchDbError();

  rt::ScriptedFrontEnd person;
  std::unique_ptr<host::Application> app;
  // The test's own folder (exports, prints; the database when it is a file).
  std::filesystem::path directory;
  // Where the database is, as Database::Open takes it: on the server as its
  // owner, who may change its schema (the module's own sessions log on as
  // the workstations' role).
  std::string database;

 private:
  bool demo_;
  std::shared_ptr<rt::dw::Library> library_;
  std::pair<std::string, std::string> dberror_;
  // Removed, with the folder, once the test has ended.
  testsupport::FreshDatabase fresh_{"kestrova-test-"};
};

}  // namespace kestrova::testing

// A host database for the tests: a fresh database with the hospital schema
// of db/ (a temporary file, or a database on the test server:
// tests/support/test_database.h), removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sqldb/database.h"
#include "tests/support/test_database.h"

namespace host_test {

class HostDatabase {
 public:
  HostDatabase() {
    sqldb::Error error;
    auto database = sqldb::Database::Open(location(), true, &error);
    EXPECT_NE(database, nullptr) << error.text;
    if (database == nullptr) return;
    std::ifstream schema(std::string(KESTROVA_SOURCE_DIR) + "/db/schema.sql");
    std::stringstream text;
    text << schema.rdbuf();
    sqldb::Error created = database->ExecuteScript(text.str());
    EXPECT_TRUE(created.ok()) << created.text;
    sqldb::Error committed = database->Commit();
    EXPECT_TRUE(committed.ok()) << committed.text;
  }
  HostDatabase(const HostDatabase&) = delete;
  HostDatabase& operator=(const HostDatabase&) = delete;

  // Where the database is, as Database::Open takes it.
  const std::string& location() const { return fresh_.location(); }

  // Runs statements on a session of its own and commits them.
  void Run(const std::string& script) {
    sqldb::Error error;
    auto database = sqldb::Database::Open(location(), false, &error);
    ASSERT_NE(database, nullptr) << error.text;
    sqldb::Error ran = database->ExecuteScript(script);
    ASSERT_TRUE(ran.ok()) << ran.text;
    ASSERT_TRUE(database->Commit().ok());
  }

 private:
  testsupport::FreshDatabase fresh_{"host-test-"};
};

}  // namespace host_test

// A host database for the tests: a temporary file with the hospital schema
// of db/, removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sqldb/database.h"

namespace host_test {

class HostDatabase {
 public:
  HostDatabase() {
    path_ = (std::filesystem::temp_directory_path() /
             ("host_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".db"))
                .string();
    std::filesystem::remove(path_);
    sqldb::Error error;
    auto database = sqldb::Database::Open(path_, true, &error);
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
  ~HostDatabase() { std::filesystem::remove(path_); }
  HostDatabase(const HostDatabase&) = delete;
  HostDatabase& operator=(const HostDatabase&) = delete;

  const std::string& path() const { return path_; }

  // Runs statements on a session of its own and commits them.
  void Run(const std::string& script) {
    sqldb::Error error;
    auto database = sqldb::Database::Open(path_, false, &error);
    ASSERT_NE(database, nullptr) << error.text;
    sqldb::Error ran = database->ExecuteScript(script);
    ASSERT_TRUE(ran.ok()) << ran.text;
    ASSERT_TRUE(database->Commit().ok());
  }

 private:
  static inline int counter_ = 0;
  std::string path_;
};

}  // namespace host_test

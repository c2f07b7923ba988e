// A fresh database for a test, removed after it: a file in a scratch folder,
// or, when the tests run against a database server (KESTROVA_TEST_SERVER), a
// new database on that server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_database.h"

namespace sqldb::testing {

// The scratch folder of one test: its database files.
class TempFolder : public testsupport::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("sqldb-test-") {}
};

// Opens (creating) a database; fails the test when it cannot.
inline std::unique_ptr<Database> OpenOrFail(const std::string& path) {
  Error error;
  std::unique_ptr<Database> db = Database::Open(path, true, &error);
  EXPECT_TRUE(db) << error.text;
  return db;
}

// The fresh database of one test or fixture, on the backend the tests run
// on; sessions on it are opened with Open.
class TestDatabase {
 public:
  TestDatabase() : fresh_("sqldb-test-") {}
  // A new session (the first one creates the database).
  std::unique_ptr<Database> Open() const { return OpenOrFail(fresh_.location()); }
  // The text to open it with.
  const std::string& location() const { return fresh_.location(); }
  bool on_server() const { return fresh_.on_server(); }
  // A file of the test's scratch folder.
  std::string File(const std::string& name) const { return fresh_.folder().File(name); }

 private:
  testsupport::FreshDatabase fresh_;
};

// Skips a test about the embedded database file when the tests run on a
// server.
#define SKIP_ON_SERVER()                 \
  if (testsupport::TestsOnServer()) {    \
    GTEST_SKIP() << "about the database file"; \
  }

// Skips a test about the database server when no server is named.
#define SKIP_WITHOUT_SERVER()                                              \
  if (!testsupport::TestsOnServer()) {                                     \
    GTEST_SKIP() << "needs a database server named by KESTROVA_TEST_SERVER"; \
  }

// Runs a statement that must succeed.
inline void MustExecute(Database& db, const std::string& sql) {
  Error error = db.Execute(sql);
  ASSERT_TRUE(error.ok()) << sql << "\n" << error.text;
}

// The rows of a query, which must succeed.
inline std::vector<std::vector<Cell>> Rows(Database& db, const std::string& sql,
                                           const std::vector<Cell>& parameters = {}) {
  Error error;
  std::vector<std::vector<Cell>> rows;
  std::unique_ptr<Statement> s = db.Prepare(sql, &error);
  EXPECT_TRUE(s) << sql << "\n" << error.text;
  if (!s) return rows;
  for (size_t i = 0; i < parameters.size(); ++i) s->Bind(static_cast<int>(i) + 1, parameters[i]);
  while (s->Step(&error)) {
    std::vector<Cell> row;
    for (int c = 0; c < s->ColumnCount(); ++c) row.push_back(s->Column(c));
    rows.push_back(std::move(row));
  }
  EXPECT_TRUE(error.ok()) << sql << "\n" << error.text;
  return rows;
}

// The one value of a one-row, one-column query.
inline Cell Value(Database& db, const std::string& sql, const std::vector<Cell>& parameters = {}) {
  auto rows = Rows(db, sql, parameters);
  EXPECT_EQ(rows.size(), 1u) << sql;
  if (rows.size() != 1 || rows[0].empty()) return Cell::Null();
  return rows[0][0];
}

// The error a statement fails with (ok() when it does not fail).
inline Error Failure(Database& db, const std::string& sql, const std::vector<Cell>& parameters = {}) {
  Error error;
  std::unique_ptr<Statement> s = db.Prepare(sql, &error);
  if (!s) return error;
  for (size_t i = 0; i < parameters.size(); ++i) s->Bind(static_cast<int>(i) + 1, parameters[i]);
  while (s->Step(&error)) {
  }
  return error;
}

// A readable form of a cell for failure messages and comparisons.
inline std::string Show(const Cell& c) {
  if (c.IsNull()) return "NULL";
  if (c.IsInt()) return std::to_string(c.AsInt());
  if (c.IsReal()) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", c.AsReal());
    return buffer;
  }
  if (c.IsText()) return "'" + c.AsText() + "'";
  return "blob";
}

}  // namespace sqldb::testing

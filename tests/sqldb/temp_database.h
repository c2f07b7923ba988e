// A database file in a fresh temporary folder, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sqldb/database.h"
#include "tests/support/scratch_folder.h"

namespace sqldb::testing {

// The scratch folder of one test: its database files.
class TempFolder : public testsupport::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("sqldb-test-") {}
};

// Opens (creating) a database file; fails the test when it cannot.
inline std::unique_ptr<Database> OpenOrFail(const std::string& path) {
  Error error;
  std::unique_ptr<Database> db = Database::Open(path, true, &error);
  EXPECT_TRUE(db) << error.text;
  return db;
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

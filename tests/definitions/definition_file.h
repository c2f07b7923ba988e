// The DataWindow definition files and the hospital database as these tests
// see them: a definition is read straight from its JSON text (the object's
// name, SELECT, retrieval arguments, columns and update block), and a
// database is a fresh in-memory one made from db/schema.sql.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sqldb/database.h"
#include "sqldb/julian.h"
#include "tests/support/test_database.h"

namespace definitions_test {

// A path below the top of the source tree.
inline std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(KESTROVA_SOURCE_DIR) / relative;
}

// The whole content of a file; fails the test when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every definition file of module/datawindows, in name order.
inline std::vector<std::filesystem::path> DefinitionPaths() {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("module/datawindows"))) {
    if (entry.path().extension() == ".json") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// One definition file, parsed.
struct DefinitionFile {
  std::filesystem::path path;
  nlohmann::json json;

  static DefinitionFile Read(const std::filesystem::path& path) {
    return {path, nlohmann::json::parse(ReadText(path))};
  }

  std::string Name() const { return json.value("name", std::string()); }

  // The SELECT as the engine hands it to the database: a string, or lines
  // joined with CR LF. nullopt for an object with an external source.
  std::optional<std::string> Select() const {
    if (!json.contains("select")) return std::nullopt;
    const nlohmann::json& select = json["select"];
    if (select.is_string()) return select.get<std::string>();
    std::string joined;
    for (const auto& line : select) {
      if (!joined.empty()) joined += "\r\n";
      joined += line.get<std::string>();
    }
    return joined;
  }

  const nlohmann::json& Arguments() const {
    static const nlohmann::json kNone = nlohmann::json::array();
    return json.contains("arguments") ? json["arguments"] : kNone;
  }

  const nlohmann::json& Columns() const { return json["columns"]; }

  // The 0-based number of the column named `name`; -1 when there is none.
  int ColumnIndex(std::string_view name) const {
    const nlohmann::json& columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
      if (columns[i]["name"] == name) return static_cast<int>(i);
    }
    return -1;
  }

  // The table column that an object column writes: the last part of its
  // database name.
  std::string TableColumnOf(std::string_view name) const {
    const nlohmann::json& column = Columns()[ColumnIndex(name)];
    std::string dbname = column.value("dbname", column["name"].get<std::string>());
    size_t dot = dbname.rfind('.');
    return dot == std::string::npos ? dbname : dbname.substr(dot + 1);
  }
};

// A session on `fresh` holding the schema of db/: on the test server that
// database; else an embedded database in memory, which is quicker to make
// than the file and the same to the statements.
inline std::unique_ptr<sqldb::Database> OpenSchemaDatabase(const testsupport::FreshDatabase& fresh) {
  sqldb::Error error;
  std::unique_ptr<sqldb::Database> db =
      sqldb::Database::Open(fresh.on_server() ? fresh.location() : ":memory:", true, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return nullptr;
  error = db->ExecuteScript(ReadText(SourcePath("db/schema.sql")));
  EXPECT_TRUE(error.ok()) << "db/schema.sql: " << error.text;
  return db;
}

// A value for a retrieval argument of the given type, as the engine binds it.
inline sqldb::Cell SampleArgument(const std::string& type) {
  if (type == "string") return sqldb::Cell::Text("0101");
  if (type == "date" || type == "datetime" || type == "time") {
    return sqldb::Cell::Date(sqldb::ToJulian({2026, 3, 20, 0, 0, 0}));
  }
  return sqldb::Cell::Int(0);
}

}  // namespace definitions_test

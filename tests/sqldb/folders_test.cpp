// The database layer's folders as its headers draw them: the program above
// sqldb/ knows no backend, neither backend includes the other, the dialect
// and the interface include neither (opening a location excepted), and
// SQLite's and libpq's headers are included in their backend's folder alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the product, below the source tree (tests/ and bench/,
// which compare with raw SQLite and libpq, are not).
const char* const kProductFolders[] = {"sqldb", "runtime", "module", "kelvaro", "app"};

struct Include {
  std::string file;  // relative to the source tree
  std::string name;  // as written: "sqldb/database.h" or <sqlite3.h>
};

std::vector<Include> ProductIncludes() {
  std::vector<Include> includes;
  const fs::path source = KESTROVA_SOURCE_DIR;
  for (const char* folder : kProductFolders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        if (!line.starts_with("#include ")) continue;
        std::string name = line.substr(9);
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.find('"', 1) - 1);
        includes.push_back({fs::relative(entry.path(), source).string(), name});
      }
    }
  }
  return includes;
}

bool Below(const std::string& file, const std::string& folder) { return file.starts_with(folder); }

// Why `include` breaks the folders' rules; "" when it keeps them.
std::string Broken(const Include& include) {
  const std::string& f = include.file;
  const std::string& n = include.name;
  const bool sqlite = n.starts_with("sqldb/sqlite/");
  const bool postgres = n.starts_with("sqldb/postgres/");
  if (n == "<sqlite3.h>" && !Below(f, "sqldb/sqlite/")) return "SQLite's header outside sqldb/sqlite/";
  if (n == "<libpq-fe.h>" && !Below(f, "sqldb/postgres/")) return "libpq's header outside sqldb/postgres/";
  if (!Below(f, "sqldb/") && (sqlite || postgres)) return "a backend's header above sqldb/";
  if (Below(f, "sqldb/sqlite/") && postgres) return "the server's header in the file's backend";
  if (Below(f, "sqldb/postgres/") && sqlite) return "the file's header in the server's backend";
  if (Below(f, "sqldb/dialect/") && (sqlite || postgres)) return "a backend's header in the dialect";
  const bool at_root = Below(f, "sqldb/") && fs::path(f).parent_path() == "sqldb";
  if (at_root && f != "sqldb/open_location.cpp" && (sqlite || postgres)) {
    return "a backend's header in the interface, outside open_location.cpp";
  }
  return "";
}

TEST(SqldbFoldersTest, OnlyABackendsOwnFolderKnowsIt) {
  const std::vector<Include> includes = ProductIncludes();
  ASSERT_FALSE(includes.empty());
  bool opens_both = false;
  for (const Include& include : includes) {
    const std::string broken = Broken(include);
    EXPECT_EQ(broken, "") << include.file << " includes " << include.name;
    if (include.file == "sqldb/open_location.cpp" && include.name.starts_with("sqldb/sqlite/")) opens_both = true;
  }
  EXPECT_TRUE(opens_both) << "sqldb/open_location.cpp chooses the backend";
}

}  // namespace

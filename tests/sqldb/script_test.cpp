// Scripts of statements: the schema and demo data files.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sqldb/database.h"
#include "sqldb/script.h"
#include "tests/sqldb/temp_database.h"

namespace sqldb {
namespace {

using testing::Show;
using testing::Value;

TEST(ScriptTest, SplitsAtSemicolonsOutsideLiteralsAndComments) {
  std::vector<std::string> statements =
      SplitScript("-- heading; with a semicolon\nINSERT INTO t VALUES ('a;b');\n"
                  "/* ; */ UPDATE t SET \"x;\" = 1 ;;\n  -- trailing comment\n");
  EXPECT_EQ(statements, (std::vector<std::string>{"INSERT INTO t VALUES ('a;b')", "UPDATE t SET \"x;\" = 1 "}));
}

TEST(ScriptTest, RunsEveryStatementAndCommits) {
  testing::TestDatabase database;
  auto db = database.Open();
  Error error = db->ExecuteScript(
      "CREATE TABLE t (a VARCHAR2(10));\n"
      "INSERT INTO t VALUES ('x;y'); -- a comment; with a semicolon\n"
      "INSERT INTO t VALUES ('z');");
  ASSERT_TRUE(error.ok()) << error.text;
  EXPECT_FALSE(db->InTransaction());
  auto other = database.Open();
  EXPECT_EQ(Show(Value(*other, "SELECT count(*) FROM t WHERE a = 'x;y' OR a = 'z'")), "2");
}

TEST(ScriptTest, StopsAtTheFirstFailureAndRollsTheScriptBack) {
  testing::TestDatabase database;
  auto db = database.Open();
  ASSERT_TRUE(db->ExecuteScript("CREATE TABLE t (a NUMBER NOT NULL);").ok());
  Error error = db->ExecuteScript("INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (NULL);\nINSERT INTO t VALUES (3);");
  EXPECT_EQ(error.code, 1400);
  EXPECT_NE(error.text.find("statement 2 of the script: INSERT INTO t VALUES (NULL)"), std::string::npos) << error.text;
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Show(Value(*db, "SELECT count(*) FROM t")), "0");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScriptTest, TheHospitalSchemaAndDemoDataLoad) {
  testing::TestDatabase database;
  auto db = database.Open();
  for (const char* file : {"/db/schema.sql", "/db/security.sql", "/db/demo.sql"}) {
    std::string script = ReadFile(std::string(KESTROVA_SOURCE_DIR) + file);
    ASSERT_FALSE(script.empty()) << file;
    Error error = db->ExecuteScript(script);
    ASSERT_TRUE(error.ok()) << file << ": " << error.text;
  }
  EXPECT_GT(Value(*db, "SELECT count(*) FROM ksdmb").AsInt(), 0);
}

}  // namespace
}  // namespace sqldb

// The database file the program makes is a plain SQLite database: the
// sqlite3 tool checks it, backs it up and adds an account to it as
// kelvaro/README.md shows, with nothing of the program's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/running_program.h"

namespace {

using kestrova_app_test::Outcome;
using kestrova_app_test::ReadFile;
using kestrova_app_test::RunCommand;
using kestrova_app_test::RunningProgram;
using ::testing::HasSubstr;

constexpr char kSqlite3[] = "/usr/bin/sqlite3";  // Debian's sqlite3 (scripts/setup.sh)

// The demo account's INSERT of kelvaro/README.md, as it stands there.
std::string ReadmeAccountInsert() {
  const std::string readme = ReadFile(std::filesystem::path(KESTROVA_SOURCE_DIR) / "kelvaro" / "README.md");
  const size_t start = readme.find("INSERT INTO logon_account (user_name, password_verifier) VALUES ('kelvaro',");
  if (start == std::string::npos) return "";
  const size_t end = readme.find(");", start);
  return end == std::string::npos ? "" : readme.substr(start, end + 2 - start);
}

TEST(DatabaseFileToolsTest, TheSqliteToolChecksBacksUpAndWritesTheProgramsDatabase) {
  RunningProgram program;
  if (program.on_server()) GTEST_SKIP() << "about the database file";
  ASSERT_EQ(program.Run({"--user", "10007", "--password", "demo10007"}, "quit\n").exit_status, 0);
  const std::string file = program.database();
  const std::filesystem::path output = program.folder() / "sqlite3.txt";

  Outcome checked = RunCommand({kSqlite3, file, "PRAGMA integrity_check"}, output);
  EXPECT_EQ(checked.exit_status, 0) << checked.output;
  EXPECT_EQ(checked.output, "ok\n");

  const std::string copy = (program.folder() / "backup.db").string();
  Outcome backed_up = RunCommand({kSqlite3, file, ".backup " + copy}, output);
  EXPECT_EQ(backed_up.exit_status, 0) << backed_up.output;
  checked = RunCommand({kSqlite3, copy, "PRAGMA integrity_check"}, output);
  EXPECT_EQ(checked.output, "ok\n");
  Outcome reports = RunCommand({kSqlite3, copy, "SELECT count(*) > 0 FROM hl_hlqxsb"}, output);
  EXPECT_EQ(reports.output, "1\n");

  // The README's account, in place of the one the program made.
  const std::string insert = ReadmeAccountInsert();
  ASSERT_FALSE(insert.empty()) << "kelvaro/README.md shows no account's INSERT";
  Outcome added = RunCommand({kSqlite3, file, "DELETE FROM logon_account WHERE user_name = 'kelvaro'; " + insert}, output);
  EXPECT_EQ(added.exit_status, 0) << added.output;
  Outcome accounts = RunCommand({kSqlite3, file, "SELECT user_name, substr(password_verifier, 1, 3) FROM logon_account"},
                                output);
  EXPECT_EQ(accounts.output, "kelvaro|$6$\n");
}

}  // namespace

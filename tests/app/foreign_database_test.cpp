// The program takes a file for the hospital's database only when it is one,
// or when it is missing (then it makes it): any other file it is given is
// refused with a message that names the file and what it holds, and is left
// byte for byte as it was. Whether a database holds the hospital's tables
// is asked of its catalogue, never of the tables themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/support/sqlite_file.h"

namespace {

using kestrova_app_test::Outcome;
using kestrova_app_test::ReadFile;
using kestrova_app_test::RunningProgram;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Writes `bytes` as the whole file at `path`.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that read as nothing: the same every run.
std::string RandomBytes() {
  std::mt19937 generator(20260101);
  std::string bytes(5000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

struct ForeignFile {
  const char* name;
  void (*make)(const fs::path& path);
  const char* what;  // what the program says the file is
};

const ForeignFile kForeignFiles[] = {
    {"an empty file", [](const fs::path& path) { WriteBytes(path, ""); }, "一个空文件"},
    {"a text file", [](const fs::path& path) { WriteBytes(path, "病区交接班记录\n第一行\n"); }, "一个文本文件"},
    {"random bytes", [](const fs::path& path) { WriteBytes(path, RandomBytes()); },
     "一个不是数据库的文件，其内容无法识别"},
    {"another application's database",
     [](const fs::path& path) { testsupport::RawConnection(path.string()).Run("CREATE TABLE ward (code TEXT)"); },
     "另一个应用的 SQLite 数据库，其中没有医院的表（hl_hlqxsb）"},
    {"another application's database with a write-ahead log",
     [](const fs::path& path) {
       testsupport::RawConnection(path.string()).Run("PRAGMA journal_mode = WAL; CREATE TABLE ward (code TEXT)");
     },
     "另一个应用的 SQLite 数据库，其中没有医院的表（hl_hlqxsb）"},
    {"an empty database",
     [](const fs::path& path) { testsupport::RawConnection(path.string()).Run("PRAGMA user_version = 7"); },
     "另一个应用的 SQLite 数据库，其中没有医院的表（hl_hlqxsb）"},
    {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "一个文件夹"},
};

TEST(ForeignDatabaseTest, AFileThatIsNoHospitalDatabaseIsRefusedAndLeftAsItWas) {
  for (const ForeignFile& file : kForeignFiles) {
    RunningProgram program;
    const fs::path folder = program.folder() / "given";
    fs::create_directory(folder);
    const fs::path path = folder / "hospital.db";
    file.make(path);
    const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";
    const std::set<std::string> files = testsupport::FileNames(folder);

    const Outcome outcome = program.RunApart({"--user", "10007", "--password", "demo10007"}, "quit\n",
                                             {"KESTROVA_DATABASE=" + path.string()});
    EXPECT_EQ(outcome.exit_status, 1) << file.name << "\n" << outcome.output << outcome.errors;
    EXPECT_THAT(outcome.errors, HasSubstr("kestrova: 无法建立数据库 " + path.string() +
                                          "：这个文件不是医院的数据库，而是" + file.what + "；程序没有改动它"))
        << file.name;
    EXPECT_THAT(outcome.errors, Not(HasSubstr("000040"))) << file.name;
    EXPECT_THAT(outcome.output, Not(HasSubstr("密码"))) << file.name << ": no log-on was tried";
    if (fs::is_regular_file(path)) { EXPECT_EQ(ReadFile(path), before) << file.name; }
    // Nothing beside it either: no settings, no prints, no journal.
    EXPECT_EQ(testsupport::FileNames(folder), files) << file.name;
  }
}

TEST(ForeignDatabaseTest, TheHospitalsTablesAreFoundInTheCatalogueWithoutReadingThem) {
  RunningProgram program;
  // The first run makes the database.
  ASSERT_EQ(program.Run({"--user", "10007", "--password", "demo10007"}, "quit\n").exit_status, 0);
  // Another session holds the reports' table so that no statement may even
  // read it: a start that read the table to see whether the schema is there
  // would wait for it and fail.
  sqldb::Error error;
  std::unique_ptr<sqldb::Database> holder = sqldb::Database::Open(program.database(), false, &error);
  ASSERT_NE(holder, nullptr) << error.text;
  if (program.on_server()) {
    error = holder->Execute("UPDATE hl_hlqxsb SET jlxh = jlxh WHERE 1 = 0");  // begins the transaction
    ASSERT_TRUE(error.ok()) << error.text;
    error = holder->Execute("LOCK TABLE hl_hlqxsb IN ACCESS EXCLUSIVE MODE");
    ASSERT_TRUE(error.ok()) << error.text;
  }
  // A wrong password: the run ends at the log-on, before the main window
  // lists any report.
  const Outcome outcome = program.RunApart({"--user", "10007", "--password", "wrong"}, "");
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output << outcome.errors;
  EXPECT_THAT(outcome.errors, Not(HasSubstr("无法建立数据库"))) << outcome.errors;
  EXPECT_THAT(outcome.output + outcome.errors, HasSubstr("工号或密码错误")) << outcome.output << outcome.errors;
  EXPECT_TRUE(holder->Rollback().ok());
}

}  // namespace

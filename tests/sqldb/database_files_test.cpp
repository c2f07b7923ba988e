// The files of a database: the permissions of those Open creates, and a file
// that OpenExisting opens is left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sqldb/database.h"
#include "tests/sqldb/temp_database.h"
#include "tests/support/file_permissions.h"
#include "tests/support/sqlite_file.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;
using testsupport::FileNames;
using testsupport::Permissions;
using testsupport::RawConnection;
using testsupport::SchemaAndJournalMode;

TEST(DatabaseFilesTest, ACreatedDatabaseAndTheFilesBesideItAreTheOwnersAlone) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const testsupport::CreationMask usual(testsupport::kUsualMask);
  const std::string path = folder.File("hospital.db");
  std::unique_ptr<Database> db = testing::OpenOrFail(path);
  ASSERT_TRUE(db);
  MustExecute(*db, "CREATE TABLE ksdmb (ksdm VARCHAR2(10))");
  MustExecute(*db, "INSERT INTO ksdmb (ksdm) VALUES ('0101')");
  // The write-ahead log and its shared memory exist while a session works.
  for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
    EXPECT_EQ(Permissions(file), 0600) << file;
  }
  MustExecute(*db, "COMMIT");
  db.reset();

  // A rollback journal, should another program switch the file to one,
  // takes the same permissions.
  RawConnection raw(path);
  raw.Run("PRAGMA journal_mode = DELETE");
  raw.Run("BEGIN IMMEDIATE; CREATE TABLE notes (note TEXT); INSERT INTO notes VALUES ('a')");
  EXPECT_EQ(Permissions(path + "-journal"), 0600);
  raw.Run("COMMIT");
}

TEST(DatabaseFilesTest, AnExistingFileKeepsItsPermissions) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("shared.db");
  std::ofstream(path).close();
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  ASSERT_TRUE(testing::OpenOrFail(path));
  EXPECT_EQ(Permissions(path), 0640);
}

TEST(DatabaseFilesTest, OpenExistingLeavesTheFileAsItWas) {
  SKIP_ON_SERVER();
  for (const testsupport::ForeignFile& file : testsupport::kForeignFiles) {
    testing::TempFolder folder;
    const std::string path = folder.File("other.db");
    file.make(path);
    const std::string before = SchemaAndJournalMode(path);
    const std::set<std::string> files = FileNames(folder.path());
    {
      Error error;
      std::unique_ptr<Database> db = Database::OpenExisting(path, &error);
      ASSERT_TRUE(db) << file.name << ": " << error.text;
      EXPECT_EQ(Show(Value(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'dual'")), "0") << file.name;
      // Nothing was added for the dialect's own statements.
      EXPECT_EQ(testing::Failure(*db, "SELECT sysdate FROM dual").code, code::kNoSuchTable) << file.name;
    }
    EXPECT_EQ(SchemaAndJournalMode(path), before) << file.name;
    EXPECT_EQ(FileNames(folder.path()), files) << file.name;
  }
}

TEST(DatabaseFilesTest, OpenExistingWorksWithTheTablesItFinds) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("other.db");
  RawConnection(path).Run("CREATE TABLE ward (code TEXT, name TEXT)");
  const std::string journal_mode = RawConnection(path).Text("PRAGMA journal_mode");
  {
    Error error;
    std::unique_ptr<Database> db = Database::OpenExisting(path, &error);
    ASSERT_TRUE(db) << error.text;
    MustExecute(*db, "INSERT INTO ward (code, name) VALUES ('0101', '心内科病区')");
    MustExecute(*db, "ROLLBACK");
    MustExecute(*db, "INSERT INTO ward (code, name) VALUES ('0301', '重症监护病区')");
    MustExecute(*db, "COMMIT");
  }
  RawConnection raw(path);
  EXPECT_EQ(raw.Text("SELECT code, name FROM ward"), "0301|重症监护病区\n");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), journal_mode);
}

TEST(DatabaseFilesTest, OpenExistingRefusesWhatIsNoDatabaseAndCreatesNothing) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  folder.Write("notes.txt", "这不是数据库，只是一段足够长的文字，长到足以让人以为它有一个文件头。");
  for (const std::string name : {"missing.db", "notes.txt"}) {
    const std::set<std::string> files = FileNames(folder.path());
    Error error;
    EXPECT_FALSE(Database::OpenExisting(folder.File(name), &error)) << name;
    EXPECT_EQ(error.code, 1034) << name << ": " << error.text;
    EXPECT_EQ(FileNames(folder.path()), files) << name;
  }
}

// A file that cannot take the write reads as the Oracle error of the same
// fault: a database open for reading only, or one with no room left.
TEST(DatabaseFilesTest, AWriteThatTheFileCannotTakeReadsAsTheFittingOracleError) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("hospital.db");
  {
    std::unique_ptr<Database> db = testing::OpenOrFail(path);
    ASSERT_TRUE(db);
    MustExecute(*db, "CREATE TABLE notes (note VARCHAR2(4000))");
    MustExecute(*db, "COMMIT");
  }
  const struct {
    const char* limit;  // what another program did to the file's session
    int code;
    const char* text;
  } cases[] = {
      {"PRAGMA query_only = 1", 16000, "ORA-16000: database open for read-only access"},
      {"PRAGMA max_page_count = 1", 1653, "ORA-01653: unable to extend table"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Database> db = testing::OpenOrFail(path);
    ASSERT_TRUE(db);
    MustExecute(*db, c.limit);
    // The file is at its page limit: a few rows fill its last page.
    Error error;
    for (int row = 0; row < 10 && error.ok(); ++row) {
      error = db->Execute("INSERT INTO notes (note) VALUES ('" + std::string(3000, 'x') + "')");
    }
    EXPECT_EQ(error.code, c.code) << c.limit << ": " << error.text;
    EXPECT_EQ(error.text.rfind(c.text, 0), 0u) << error.text;
  }
}

}  // namespace
}  // namespace sqldb

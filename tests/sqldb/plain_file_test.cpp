// A database file is a plain SQLite database: SQLite's own tools check,
// copy and write it without the program's functions, while every session of
// the program keeps the width rule of its text columns (ORA-12899, bytes of
// GBK). A file made before, whose constraints called the program's
// function, is opened, loses those constraints and keeps its rows and rule.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "sqldb/database.h"
#include "sqldb/sqlite/width_guard.h"
#include "tests/sqldb/temp_database.h"
#include "tests/support/sqlite_file.h"

namespace sqldb {
namespace {

using testing::MustExecute;
using testing::Show;
using testing::Value;
using testsupport::RawConnection;

// A copy of the database at `from` in `to`, made with SQLite's backup, as
// "sqlite3 FILE .backup COPY" makes it; SQLite's status.
int Backup(const std::string& from, const std::string& to) {
  sqlite3* source = nullptr;
  sqlite3* copy = nullptr;
  int rc = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(to.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    rc = backup == nullptr ? sqlite3_errcode(copy) : sqlite3_backup_step(backup, -1);
    if (backup != nullptr) sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_close_v2(copy);
  sqlite3_close_v2(source);
  return rc;
}

// Runs `sql` on the file at `path` with a function sqldb_fits that lets
// every value pass, as the program's tables called it.
void MakeWithStandIn(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  const auto passes = [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); };
  EXPECT_EQ(sqlite3_create_function_v2(db, "sqldb_fits", 3, SQLITE_UTF8, nullptr, passes, nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close_v2(db);
}

// The width rule as a session keeps it on the table ward (code
// VARCHAR2(4), name CHAR(6)): a value of more GBK bytes than the width is
// refused, one that fits is stored.
void ExpectTheWidthRule(Database& db, const std::string& file) {
  const struct {
    const char* statement;
    int code;
    const char* text;
  } cases[] = {
      {"INSERT INTO ward (code, name) VALUES ('护理a', '病区')", 12899,
       "ORA-12899: value too large for column \"WARD\".\"CODE\" (actual: 5, maximum: 4)"},
      {"INSERT INTO ward (code, name) VALUES ('0101', '心内科病区')", 12899,
       "ORA-12899: value too large for column \"WARD\".\"NAME\" (actual: 10, maximum: 6)"},
      {"UPDATE ward SET name = '重症监护病区' WHERE code = '0301'", 12899,
       "ORA-12899: value too large for column \"WARD\".\"NAME\" (actual: 12, maximum: 6)"},
      {"INSERT INTO ward (code, name) VALUES ('护理', '心内科')", 0, ""},
      {"UPDATE ward SET note = 'a text of any length, as its column declares none' WHERE code = '0301'", 0, ""},
  };
  for (const auto& c : cases) {
    const Error error = db.Execute(c.statement);
    EXPECT_EQ(error.code, c.code) << file << ": " << c.statement << "\n" << error.text;
    EXPECT_EQ(error.text, c.text) << file << ": " << c.statement;
  }
  MustExecute(db, "COMMIT");
  EXPECT_EQ(Show(Value(db, "SELECT count(*) FROM ward")), "2") << file;
}

// What SQLite alone, without any function of the program, does with the
// file: it checks it, copies it whole and writes to it.
void ExpectAPlainFile(const std::string& path, const std::string& copy) {
  RawConnection raw(path);
  EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(Backup(path, copy), SQLITE_OK);
  EXPECT_EQ(RawConnection(copy).Text("PRAGMA integrity_check"), "ok\n");
  raw.Run("INSERT INTO ward (code, name) VALUES ('0501', '骨科')");
  EXPECT_EQ(raw.Text("SELECT count(*) FROM ward"), "3\n");
}

TEST(PlainFileTest, ANewFileNeedsNoFunctionOfTheProgramAndKeepsItsWidths) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("hospital.db");
  {
    std::unique_ptr<Database> db = testing::OpenOrFail(path);
    ASSERT_TRUE(db);
    MustExecute(*db, "CREATE TABLE ward (code VARCHAR2(4 BYTE) NOT NULL, name CHAR(6), note VARCHAR2(4000), "
                     "beds NUMBER(4))");
    MustExecute(*db, "INSERT INTO ward (code, name) VALUES ('0301', 'ICU')");
    ExpectTheWidthRule(*db, path);
  }
  EXPECT_EQ(RawConnection(path).Text("SELECT sql FROM sqlite_master WHERE name = 'ward'"),
            "CREATE TABLE ward (code VARCHAR2(4) NOT NULL, name CHAR(6), note VARCHAR2(4000), beds NUMBER(4))\n");
  ExpectAPlainFile(path, folder.File("copy.db"));
}

TEST(PlainFileTest, AFileMadeBeforeLosesTheChecksThatCalledTheProgramAndKeepsItsRowsAndWidths) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("hospital.db");
  // The tables as the program made them before: each width a CHECK that
  // calls sqldb_fits, which SQLite alone cannot run (a stand-in that lets
  // every value pass makes them here).
  MakeWithStandIn(path,
                  "PRAGMA journal_mode = WAL; CREATE TABLE dual (dummy TEXT); INSERT INTO dual VALUES ('X'); "
                  "CREATE TABLE ward (code VARCHAR2(4) CHECK(sqldb_fits(code,4,'WARD.CODE')) NOT NULL, "
                  "name CHAR(6) CHECK (sqldb_fits (name, 6, 'WARD.NAME')), note VARCHAR2(4000) "
                  "CHECK(sqldb_fits(note,4000,'WARD.NOTE')) DEFAULT 'CHECK (sqldb_fits(x))', beds NUMBER(4)); "
                  "CREATE INDEX ward_code ON ward (code); INSERT INTO ward (code, name) VALUES ('0301', 'ICU')");
  {
    std::unique_ptr<Database> db = testing::OpenOrFail(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(Show(Value(*db, "SELECT name FROM ward WHERE code = '0301'")), "'ICU'");
    MustExecute(*db, "INSERT INTO ward (code) VALUES ('0401')");
    EXPECT_EQ(Show(Value(*db, "SELECT note FROM ward WHERE code = '0401'")), "'CHECK (sqldb_fits(x))'");
    MustExecute(*db, "DELETE FROM ward WHERE code = '0401'");
    ExpectTheWidthRule(*db, path);
  }
  RawConnection raw(path);
  EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'ward'"),
            "CREATE TABLE ward (code VARCHAR2(4) NOT NULL, name CHAR(6), note VARCHAR2(4000) "
            "DEFAULT 'CHECK (sqldb_fits(x))', beds NUMBER(4))\n");
  EXPECT_EQ(raw.Text("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ward'"), "ward_code\n");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal\n");
  ExpectAPlainFile(path, folder.File("copy.db"));
}

TEST(PlainFileTest, SessionsOpenedBeforeATableIsMadeKeepItsWidthsToo) {
  SKIP_ON_SERVER();
  testing::TempFolder folder;
  const std::string path = folder.File("hospital.db");
  std::unique_ptr<Database> first = testing::OpenOrFail(path);
  std::unique_ptr<Database> second = testing::OpenOrFail(path);
  ASSERT_TRUE(first && second);
  MustExecute(*second, "CREATE TABLE other (a VARCHAR2(2))");
  MustExecute(*second, "INSERT INTO other (a) VALUES ('ab')");
  MustExecute(*second, "COMMIT");
  // The first session wrote before the table ward was there.
  MustExecute(*first, "INSERT INTO other (a) VALUES ('cd')");
  MustExecute(*first, "COMMIT");
  MustExecute(*second, "CREATE TABLE ward (code VARCHAR2(4) NOT NULL, name CHAR(6), note VARCHAR2(4000))");
  MustExecute(*second, "INSERT INTO ward (code, name) VALUES ('0301', 'ICU')");
  MustExecute(*second, "COMMIT");
  ExpectTheWidthRule(*first, path);
  // A transaction rolled back takes nothing of the rule with it.
  MustExecute(*second, "INSERT INTO other (a) VALUES ('ef')");
  MustExecute(*second, "ROLLBACK");
  EXPECT_EQ(second->Execute("INSERT INTO other (a) VALUES ('abc')").code, 12899);
  MustExecute(*second, "ROLLBACK");
}

TEST(PlainFileTest, OnlyTheChecksThatCallTheProgramAreTakenOut) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"CREATE TABLE t (k VARCHAR2(3) CHECK(sqldb_fits(k,3,'T.K')))", "CREATE TABLE t (k VARCHAR2(3))"},
      {"CREATE TABLE t (k VARCHAR2(3)\n  check ( SQLDB_FITS ( k, 3, 'T.K' ) ) NOT NULL, n NUMBER)",
       "CREATE TABLE t (k VARCHAR2(3) NOT NULL, n NUMBER)"},
      {"CREATE TABLE \"a b\" (\"k)\" CHAR(2) CHECK (sqldb_fits(\"k)\", 2, 'A B.K)')), n NUMBER CHECK (n > 0))",
       "CREATE TABLE \"a b\" (\"k)\" CHAR(2), n NUMBER CHECK (n > 0))"},
      {"CREATE TABLE t (k VARCHAR2(3) DEFAULT 'CHECK (sqldb_fits(k))', c CHECK (sqldb_fits_other(c)))",
       "CREATE TABLE t (k VARCHAR2(3) DEFAULT 'CHECK (sqldb_fits(k))', c CHECK (sqldb_fits_other(c)))"},
      {"CREATE TABLE t (k VARCHAR2(3), CHECK (length(k) > 0))", "CREATE TABLE t (k VARCHAR2(3), CHECK (length(k) > 0))"},
  };
  for (const auto& c : cases) EXPECT_EQ(sqlite::WithoutFunctionChecks(c.before), c.after) << c.before;
}

}  // namespace
}  // namespace sqldb

// The program end to end: the built kestrova on a database it makes on its
// first run, driven by actions files as a person's session.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/app/running_program.h"
#include "tests/support/file_permissions.h"

namespace kestrova_app_test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr char kRefused[] = "【登录】工号或密码错误，请重新输入！";
constexpr char kMainWindow[] = "══ vomrak ══";
// The demo year, in which the demo records lie.
constexpr char kDemoYear[] = "period 2026-01-01 2026-12-31\n";

// How often `part` occurs in `text`.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

TEST(ProgramLogOnTest, AWrongPasswordIsRefusedAndTheNextTryLogsOn) {
  RunningProgram program;
  const Outcome outcome = program.Run({}, "10007\nnot-the-password\n10007\ndemo10007\n");
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_EQ(Count(outcome.output, kRefused), 1u) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr(kMainWindow));
  // Neither password is ever shown.
  EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("not-the-password")), Not(HasSubstr("demo10007"))));
}

TEST(ProgramLogOnTest, ThreeWrongTriesEndTheProgram) {
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10007"}, "demo10001\ndemo10058\n10007\n");
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output;
  EXPECT_EQ(Count(outcome.output, kRefused), 2u) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("【登录】工号或密码错误已达三次，系统退出！"));
  EXPECT_THAT(outcome.output, Not(HasSubstr(kMainWindow)));
}

TEST(ProgramLogOnTest, TheLibraryAccountOfANewDatabaseIsKeptOnlyInItsPrivateSettings) {
  RunningProgram program;
  ASSERT_EQ(program.Run({"--user", "10001", "--password", "demo10001"}, "").exit_status, 0);

  struct stat info {};
  ASSERT_EQ(stat(program.logon_settings().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string settings = ReadFile(program.logon_settings());
  const size_t at = settings.find("\npassword = ");
  ASSERT_NE(at, std::string::npos) << settings;
  const size_t from = at + 12;
  const std::string password = settings.substr(from, settings.find('\n', from) - from);
  ASSERT_GE(password.size(), 16u);

  // The file keeps the account's verifier in its account table, the server
  // the role's verifier of its own.
  sqldb::Error error;
  auto db = sqldb::Database::Open(program.database(), false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  auto statement = db->Prepare(program.on_server()
                                   ? "SELECT rolpassword FROM pg_authid WHERE rolname = '" + program.logon_user() + "'"
                                   : std::string("SELECT password_verifier FROM logon_account WHERE user_name = 'kelvaro'"),
                               &error);
  ASSERT_NE(statement, nullptr) << error.text;
  ASSERT_TRUE(statement->Step(&error)) << error.text;
  const std::string verifier = statement->Column(0).AsText();
  EXPECT_THAT(verifier, StartsWith(program.on_server() ? "SCRAM-SHA-256$" : "$"));
  EXPECT_THAT(verifier, Not(HasSubstr(password)));
  statement.reset();
  db.reset();

  // The second run logs on with the account made by the first.
  const Outcome again = program.Run({"--user", "10058", "--password", "demo10058"}, "");
  EXPECT_EQ(again.exit_status, 0) << again.output;
  EXPECT_THAT(again.output, HasSubstr(kMainWindow));
}

TEST(ProgramLogOnTest, AStaffMemberWhoIsNoUserOfTheSystemIsRefused) {
  RunningProgram program;
  ASSERT_EQ(program.Run({"--user", "10001", "--password", "demo10001"}, "").exit_status, 0);
  {
    sqldb::Error error;
    auto db = sqldb::Database::Open(program.database(), false, &error);
    ASSERT_NE(db, nullptr) << error.text;
    // 10015 is a nurse with a log-on password ("demo10015") but no user.
    ASSERT_TRUE(db->Execute("INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES "
                            "('10015', 'f784da44e8d28b61e47d1b05d6f6a95a')")
                    .ok());
    ASSERT_TRUE(db->Commit().ok());
  }
  const Outcome outcome = program.Run({"--user", "10015", "--password", "demo10015"}, "x\ny\n");
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output;
  EXPECT_EQ(Count(outcome.output, kRefused), 2u) << outcome.output;
  EXPECT_THAT(outcome.output, Not(HasSubstr(kMainWindow)));
}

TEST(ProgramLogOnTest, WhenTheLibraryCannotCheckTheLogOnEndsAtOnceWithItsMessage) {
  RunningProgram program;
  ASSERT_EQ(program.Run({"--user", "10001", "--password", "demo10001"}, "").exit_status, 0);
  // Settings of the person's own whose account password is not the one of
  // the database: the library cannot log on to check anything.
  std::string settings = ReadFile(program.logon_settings());
  const size_t at = settings.find("\npassword = ") + 12;
  settings.replace(at, settings.find('\n', at) - at, "not-the-account-password");
  const std::filesystem::path own = program.folder() / "own.settings";
  std::ofstream(own, std::ios::binary) << settings;

  if (!program.logon_passwords_checked()) GTEST_SKIP() << "the test server lets every role on without a password";
  const Outcome outcome = program.Run({"--user", "10007"}, "demo10007\nmore\nlines\n",
                                      {"KELVARO_SETTINGS=" + own.string()});
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("【登录】登录检查不能进行：应用程序错误【错误代码：000040】！"));
  EXPECT_EQ(Count(outcome.output, "密码："), 1u) << outcome.output;
}

// The warning about settings that others may read, for the settings file
// at `path`.
std::string ExposureWarning(const std::filesystem::path& path) {
  return "kestrova: 警告：登录库的设置文件 " + path.string() + " 可被其他用户读取";
}

TEST(ProgramFilesTest, ANewDatabaseAndTheFilesBesideItAreTheOwnersAlone) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "the permissions of the database file and its journal";
  RunningProgram program;
  {
    const testsupport::CreationMask usual(testsupport::kUsualMask);
    const Outcome outcome = program.Run({"--user", "10001", "--password", "demo10001"}, "");
    ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, Not(HasSubstr("警告")));
  }
  EXPECT_EQ(testsupport::Permissions(program.database()), 0600);
  EXPECT_EQ(testsupport::Permissions(program.logon_settings().string()), 0600);
  // The write-ahead log and its shared memory, there while a session works
  // in the database.
  sqldb::Error error;
  auto db = sqldb::Database::Open(program.database(), false, &error);
  ASSERT_NE(db, nullptr) << error.text;
  ASSERT_TRUE(db->Execute("UPDATE gyzd_rsgl_zgda_dlkl SET dlkl = dlkl WHERE zggh = '10001'").ok());
  for (const char* suffix : {"-wal", "-shm"}) {
    EXPECT_EQ(testsupport::Permissions(program.database() + suffix), 0600) << suffix;
  }
  ASSERT_TRUE(db->Rollback().ok());
}

// The log-on settings belong to one database: a new database's first run
// never replaces a settings file made for another, nor one that names none,
// and makes nothing then; a file left from an earlier making of the same
// database is made anew.
TEST(ProgramFilesTest, ANewDatabaseNeverReplacesTheSettingsOfAnother) {
  // The other kind of database than the one the tests run on.
  const std::string other = testsupport::TestsOnServer() ? std::string("/elsewhere/hospital.db")
                                                         : std::string("postgresql://kelvaro@dbhost/hospital");
  const struct {
    const char* name;
    std::string directory;  // the settings' service directory line; "" for none
    bool made;
    std::string told;  // what standard error says
  } cases[] = {
      {"another database", "directory.security = " + other, false, "是为数据库 " + other + " 建立的"},
      {"no database named", "", false, "没有指明它属于哪个数据库"},
      {"the same database, made before", "", true, ""},
  };
  for (const auto& c : cases) {
    RunningProgram program;
    std::string directory = c.directory;
    if (c.made) {
      // The file names the database as the program writes it, or a file
      // by its name beside the settings.
      directory = "directory.security = " + (program.on_server() ? program.database() : std::string("hospital.db"));
    }
    const std::string settings = "user = kelvaro\npassword = kept-password-7\nservice = security\n"
                                 "outer_key = k1\nmiddle_key = k2\n" + directory + "\n";
    std::filesystem::create_directories(program.data_folder());
    std::ofstream(program.logon_settings(), std::ios::binary) << settings;
    const Outcome outcome = program.RunApart({"--user", "10007", "--password", "demo10007"}, "");
    EXPECT_EQ(outcome.exit_status, c.made ? 0 : 1) << c.name << "\n" << outcome.errors;
    EXPECT_EQ(program.DatabaseMade(), c.made) << c.name;
    if (c.made) {
      EXPECT_NE(ReadFile(program.logon_settings()), settings) << c.name;
      continue;
    }
    EXPECT_EQ(ReadFile(program.logon_settings()), settings) << c.name;
    EXPECT_THAT(outcome.errors, HasSubstr("登录库的设置文件 " + program.logon_settings().string() + " 已存在")) << c.name;
    EXPECT_THAT(outcome.errors, HasSubstr(c.told)) << c.name;
    EXPECT_THAT(outcome.errors, Not(HasSubstr("kept-password-7"))) << c.name;
  }
}

TEST(ProgramFilesTest, SettingsThatOthersMayReadAreWarnedOfAtStart) {
  const struct {
    std::filesystem::perms permissions;
    bool warned;
  } cases[] = {
      {std::filesystem::perms(0600), false},
      {std::filesystem::perms(0400), false},
      {std::filesystem::perms(0640), true},
      {std::filesystem::perms(0604), true},
      {std::filesystem::perms(0644), true},
  };
  RunningProgram program;
  ASSERT_EQ(program.Run({"--user", "10001", "--password", "demo10001"}, "").exit_status, 0);
  for (const auto& c : cases) {
    std::filesystem::permissions(program.logon_settings(), c.permissions);
    const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"}, "");
    EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find(ExposureWarning(program.logon_settings())) != std::string::npos, c.warned)
        << static_cast<int>(c.permissions) << "\n" << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr(kMainWindow));
  }
  // Settings of the person's own are warned of by their own name.
  const std::filesystem::path own = program.folder() / "own.settings";
  std::filesystem::copy_file(program.logon_settings(), own);
  std::filesystem::permissions(own, std::filesystem::perms(0644));
  const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"}, "",
                                      {"KELVARO_SETTINGS=" + own.string()});
  EXPECT_THAT(outcome.output, HasSubstr(ExposureWarning(own)));
}

class ProgramSessionTest : public ::testing::Test {
 protected:
  // Logs on as the head nurse of cardiology (level 2) and runs `actions`.
  Outcome RunAsHeadNurse(const std::string& actions) {
    return program_.Run({"--user", "10007", "--password", "demo10007"}, actions);
  }

  RunningProgram program_;
};

TEST_F(ProgramSessionTest, AHeadNurseSeesTheReportTypesAndTheDefectList) {
  const Outcome outcome = RunAsHeadNurse(std::string(kDemoYear) + "bar 1\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string shown = After(outcome.output, "bar 1");
  EXPECT_THAT(shown, HasSubstr("导航栏：\n"
                               "  1. 护理缺陷上报  ◀ 当前\n"
                               "  2. 护理近似错误上报\n"
                               "  3. 意外拔管上报\n"
                               "  4. 跌倒/坠床上报\n"
                               "  5. 护理事件上报\n"
                               "  6. 护理投诉纠纷上报\n"
                               "  7. 护理压疮上报\n"
                               "  8. 护理质量评价\n"
                               "按钮："));
  EXPECT_THAT(shown, HasSubstr("dw_1：列表 d_hlqxsbcx\n"));
  EXPECT_THAT(shown, HasSubstr("| 1001 | 心内科病区 | 2026-03-08 02:30 |"));
  EXPECT_THAT(shown, HasSubstr("（共 1 行）"));
}

TEST_F(ProgramSessionTest, OpeningAListRowShowsTheRecordsLockedFormWithItsSummaryTexts) {
  const Outcome outcome = RunAsHeadNurse(std::string(kDemoYear) + "bar 1\nopen 1\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string shown = After(outcome.output, "open 1");
  EXPECT_THAT(shown, HasSubstr("期间：2026-01-01 至 2026-12-31（不可修改）"));
  EXPECT_THAT(shown, HasSubstr("dw_1：表单 d_hlqxsb\n"));
  EXPECT_THAT(shown, HasSubstr("  NO［只读］：1001\n"));
  // The report is signed: a head nurse may change nothing of it.
  EXPECT_THAT(shown, HasSubstr("  科室名称［只读］：心内科病区\n"));
  EXPECT_THAT(shown, HasSubstr("  护士长签名［只读］：陈丽华\n"));
  // The sub-record lists appear as their summary texts.
  EXPECT_THAT(shown, HasSubstr("  发 生 者［只读］［文字 rgb(255,0,0)］：（心内科病区_工号：10015_李婷"));
  EXPECT_THAT(shown, HasSubstr("  原因分析［只读］［文字 rgb(255,0,0)］：1. （首要原因_护士_"));
}

TEST_F(ProgramSessionTest, TheNursingDepartmentTypesTheHandlingOpinionOfASignedReport) {
  const Outcome outcome =
      program_.Run({"--user", "10001", "--password", "demo10001"},
                   std::string(kDemoYear) + "bar 1\nopen 1\nset clyj 全科再次培训\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string shown = After(outcome.output, "set clyj 全科再次培训");
  // Typed into, the opinion carries the mark of a changed value.
  EXPECT_THAT(shown, HasSubstr("  处理意见［文字 rgb(255,0,0)］：全科再次培训\n"));
  EXPECT_THAT(shown, HasSubstr("  护士长签名［只读］：陈丽华\n"));
}

// Pieces of texts that someone stored, and how the terminal shows them.
struct StoredPiece {
  std::string stored;
  std::string shown;
  // The server keeps only UTF-8 and refuses a text that is none, so a piece
  // of invalid bytes can be stored only in the file.
  bool utf8 = true;
};

const StoredPiece kStoredPieces[] = {
    {"清屏\x1b[2J\a响铃", "清屏\\x1b[2J\\x07响铃"},
    {"\xc2\x9b" "31m红字", "\\u009b31m红字"},
    {"制表\t删除\x7f回车\r覆盖", "制表\\t删除\\x7f回车\\r覆盖"},
    {"无效\xff字节\x01", "无效\\xff字节\\x01", false},
};

// The pieces joined by `separator`, as stored or as shown.
std::string Joined(const std::string& separator, bool shown) {
  std::string text;
  for (const StoredPiece& piece : kStoredPieces) {
    if (!piece.utf8 && testsupport::TestsOnServer()) continue;
    text += (text.empty() ? "" : separator) + (shown ? piece.shown : piece.stored);
  }
  return text;
}

// The first control byte of the output other than a line break, or "".
std::string ControlByte(const std::string& output) {
  for (size_t i = 0; i < output.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(output[i]);
    const bool c1 = byte == 0xC2 && i + 1 < output.size() &&
                    static_cast<unsigned char>(output[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(output[i + 1]) <= 0x9F;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
      return "byte " + std::to_string(byte) + " at " + std::to_string(i);
    }
  }
  return "";
}

TEST_F(ProgramSessionTest, StoredControlCharactersAreShownEscapedAndNeverSentToTheTerminal) {
  ASSERT_EQ(RunAsHeadNurse("").exit_status, 0);
  {
    sqldb::Error error;
    auto db = sqldb::Database::Open(program_.database(), false, &error);
    ASSERT_NE(db, nullptr) << error.text;
    auto update = db->Prepare("UPDATE hl_hlqxsb SET fsjg = :fsjg, syyyfl = :syyyfl WHERE jlxh = 1001", &error);
    ASSERT_NE(update, nullptr) << error.text;
    update->Bind(1, sqldb::Cell::Text(Joined(" ", false) + "\r\n第二行"));
    update->Bind(2, sqldb::Cell::Text(kStoredPieces[0].stored));
    update->Step(&error);
    ASSERT_TRUE(error.ok()) << error.text;
    ASSERT_TRUE(db->Commit().ok());
  }
  // A command that is not understood is echoed and named in the fault.
  const Outcome outcome = RunAsHeadNurse(std::string(kDemoYear) + "bar 1\nopen 1\njump\x1b]0;标题\a 3\n");
  EXPECT_EQ(outcome.exit_status, 2) << outcome.output;
  EXPECT_EQ(ControlByte(outcome.output), "");
  // The list keeps its columns: the cell is measured as it is shown.
  const std::string list = Between(outcome.output, "bar 1", "open 1");
  EXPECT_THAT(list, HasSubstr("| " + kStoredPieces[0].shown + " | 一般缺陷 |"));
  EXPECT_THAT(list, HasSubstr("| 首要原因分类" + std::string(19 - 12, ' ') + " | 科室定性 |"));
  // The form shows the text's line break as its continued line.
  EXPECT_THAT(After(outcome.output, "open 1"),
              HasSubstr("  发生经过［只读］：" + Joined(" ", true) + "\n      第二行\n"));
  EXPECT_THAT(outcome.output, EndsWith("操作文件第 4 行：没有命令“jump\\x1b]0;标题\\x07”\n"));
}

TEST_F(ProgramSessionTest, AnInspectionIsScoredRectifiedSignedAndReEvaluated) {
  const Outcome outcome = program_.RunExample("quality_check.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(After(outcome.output, "open 1"), HasSubstr("dw_1：表单 d_hlzlpj_hlzljc_zgcs\n"));
  // The password of the signature's re-log-on is never printed.
  EXPECT_EQ(Count(outcome.output, "demo10001"), 0u) << outcome.output;
  EXPECT_THAT(outcome.output, Not(HasSubstr("【错误】")));
  // The list line of the new inspection: its re-evaluation score 98 and its score 89.
  const std::string list = After(outcome.output, "bar 护理质量检查");
  const size_t line = list.find("| 护理部   | 2026-12-30");
  ASSERT_NE(line, std::string::npos) << list;
  EXPECT_THAT(list.substr(line, list.find('\n', line) - line), AllOf(HasSubstr("| 98 "), EndsWith("| 89")));
}

TEST_F(ProgramSessionTest, AnInvertedPeriodIsRefused) {
  const Outcome outcome = RunAsHeadNurse("period 2026-12-31 2026-01-01\nbar 1\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(After(outcome.output, "bar 1"), HasSubstr("【错误】终止日期必须大于起始日期！\n"));
}

TEST_F(ProgramSessionTest, QuittingAsksAndOnlyAYesClosesTheWindow) {
  const Outcome outcome = RunAsHeadNurse("quit\n否\nquit\n1\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_EQ(Count(outcome.output, "【确认】您确认要退出vomrak吗？"), 2u);
  EXPECT_THAT(outcome.output, EndsWith("回答> 1\n窗口“vomrak”已关闭。\n"));
}

struct FaultCase {
  const char* name;
  const char* actions;
  const char* report;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ActionsFileFaultTest : public ProgramSessionTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ActionsFileFaultTest, EndsTheRunNamingItsLine) {
  const Outcome outcome = RunAsHeadNurse(GetParam().actions);
  EXPECT_EQ(outcome.exit_status, 2) << outcome.output;
  EXPECT_THAT(outcome.output, EndsWith(std::string(GetParam().report) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ActionsFileFaultTest,
    ::testing::Values(
        FaultCase{"UnknownCommand", "# a comment line\njump 3\n", "操作文件第 2 行：没有命令“jump”"},
        FaultCase{"RowBeyondTheList", "open 99\n", "操作文件第 1 行：列表没有第 99 行"},
        FaultCase{"DisabledButton", "click 保存\n", "操作文件第 1 行：没有可以点击的按钮“保存”"},
        FaultCase{"ReadOnlyField", "period 2026-01-01 2026-12-31\nbar 1\nopen 1\nset ksmc 外科\n",
                  "操作文件第 4 行：栏目“科室名称”不能编辑"},
        FaultCase{"NoAnswerToTheQuestion", "quit\nbar 1\n",
                  "操作文件第 2 行：“bar 1”不是消息框“确认”的回答"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova_app_test

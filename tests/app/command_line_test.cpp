// The program's command line and its errors: --help and --version on
// standard output, arguments not understood and every failure of the
// program told on standard error, in the program's own words.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Compared byte for byte: the help must begin with this text, and a message about arguments not
// understood must end with it.
constexpr char kUsage[] =
    "用法：kestrova [--database 文件] [--user 工号] [--password 密码] [--script 文件]\n"
    "              [--gui | --terminal] [--help] [--version]\n";
const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};

TEST(ProgramHelpTest, NamesEveryOptionAndEverySettingWithItsDefault) {
  if (testsupport::TestsOnServer()) GTEST_SKIP() << "the help names the build tree's default database file";
  RunningProgram program;
  const Outcome outcome = program.RunApart({"--help"}, "");
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  EXPECT_THAT(outcome.output, StartsWith(kUsage));
  for (const char* option : {"--database 文件", "--user 工号", "--password 密码", "--script 文件", "--gui",
                             "--terminal", "--help", "--version"}) {
    // The newline and two blanks before the option tie the match to the start of a line in the
    // option list, so its mention in the usage text does not count. The blank after it keeps a
    // longer option with the same beginning from matching.
    EXPECT_THAT(outcome.output, HasSubstr("\n  " + std::string(option) + " ")) << option;
  }
  // A program in its build tree keeps its database in the source tree and
  // reads the source tree's definitions.
  // A database on a server keeps its prints and log-on settings there too.
  const std::filesystem::path source(KESTROVA_SOURCE_DIR);
  const std::filesystem::path var = source / "var";
  // Every element has to be a std::string, since the loop deduces one element type from the
  // braces; hence the explicit std::string around the entries that start from, or consist of,
  // plain literals.
  for (const std::string& setting : {
           std::string("KESTROVA_DATABASE     数据库文件，或 PostgreSQL 服务器上数据库的连接 URI\n"
                       "                        （postgresql://用户@主机/数据库，"
                       "或 postgresql:///数据库?host=套接字文件夹）\n"
                       "                        （默认：") +
               (var / "hospital.db").string() + "）",
           "KESTROVA_DATAWINDOWS  数据窗口定义所在的文件夹（默认：" + (source / "module" / "datawindows").string() +
               "）",
           std::string("KESTROVA_HOSPITAL     列表上方显示的医院名称（默认：Velmora）"),
           "KESTROVA_PRINTS       打印输出的 PDF 文件所在的文件夹（默认：数据库旁边的 prints；\n"
           "                        服务器上的数据库：" + (var / "prints").string() + "）",
           "KELVARO_SETTINGS      登录库的设置文件（默认：数据库旁边的 kelvaro.settings；服务器上的\n"
           "                        数据库：" + (var / "kelvaro.settings").string() + "；与新数据库一同生成）",
       }) {
    EXPECT_THAT(outcome.output, HasSubstr("\n  " + setting)) << setting;
  }
  EXPECT_THAT(outcome.output, HasSubstr("退出状态："));
  EXPECT_FALSE(program.DatabaseMade()) << "the help starts no session";
}

// The names of the environment settings that the program's code reads
// (getenv, EnvironmentSetting), in the folders the program is built from;
// a name given by a constant is read from the constant's definition in the
// same file.
std::set<std::string> SettingsTheCodeReads() {
  // Group 1 is the whole argument and group 2 the text inside its quotes, so group 2 stays
  // unmatched when a constant is passed: getenv("HOME") gives HOME in group 2, getenv(kName) only
  // kName in group 1. The raw string needs its own delimiter because the pattern itself contains a
  // parenthesis followed by a quote.
  const std::regex read(R"re((?:getenv|EnvironmentSetting)\(\s*("([^"]+)"|[A-Za-z_][A-Za-z0-9_:]*)\s*\))re");
  std::set<std::string> names;
  const std::filesystem::path source(KESTROVA_SOURCE_DIR);
  for (const char* folder : {"app", "module", "kelvaro", "runtime", "sqldb"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      const std::string code = text.str();
      for (std::sregex_iterator it(code.begin(), code.end(), read), end; it != end; ++it) {
        if ((*it)[2].matched) {
          names.insert((*it)[2].str());
          continue;
        }
        std::string constant = (*it)[1].str();
        // Drops the qualification, which the definition does not repeat: sqldb::kName becomes
        // kName. Without a colon the name is kept whole.
        constant = constant.substr(constant.rfind(':') == std::string::npos ? 0 : constant.rfind(':') + 1);
        if (constant == "name") continue;  // the reading function itself
        bool found = false;
        // Matches a definition such as kName[] = "VALUE" and captures VALUE. The constant needs no
        // escaping in the pattern, as it holds only letters, digits and underscores.
        const std::regex defined(constant + R"re((?:\[\])?\s*=\s*"([^"]+)")re");
        // The definition is looked for in every regular file under the same top folder, so a
        // constant from a header is found for its use in a source file; one defined under another
        // of the five folders is reported as not found. The search does not stop at the first hit:
        // if two files define the same name, both values are added.
        for (const auto& other : std::filesystem::recursive_directory_iterator(source / folder)) {
          if (!other.is_regular_file()) continue;
          std::ifstream in(other.path());
          std::stringstream all;
          all << in.rdbuf();
          const std::string other_code = all.str();
          std::smatch value;
          if (std::regex_search(other_code, value, defined)) {
            names.insert(value[1].str());
            found = true;
          }
        }
        EXPECT_TRUE(found) << "no definition of " << constant << " read in " << entry.path();
      }
    }
  }
  return names;
}

TEST(ProgramHelpTest, NamesEverySettingTheCodeReads) {
  const std::set<std::string> names = SettingsTheCodeReads();
  // The scan finds the settings read through a constant too.
  EXPECT_TRUE(names.count("KELVARO_SETTINGS")) << "the scan misses settings";
  // These two names guard against a scan that finds too little, since the loop below would pass
  // without checking anything on an empty set.
  EXPECT_TRUE(names.count("KESTROVA_DATABASE")) << "the scan misses settings";
  RunningProgram program;
  const Outcome outcome = program.RunApart({"--help"}, "");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.errors;
  for (const std::string& name : names) {
    // The characters on both sides must not be capitals or underscores, so a longer name does not
    // stand in for a shorter one: KESTROVA_DATABASES in the help would not count as
    // KESTROVA_DATABASE.
    EXPECT_TRUE(std::regex_search(outcome.output, std::regex("(^|[^A-Z_])" + name + "([^A-Z_]|$)")))
        << name << " is read by the program but the help does not name it";
  }
  // The server location's own parameter, which the server backend reads.
  EXPECT_THAT(outcome.output, HasSubstr("statement_timeout=秒数"));
}

TEST(ProgramHelpTest, TheVersionIsThatOfTheBuild) {
  RunningProgram program;
  // The unknown option behind --version goes unreported, while the test below expects "--xyz
  // --help" to fail on --xyz. Together they pin down that arguments are taken in order and the
  // first one that decides wins.
  const Outcome outcome = program.RunApart({"--version", "--no-such-option"}, "");
  EXPECT_EQ(outcome.exit_status, 0) << outcome.errors;
  EXPECT_EQ(outcome.output, "kestrova " KESTROVA_VERSION "\n");
  EXPECT_EQ(outcome.errors, "");
  EXPECT_FALSE(program.DatabaseMade());
}

TEST(ProgramHelpTest, ArgumentsNotUnderstoodAreNamedOnStandardErrorWithTheUsage) {
  const struct {
    std::vector<std::string> arguments;
    std::string fault;
  } cases[] = {
      {{"--xyz"}, "未知的选项：--xyz"},
      {{"--user", "10007", "-x"}, "未知的选项：-x"},
      {{"--user"}, "选项 --user 缺少它的值"},
      {{"--gui", "--script"}, "选项 --script 缺少它的值"},
      {{"hospital.db"}, "多余的参数：hospital.db"},
      {{"--xyz", "--help"}, "未知的选项：--xyz"},
  };
  for (const auto& c : cases) {
    RunningProgram program;
    const Outcome outcome = program.RunApart(c.arguments, "");
    EXPECT_EQ(outcome.exit_status, 2) << c.fault;
    EXPECT_EQ(outcome.output, "") << c.fault;
    // Equality, not a substring: the fault stands on one line, the usage follows at once and
    // nothing else is printed.
    EXPECT_EQ(outcome.errors, "kestrova: " + c.fault + "\n" + kUsage);
    EXPECT_FALSE(program.DatabaseMade()) << c.fault;
  }
}

// The arguments of the running program `pid`, as others on the machine read
// them ("ps"); the NULs between them as blanks.
std::string ArgumentsOf(pid_t pid) {
  std::string arguments = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : arguments) {
    if (c == '\0') c = ' ';
  }
  return arguments;
}

TEST(ProgramArgumentsTest, APasswordInTheDatabaseUriIsBlankedFromTheArgumentsWithAdvice) {
  if (!testsupport::TestsOnServer()) GTEST_SKIP() << "a URI's password needs a database server";
  constexpr char kSecret[] = "Uri-Secret-5519";
  RunningProgram program;
  const std::string uri = program.database();
  const size_t after_scheme = uri.find("://") + 3;
  // The password is tried in both places a connection URI can hold it. The second form starts with
  // "&", so it relies on the test database's URI already having a query part, and it repeats the
  // parameter so that blanking just one of them is noticed.
  const struct {
    const char* name;
    std::string location;
  } cases[] = {
      {"in the user part", uri.substr(0, after_scheme) + "someone:" + kSecret + "@" + uri.substr(after_scheme)},
      {"as parameters", uri + "&password=" + kSecret + "&password=" + kSecret + "x"},
  };
  // Its actions file is a pipe no one writes: the program waits there, its
  // arguments read.
  const std::filesystem::path never_written = program.folder() / "never_written";
  // Opening a FIFO for reading blocks until someone opens it for writing, which keeps the program
  // alive while its arguments are looked at.
  ASSERT_EQ(mkfifo(never_written.c_str(), 0600), 0);
  constexpr char kAdvice[] = "请把密码写进 libpq 的密码文件";
  for (const auto& c : cases) {
    std::vector<std::string> arguments = kHeadNurse;
    arguments.insert(arguments.end(), {"--database", c.location, "--script", never_written.string()});
    const Launched run = program.Launch(arguments, "");
    ASSERT_GT(run.pid, 0) << c.name;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The advice appearing in the output is the sign that the arguments have been handled. If it
    // does not appear within 20 seconds the loop gives up, and the check for the advice below
    // reports it.
    while (ReadFile(run.output).find(kAdvice) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Read before the kill, because the arguments are gone from /proc once the process has ended.
    const std::string shown = ArgumentsOf(run.pid);
    // The program is still waiting for its actions file and would not end by itself.
    kill(run.pid, SIGKILL);
    const Outcome outcome = RunningProgram::Finish(run, std::chrono::seconds(10));
    EXPECT_THAT(outcome.output, HasSubstr("kestrova: --database 的连接 URI 中写有密码")) << c.name;
    EXPECT_THAT(outcome.output, HasSubstr(kAdvice)) << c.name;
    // Shows that the arguments were really read and the option is still there; on an empty text
    // the next check, that the secret is absent, would pass for nothing. That check looks for
    // "Secret", a middle part of the password, so a password blanked only in part can fail it too.
    EXPECT_THAT(shown, HasSubstr("--database postgresql://")) << c.name;
    EXPECT_THAT(shown, Not(HasSubstr("Secret"))) << c.name << ": " << shown;
    EXPECT_THAT(shown, HasSubstr("*****")) << c.name;
  }
}

TEST(ProgramErrorTest, EachFailureIsToldOnStandardErrorAlone) {
  const std::filesystem::path missing = "/nonexistent-kestrova-folder/actions.txt";
  // Faults of the actions file expect status 2, failures of the surroundings status 1. The
  // database folder lies under /proc, where no folder can be made even by root, and the server
  // address uses local port 1, where normally nothing listens.
  const struct {
    std::string name;
    std::vector<std::string> arguments;
    std::string actions;
    std::vector<std::string> settings;
    int exit_status;
    std::string error;
  } cases[] = {
      {"ActionsFileMissing", {"--script", missing.string()}, "", {}, 2,
       "kestrova: 无法读取操作文件 " + missing.string() + "\n"},
      {"DefinitionsMissing", kHeadNurse, "", {"KESTROVA_DATAWINDOWS=/nonexistent-kestrova-folder"}, 1,
       "kestrova: 无法读取数据窗口定义："},
      {"DatabaseFolderNotMade", kHeadNurse, "", {"KESTROVA_DATABASE=/proc/kestrova/hospital.db"}, 1,
       "kestrova: 无法建立数据库 /proc/kestrova/hospital.db：无法建立文件夹 /proc/kestrova：不存在\n"},
      {"ActionsFileFault", kHeadNurse, "jump 3\n", {}, 2, "kestrova: 操作文件第 1 行：没有命令“jump”\n"},
      {"ServerUnreachable", kHeadNurse, "", {"KESTROVA_DATABASE=postgresql://kestrova@127.0.0.1:1/hospital"}, 1,
       "kestrova: 无法连接数据库 postgresql://kestrova@127.0.0.1:1/hospital：ORA-01034"},
  };
  for (const auto& c : cases) {
    RunningProgram program;
    const Outcome outcome = program.RunApart(c.arguments, c.actions, c.settings);
    EXPECT_EQ(outcome.exit_status, c.exit_status) << c.name << "\n" << outcome.output << outcome.errors;
    // StartsWith lets a case give just the beginning of a message whose end depends on the system,
    // yet still requires that nothing is printed before it.
    EXPECT_THAT(outcome.errors, StartsWith(c.error)) << c.name;
    EXPECT_THAT(outcome.output, Not(HasSubstr("kestrova: "))) << c.name;
  }
}

TEST(ProgramErrorTest, MissingLogOnSettingsAreToldWithWhatToDo) {
  RunningProgram program;
  // A complete first run comes before the settings file is removed, so that the next start meets
  // an existing database without its settings, not a fresh folder in which both would be made.
  ASSERT_EQ(program.Run(kHeadNurse, "").exit_status, 0);
  std::filesystem::remove(program.logon_settings());
  const Outcome outcome = program.RunApart(kHeadNurse, "");
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.output, "");
  const std::string missing = "kestrova: 登录库的设置文件 " + program.logon_settings().string() +
                              " 不存在。它是与数据库 " + program.workstation_database() +
                              " 一同建立的，其中有登录库账户的密码和存储密码的密钥，不能重新生成：请从备份中恢复它";
  // A server's database is never to be deleted for its settings; a file
  // may be, with what it holds, when no backup is there.
  const std::string what_to_do =
      program.on_server() ? "（或从另一台工作站复制），或在 KELVARO_SETTINGS 中指定它；服务器上的数据库不必也不要为此删除\n"
                          : "，或在 KELVARO_SETTINGS 中指定它；没有备份时，只有连同其中的数据删除数据库文件，"
                            "程序才会重新建立两者\n";
  // The advice differs with where the database lives, so the expected text is put together from a
  // common part and one of two endings and compared whole.
  EXPECT_EQ(outcome.errors, missing + what_to_do);
}

TEST(ProgramErrorTest, AMissingSettingsFileOfOnesOwnIsNamedAndNotMade) {
  RunningProgram program;
  const std::string own = (program.folder() / "own.settings").string();
  // No run comes before this one, so the folder is new. A settings file named by KELVARO_SETTINGS
  // must already exist, unlike the default one, which is made along with a new database; the last
  // check makes sure the program left the path alone.
  const Outcome outcome = program.RunApart(kHeadNurse, "", {"KELVARO_SETTINGS=" + own});
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.errors, "kestrova: KELVARO_SETTINGS 指定的登录库设置文件 " + own +
                                " 不存在；程序不建立这个文件：请写好它，或不设 KELVARO_SETTINGS，"
                                "让程序使用自己的设置文件\n");
  EXPECT_FALSE(std::filesystem::exists(own));
}

}  // namespace
}  // namespace kestrova_app_test

// The lines a person types: at a terminal they can be edited and an earlier
// one taken again with the up arrow, while a password stays unechoed and
// out of the history; from a pipe or a file they are read as they come,
// with no line editing in the output.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// How often `part` stands in `text`.
size_t Count(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The program run on a pseudo-terminal of its own, as a person at a
// terminal runs it (the program that `program` runs, in its own folder):
// what it writes is read from the terminal's other side, and what the
// person types is written there. Keys are typed only once the program waits
// for them at its prompt with the line editor's own terminal mode on: keys
// typed before would meet the terminal's line discipline instead, which
// echoes an arrow as "^[[A" and keeps an end of input as a byte. No wait
// lasts longer than kPatience, so that a program that stops reading fails
// the test instead of hanging it.
class TerminalRun {
 public:
  static constexpr std::chrono::seconds kPatience{60};

  TerminalRun(const RunningProgram& program, const std::vector<std::string>& arguments) {
    // The run's own program: on a server its copy, whose data folder (and
    // the log-on settings made there) is the run's, not the clone's var/.
    std::vector<std::string> argv = {program.program().string(), "--terminal"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env;
    for (std::string& entry : program.Environment({})) {
      if (!entry.starts_with("TERM=")) env.push_back(std::move(entry));
    }
    env.push_back("TERM=xterm");
    std::vector<char*> argv_pointers = Pointers(argv);
    std::vector<char*> env_pointers = Pointers(env);
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 250;  // wide enough that no window line wraps
    child_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (child_ == 0) {
      execve(argv_pointers[0], argv_pointers.data(), env_pointers.data());
      _exit(127);
    }
    EXPECT_GT(child_, 0) << "cannot start the program on a pseudo-terminal";
  }

  ~TerminalRun() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  // Reads what the program writes until `text` has stood there `count`
  // times in all; false when the program ends or kPatience passes first.
  bool WaitFor(std::string_view text, size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Count(output_, text) < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // Waits until the line editor reads the keys one by one (the terminal out
  // of its line mode), so that what is typed next reaches the editor rather
  // than the terminal's own line handling; false when kPatience passes
  // first.
  bool WaitForTheEditor() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      termios mode{};
      if (tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & ICANON) == 0) return true;
      usleep(1000);
    }
    return false;
  }

  // Reads what the program writes until its prompt `prompt` has stood there
  // `count` times in all and the line editor reads the keys; false when
  // the program ends or kPatience passes first.
  bool WaitForPrompt(std::string_view prompt, size_t count) {
    return WaitFor(prompt, count) && WaitForTheEditor();
  }

  // Types `keys` as the person does.
  void Type(std::string_view keys) {
    while (!keys.empty()) {
      const ssize_t written = write(terminal_, keys.data(), keys.size());
      if (written < 0 && errno == EINTR) continue;
      ASSERT_GT(written, 0) << "cannot type at the terminal";
      keys.remove_prefix(static_cast<size_t>(written));
    }
  }

  // Reads on to the end of the program's output; its exit status, or -1
  // when it did not end by itself within kPatience.
  int Finish() {
    WaitFor("\x01never written\x01");
    int status = 0;
    for (int tries = 0; tries < 100; ++tries) {
      const pid_t ended = waitpid(child_, &status, WNOHANG);
      if (ended == child_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10 * 1000);
    }
    return -1;
  }

  const std::string& output() const { return output_; }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  // Waits at most `milliseconds` for output and takes what there is; false
  // at its end (the program closed the terminal) or when nothing came.
  bool ReadSome(int milliseconds) {
    pollfd ready{terminal_, POLLIN, 0};
    const int polled = poll(&ready, 1, milliseconds);
    if (polled < 0 && errno == EINTR) return true;
    if (polled <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(terminal_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;  // EIO: the program's side is closed
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  int terminal_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  std::string output_;
};

constexpr char kUp[] = "\x1b[A";

// The files of the source tree's data folder (var/), each with its size
// and the moment it was last written: what a run of the program there would
// change. Empty when there is no such folder.
std::map<std::string, std::string> SourceDataFiles() {
  std::map<std::string, std::string> files;
  const std::filesystem::path folder = std::filesystem::path(KESTROVA_SOURCE_DIR) / "var";
  std::error_code failure;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failure)) {
    struct stat status {};
    if (lstat(entry.path().c_str(), &status) != 0) continue;
    files[entry.path().string()] = std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) +
                                   "." + std::to_string(status.st_mtim.tv_nsec);
  }
  return files;
}

TEST(LineEditingTest, TheUpArrowTakesTheCommandBeforeAgain) {
  const std::map<std::string, std::string> source_data = SourceDataFiles();
  RunningProgram program;
  TerminalRun run(program, {"--user", "10007", "--password", "demo10007"});
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 1)) << run.output();
  run.Type("help\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 2)) << run.output();
  run.Type(std::string(kUp) + "\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 3)) << run.output();
  // An edited line: a letter put in behind the arrow, and one taken out at
  // the end: "ros 1x" is read as "rows 1".
  const std::string left = "\x1b[D";
  const std::string right = "\x1b[C";
  run.Type("ros 1x" + left + left + left + left + "w" + right + right + right + right + "\x7f\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 4)) << run.output();
  run.Type("\x04");  // the end of the input
  EXPECT_EQ(run.Finish(), 0) << run.output();
  EXPECT_EQ(Count(run.output(), "列出命令"), 2u) << run.output();
  EXPECT_THAT(run.output(), Not(HasSubstr("没有命令"))) << run.output();
  EXPECT_THAT(run.output(), Not(HasSubstr("不是正整数"))) << run.output();
  EXPECT_THAT(run.output(), Not(HasSubstr("输入 help 查看命令"))) << run.output();
  // The program ran with the database of the test's own folder and kept
  // its files there: the source tree's own are as they were.
  EXPECT_TRUE(std::filesystem::exists(program.logon_settings())) << program.logon_settings();
  EXPECT_EQ(SourceDataFiles(), source_data);
}

TEST(LineEditingTest, APasswordIsNeitherEchoedNorKeptInTheHistory) {
  RunningProgram program;
  TerminalRun run(program, {});
  ASSERT_TRUE(run.WaitForPrompt("工号：", 1)) << run.output();
  run.Type("10007\r");
  ASSERT_TRUE(run.WaitFor("密码：")) << run.output();
  run.Type("demo10007\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 1)) << run.output();
  // The line before the command prompt in the history is the staff number.
  run.Type(std::string(kUp) + "\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 2)) << run.output();
  run.Type(std::string(kUp) + kUp + "\r");
  ASSERT_TRUE(run.WaitForPrompt("命令> ", 3)) << run.output();
  run.Type("\x04");
  EXPECT_EQ(run.Finish(), 0) << run.output();
  EXPECT_EQ(Count(run.output(), "命令“10007”缺少内容"), 2u) << run.output();
  EXPECT_THAT(run.output(), Not(HasSubstr("demo10007"))) << run.output();
}

TEST(LineEditingTest, PipedCommandsAreReadAsFromAnActionsFile) {
  const std::string actions = "bar 护理缺陷上报\n\n# a comment\nhelp\nrows 1\n";
  RunningProgram from_file;
  const Outcome file = from_file.Run({"--user", "10007", "--password", "demo10007"}, actions);
  RunningProgram from_pipe;
  const Outcome pipe = from_pipe.RunPiped({"--user", "10007", "--password", "demo10007"}, actions);
  ASSERT_EQ(pipe.exit_status, 0) << pipe.output;
  EXPECT_EQ(pipe.output, file.output);
  // No prompt is drawn again, no escape sequence and no carriage return
  // steers a terminal; each command stands after its prompt as read.
  EXPECT_THAT(pipe.output, AllOf(Not(HasSubstr("\x1b")), Not(HasSubstr("\r")), Not(HasSubstr("\a"))));
  EXPECT_THAT(pipe.output, AllOf(HasSubstr("命令> bar 护理缺陷上报\n"), HasSubstr("命令> help\n命令：\n"),
                                 HasSubstr("命令> rows 1\n")));
  EXPECT_EQ(Count(pipe.output, "命令> "), 4u) << pipe.output;
}

}  // namespace
}  // namespace kestrova_app_test

namespace kestrova_app_test {
namespace {

// A new report typed into, at a terminal, and then the end of the input.
void TypeIntoANewReportAndEnd(TerminalRun& run) {
  ASSERT_TRUE(run.WaitFor("命令> ")) << run.output();
  run.Type("bar 护理缺陷上报\r");
  ASSERT_TRUE(run.WaitFor("命令> ", 2)) << run.output();
  run.Type("click 新建\r");
  ASSERT_TRUE(run.WaitFor("命令> ", 3)) << run.output();
  run.Type("set fsjg 交接班时未核对输液卡\r");
  ASSERT_TRUE(run.WaitFor("命令> ", 4)) << run.output();
  ASSERT_TRUE(run.WaitForTheEditor()) << run.output();
  run.Type("\x04");
}

TEST(EndOfInputTest, AnActionsFileThatEndsWithUnsavedChangesLeavesThemAndSaysSo) {
  RunningProgram program;
  const Outcome outcome = program.RunApart({"--user", "10007", "--password", "demo10007"},
                                           "bar 护理缺陷上报\nclick 新建\nset fsjg 交接班时未核对输液卡\n");
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.errors, "kestrova: 操作文件已结束，窗口“vomrak”中的改动没有保存\n");
  EXPECT_THAT(outcome.output, Not(HasSubstr("请问是否要保存")));
  // Nothing was stored: the list holds the demo's reports only.
  const Outcome after = program.Run({"--user", "10007", "--password", "demo10007"}, "bar 护理缺陷上报\n");
  EXPECT_THAT(after.output, Not(HasSubstr("交接班时未核对输液卡")));
}

TEST(EndOfInputTest, UnsavedChangesAskAsQuitDoes) {
  RunningProgram program;
  TerminalRun run(program, {"--user", "10007", "--password", "demo10007"});
  TypeIntoANewReportAndEnd(run);
  ASSERT_TRUE(run.WaitFor("请问是否要保存？")) << run.output();
  ASSERT_TRUE(run.WaitFor("回答> ")) << run.output();
  ASSERT_TRUE(run.WaitForTheEditor()) << run.output();
  run.Type("2\r");  // 否: the report is dropped, the window closes
  EXPECT_EQ(run.Finish(), 0) << run.output();
  EXPECT_THAT(run.output(), Not(HasSubstr("没有保存")));
}

TEST(EndOfInputTest, AnEndAgainAtTheQuestionLeavesTheChangesUnsavedAndSaysSo) {
  RunningProgram program;
  TerminalRun run(program, {"--user", "10007", "--password", "demo10007"});
  TypeIntoANewReportAndEnd(run);
  ASSERT_TRUE(run.WaitFor("回答> ")) << run.output();
  ASSERT_TRUE(run.WaitForTheEditor()) << run.output();
  run.Type("\x04");
  EXPECT_EQ(run.Finish(), 0) << run.output();
  EXPECT_THAT(run.output(), HasSubstr("kestrova: 输入已结束，窗口“vomrak”中的改动没有保存"));
}

}  // namespace
}  // namespace kestrova_app_test

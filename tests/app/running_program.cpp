#include "tests/app/running_program.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

extern char** environ;

namespace kestrova_app_test {

namespace {

// The environment of the test without the program's own settings, which
// each run sets itself.
std::vector<std::string> CleanEnvironment() {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.starts_with("KESTROVA_") || text.starts_with("KELVARO_")) continue;
    kept.push_back(text);
  }
  return kept;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Day(int days) {
  const time_t moment = time(nullptr) + static_cast<time_t>(days) * 24 * 60 * 60;
  struct tm local {};
  localtime_r(&moment, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

RunningProgram::RunningProgram() {
  char pattern[] = "/tmp/kestrova_app_test_XXXXXX";
  const char* made = mkdtemp(pattern);
  EXPECT_NE(made, nullptr);
  if (made != nullptr) folder_ = made;
}

RunningProgram::~RunningProgram() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string RunningProgram::Program() { return KESTROVA_BINARY_DIR "/bin/kestrova"; }

std::vector<std::string> RunningProgram::Environment(const std::vector<std::string>& settings) const {
  std::vector<std::string> env = CleanEnvironment();
  env.push_back("KESTROVA_DATABASE=" + database().string());
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

Outcome RunningProgram::Run(const std::vector<std::string>& arguments, const std::string& actions,
                            const std::vector<std::string>& settings) {
  std::vector<std::string> argv = {Program()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (!actions.empty()) {
    const std::filesystem::path script = folder_ / "actions.txt";
    std::ofstream(script, std::ios::binary) << actions;
    argv.push_back("--script");
    argv.push_back(script.string());
  }
  return Spawn(std::move(argv), settings, nullptr);
}

Outcome RunningProgram::RunPiped(const std::vector<std::string>& arguments, const std::string& piped,
                                 const std::vector<std::string>& settings) {
  std::vector<std::string> argv = {Program()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Spawn(argv, settings, &piped);
}

namespace {

// Writes all of `text` to `fd`; false when a write fails.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

Outcome RunningProgram::Spawn(std::vector<std::string> argv, const std::vector<std::string>& settings,
                              const std::string* piped) {
  std::vector<std::string> env = Environment(settings);
  const std::filesystem::path output = folder_ / "output.txt";
  Outcome outcome;
  int pipe_ends[2] = {-1, -1};
  if (piped != nullptr) {
    // The whole text waits in the pipe before the program starts, so that
    // no write meets a reader that has gone: it must fit the pipe's buffer.
    const bool piped_in = pipe2(pipe_ends, O_CLOEXEC) == 0 &&
                          static_cast<long>(piped->size()) <= fcntl(pipe_ends[1], F_GETPIPE_SZ) &&
                          WriteAll(pipe_ends[1], *piped);
    if (pipe_ends[1] >= 0) close(pipe_ends[1]);
    if (!piped_in) {
      if (pipe_ends[0] >= 0) close(pipe_ends[0]);
      ADD_FAILURE() << "cannot pipe the program's input";
      return outcome;
    }
  }

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (piped == nullptr) {
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&files, pipe_ends[0], STDIN_FILENO);
  }
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv_pointers = Pointers(argv);
  std::vector<char*> env_pointers = Pointers(env);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, argv[0].c_str(), &files, nullptr, argv_pointers.data(), env_pointers.data());
  posix_spawn_file_actions_destroy(&files);
  if (piped != nullptr) close(pipe_ends[0]);
  EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
  if (spawned != 0) return outcome;
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  outcome.output = ReadFile(output);
  return outcome;
}

namespace {

std::string Prompt(const std::string& command) { return "命令> " + command + "\n"; }

}  // namespace

std::string After(const std::string& output, const std::string& command) {
  const size_t at = output.rfind(Prompt(command));
  return at == std::string::npos ? "" : output.substr(at);
}

std::string Turn(const std::string& output, const std::string& command) {
  const size_t at = output.rfind(Prompt(command));
  if (at == std::string::npos) return "";
  const size_t next = output.find("命令> ", at + 1);
  return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

std::string Between(const std::string& output, const std::string& first, const std::string& second) {
  const size_t from = output.find(Prompt(first));
  if (from == std::string::npos) return "";
  const size_t to = output.find(Prompt(second), from);
  return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace kestrova_app_test

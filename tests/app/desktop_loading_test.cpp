// The desktop front end is loaded by name only when the person works on the
// desktop: the program at the terminal runs without the desktop's libraries,
// --gui loads them, and a desktop library that cannot be loaded ends a --gui
// run, while a run that only chose the desktop for its display goes on at
// the terminal. The program is watched while it waits for the person's
// first line, through the libraries mapped into it (/proc/PID/maps).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/running_program.h"

extern char** environ;

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

const fs::path kBuiltProgram = KESTROVA_BINARY_DIR "/bin/kestrova";
// Longest a started program may take to reach what a test waits for; a
// fault, not a measurement, when it is passed.
constexpr std::chrono::seconds kMostWait(60);
constexpr char kStaffPrompt[] = "工号：";
constexpr char kCannotLoad[] = "kestrova: 无法载入桌面窗口：";

// How the program's standard input is given.
enum class Input { kPipe, kTerminal };

// The program started with its input held open by the test, its standard
// output and error kept in one file. Ended (its input closed, then killed
// if need be) with the object.
class StartedProgram {
 public:
  StartedProgram(const fs::path& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& settings, const fs::path& folder, Input input)
      : output_(folder / "output.txt") {
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      if (text.starts_with("KESTROVA_") || text.starts_with("KELVARO_") ||
          text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=")) {
        continue;
      }
      env.push_back(text);
    }
    env.push_back("KESTROVA_DATABASE=" + (folder / "hospital.db").string());
    env.insert(env.end(), settings.begin(), settings.end());

    const std::string child_input = OpenInput(input);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, child_input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addclose(&files, input_);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv_pointers = Pointers(argv);
    std::vector<char*> env_pointers = Pointers(env);
    const int spawned = posix_spawn(&pid_, argv[0].c_str(), &files, nullptr, argv_pointers.data(),
                                    env_pointers.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    if (spawned != 0) pid_ = 0;
  }

  ~StartedProgram() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    Wait();
  }

  // Waits until `reached` holds; false when the program ended first or it
  // took longer than kMostWait.
  bool WaitFor(const std::function<bool()>& reached) {
    const auto deadline = std::chrono::steady_clock::now() + kMostWait;
    while (!reached()) {
      if (pid_ == 0 || waitpid(pid_, nullptr, WNOHANG) != 0) return reached();
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The files mapped into the running program: its libraries among them.
  std::string Maps() const { return ReadFile("/proc/" + std::to_string(pid_) + "/maps"); }
  std::string Output() const { return ReadFile(output_); }

  // Closes the program's input, as a person ending it, and waits for its
  // end; its exit status, -1 when it did not end normally.
  int EndInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    return Wait();
  }

  // Kills the program and waits for its end.
  void Kill() {
    if (pid_ != 0) kill(pid_, SIGKILL);
    Wait();
  }

 private:
  // Opens the test's end of the program's input into input_; answers the
  // path the program opens as its standard input.
  std::string OpenInput(Input input) {
    if (input == Input::kTerminal) {
      input_ = posix_openpt(O_RDWR | O_NOCTTY);
      EXPECT_GE(input_, 0);
      EXPECT_EQ(grantpt(input_), 0);
      EXPECT_EQ(unlockpt(input_), 0);
      const char* name = ptsname(input_);
      return name == nullptr ? "/dev/null" : name;
    }
    const fs::path pipe = output_.parent_path() / "input.fifo";
    EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Read and write, so that opening it does not wait for the program.
    input_ = open(pipe.c_str(), O_RDWR);
    EXPECT_GE(input_, 0);
    return pipe.string();
  }

  int Wait() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ == 0) return exit_status_;
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) exit_status_ = WEXITSTATUS(status);
    pid_ = 0;
    return exit_status_;
  }

  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  fs::path output_;
  pid_t pid_ = 0;
  int input_ = -1;
  int exit_status_ = -1;
};

// Whether the mapped files name a library of the desktop: Qt, poppler or
// the desktop's own.
bool HoldsTheDesktop(const std::string& maps, std::string* which) {
  for (const char* library : {"libQt6", "libpoppler", "libkestrova_desktop"}) {
    if (maps.find(library) != std::string::npos) {
      *which = library;
      return true;
    }
  }
  return false;
}

TEST(DesktopLoadingTest, TheTerminalRunsWithoutTheDesktopsLibraries) {
  RunningProgram place;
  StartedProgram program(kBuiltProgram, {"--terminal"}, {}, place.folder(), Input::kPipe);
  ASSERT_TRUE(program.WaitFor([&] { return program.Output().find(kStaffPrompt) != std::string::npos; }))
      << program.Output();
  const std::string maps = program.Maps();
  ASSERT_THAT(maps, HasSubstr("libkestrova_host"));  // the maps are the program's
  std::string which;
  EXPECT_FALSE(HoldsTheDesktop(maps, &which)) << which << " is loaded";
  EXPECT_EQ(program.EndInput(), 1) << program.Output();
}

TEST(DesktopLoadingTest, TheDesktopLoadsItsLibrariesWhenAskedFor) {
  if (!fs::exists(kBuiltProgram.parent_path().parent_path() / "lib" / "libkestrova_desktop.so")) {
    GTEST_SKIP() << "built without the desktop front end";
  }
  RunningProgram place;
  StartedProgram program(kBuiltProgram, {"--gui"}, {"QT_QPA_PLATFORM=offscreen"}, place.folder(),
                         Input::kPipe);
  // The desktop waits in its log-on dialog.
  ASSERT_TRUE(program.WaitFor([&] { return program.Maps().find("libQt6Widgets") != std::string::npos; }))
      << program.Output();
  EXPECT_THAT(program.Maps(), HasSubstr("/libkestrova_desktop.so"));
  program.Kill();
}

// The built program copied into a folder of its own (with the build tree's
// marker), beside a library folder
// that holds the module and the log-on library as built and, in place of
// the desktop's library, a file that is none.
class BrokenDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built_libraries = kBuiltProgram.parent_path().parent_path() / "lib";
    // On a server the place already holds the program with a source tree
    // of its own; only its libraries are replaced.
    fs::remove_all(place_.folder() / "lib");
    fs::create_directories(place_.folder() / "bin");
    fs::create_directories(place_.folder() / "lib");
    if (!fs::exists(program_)) {
      fs::copy_file(kBuiltProgram, program_);
      // The build tree's marker, so that the copy finds the source tree's
      // definitions and database scripts as the built program does.
      std::ofstream(program_.parent_path() / "kestrova.source-tree")
          << fs::relative(KESTROVA_SOURCE_DIR, program_.parent_path()).string() << "\n";
    }
    for (const char* library : {"libkestrova.so", "libkelvaro.so"}) {
      fs::create_symlink(built_libraries / library, place_.folder() / "lib" / library);
    }
    std::ofstream(desktop_library_) << "no library\n";
  }

  RunningProgram place_;
  const fs::path program_ = place_.folder() / "bin" / "kestrova";
  const fs::path desktop_library_ = place_.folder() / "lib" / "libkestrova_desktop.so";
};

TEST_F(BrokenDesktopTest, AskedForItEndsWithTheLoadersReason) {
  StartedProgram program(program_, {"--gui"}, {}, place_.folder(), Input::kPipe);
  EXPECT_EQ(program.EndInput(), 1) << program.Output();
  const std::string output = program.Output();
  EXPECT_THAT(output, HasSubstr(kCannotLoad + desktop_library_.string()));
  EXPECT_THAT(output, Not(HasSubstr(kStaffPrompt)));
}

TEST_F(BrokenDesktopTest, ChosenForTheDisplayItFallsBackToTheTerminal) {
  StartedProgram program(program_, {}, {"DISPLAY=:0"}, place_.folder(), Input::kTerminal);
  ASSERT_TRUE(program.WaitFor([&] { return program.Output().find(kStaffPrompt) != std::string::npos; }))
      << program.Output();
  const std::string output = program.Output();
  EXPECT_THAT(output, HasSubstr(kCannotLoad + desktop_library_.string()));
  EXPECT_THAT(output, HasSubstr("；改在终端中工作"));
  std::string which;
  EXPECT_FALSE(HoldsTheDesktop(program.Maps(), &which)) << which << " is loaded";
  program.EndInput();
}

}  // namespace
}  // namespace kestrova_app_test

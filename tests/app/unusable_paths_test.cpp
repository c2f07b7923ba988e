// Paths the program cannot use, and a desktop without a display: the
// program ends with status 1 and says why in its own words, never with an
// abort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};

// An unusable place for a file of the program, given as its database or
// as its log-on settings.
struct UnusablePath {
  const char* what;
  const char* folder;  // made in the run's folder: "loop" a link to itself, "locked" a folder of mode 000
  const char* reason;  // as the program tells it
};

class UnusablePathTest : public ::testing::TestWithParam<UnusablePath> {
 protected:
  // The path of a file in the case's folder, the folder made.
  std::filesystem::path PathIn(const RunningProgram& program, const UnusablePath& place) const {
    const std::filesystem::path folder = program.folder() / place.folder;
    if (std::string(place.folder) == "loop") {
      std::filesystem::create_symlink("loop", folder);
    } else if (std::string(place.folder) == "locked") {
      std::filesystem::create_directory(folder);
      std::filesystem::permissions(folder, std::filesystem::perms::none);
    } else {
      std::filesystem::create_directory(folder);
    }
    return folder / (std::string(place.what) == "too-long" ? std::string(300, 'a') : "hospital.db");
  }
};

// Runs the program on `arguments` with `settings`; when the tests run as
// root, who enters every folder, a locked folder is tried as nobody.
Outcome RunAs(RunningProgram& program, bool as_nobody, const std::vector<std::string>& arguments,
              const std::vector<std::string>& settings) {
  if (!as_nobody) return program.RunApart(arguments, "", settings);
  std::vector<std::string> argv = {"/usr/sbin/runuser", "-u", "nobody", "--", "/usr/bin/env"};
  argv.insert(argv.end(), settings.begin(), settings.end());
  argv.push_back(RunningProgram::Program());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.insert(argv.end(), {"--script", "/dev/null"});
  return RunCommand(argv, program.folder() / "as-nobody.out");
}

TEST_P(UnusablePathTest, EndsWithStatusOneAndTheReason) {
  const UnusablePath& place = GetParam();
  RunningProgram program;
  const bool as_nobody = std::string(place.folder) == "locked" && geteuid() == 0;
  if (as_nobody) {
    std::filesystem::permissions(program.folder(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    if (RunCommand({"/usr/sbin/runuser", "-u", "nobody", "--", "/usr/bin/test", "-x", RunningProgram::Program()},
                   program.folder() / "probe.out")
            .exit_status != 0) {
      GTEST_SKIP() << "nobody cannot run the built program here";
    }
  }
  const std::filesystem::path path = PathIn(program, place);
  for (const bool as_settings : {false, true}) {
    SCOPED_TRACE(as_settings ? "as the log-on settings" : "as the database");
    std::vector<std::string> arguments = kHeadNurse;
    std::vector<std::string> settings;
    if (as_settings) {
      settings.push_back("KELVARO_SETTINGS=" + path.string());
      // Run as nobody, the program has a database of the run's folder.
      if (as_nobody) arguments.insert(arguments.end(), {"--database", (program.folder() / "usable.db").string()});
    } else {
      arguments.insert(arguments.end(), {"--database", path.string()});
    }
    const Outcome outcome = RunAs(program, as_nobody, arguments, settings);
    const std::string told = outcome.errors + outcome.output;
    EXPECT_EQ(outcome.exit_status, 1) << told;
    EXPECT_THAT(told, HasSubstr("kestrova: 无法使用 " + path.string() + "：" + place.reason + "\n"));
    EXPECT_THAT(told, Not(HasSubstr("filesystem")));
  }
  // The run's folder is removed with what it holds.
  if (std::string(place.folder) == "locked") {
    std::filesystem::permissions(program.folder() / place.folder, std::filesystem::perms::owner_all);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, UnusablePathTest,
                         ::testing::Values(UnusablePath{"too-long", "plain", "名称太长"},
                                           UnusablePath{"in-a-loop", "loop", "符号链接太多"},
                                           UnusablePath{"locked", "locked", "没有权限"}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::erase(name, '-');
                           return name;
                         });

TEST(DesktopWithoutDisplayTest, EndsWithStatusOneAndSaysSo) {
  RunningProgram program;
  const Outcome outcome = program.RunApart({"--gui", "--user", "10007", "--password", "demo10007"}, "",
                                           {"DISPLAY=:77", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"});
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output << outcome.errors;
  EXPECT_THAT(outcome.errors, HasSubstr("kestrova: 无法打开桌面窗口：没有可用的显示"));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("qt.qpa")));
}

}  // namespace
}  // namespace kestrova_app_test

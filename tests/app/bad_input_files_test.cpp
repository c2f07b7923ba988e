// Settings and actions files that are not what they should be: each is
// named as such, with its line, and none is read without end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};

// A settings file made from the program's own one, and what the program
// says of it after "登录库的设置文件 <file>".
struct BadSettings {
  const char* name;
  std::string (*made)(const std::string& own);
  // Takes the program's own text as well, because the line number to expect can depend on how long
  // that text is.
  std::string (*told)(const std::string& own);
};

// The number of the line after the last one of `text`.
std::string LineAfter(const std::string& text) {
  return std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
}

// RandomBytes passes the length 7 because its bytes include a NUL, at which a string made from the
// bare literal would end.
const BadSettings kBadSettings[] = {
    {"ByteOrderMark", [](const std::string& own) { return "\xEF\xBB\xBF" + own; },
     [](const std::string&) -> std::string { return " 第 1 行：以字节顺序标记（BOM）开头"; }},
    {"NameTwice", [](const std::string& own) { return own + "user = other\n"; },
     [](const std::string& own) { return " 第 " + LineAfter(own) + " 行：设置 user 写了两次"; }},
    {"RandomBytes", [](const std::string&) { return std::string("\x8f\x01\xfe=\x00\x13\n", 7); },
     [](const std::string&) -> std::string { return " 第 1 行：没有设置 \\x8f\\x01\\xfe"; }},
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsTest, AreNamedWithTheirLine) {
  RunningProgram program;
  // The settings file read below as `own` has to exist first; this run, which must succeed, comes
  // before it for that reason.
  ASSERT_EQ(program.Run(kHeadNurse, "").exit_status, 0);
  const std::filesystem::path bad = program.folder() / "bad.settings";
  const std::string own = ReadFile(program.logon_settings());
  std::ofstream(bad, std::ios::binary) << GetParam().made(own);
  // permissions() replaces the old bits by default, so the file ends up readable and writable by
  // its owner alone, whatever the umask was.
  std::filesystem::permissions(bad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const Outcome outcome = program.RunApart(kHeadNurse, "", {"KELVARO_SETTINGS=" + bad.string()});
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output << outcome.errors;
  EXPECT_THAT(outcome.errors, HasSubstr("kestrova: 登录库的设置文件 " + bad.string() + GetParam().told(own)));
  EXPECT_THAT(outcome.output, Not(HasSubstr("000040")));
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsTest, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndlessSettingsTest, AreReadNoFurtherThanASettingsFileReaches) {
  RunningProgram program;
  // /dev/zero gives NUL bytes without end and never a newline, so a program that read to the end
  // of the file, or even of its first line, would never come to report anything. The message
  // expected below names the limit of 64 KB instead.
  const Launched launched = program.Launch(kHeadNurse, "", {"KELVARO_SETTINGS=/dev/zero"});
  const Outcome outcome = RunningProgram::Finish(launched, std::chrono::seconds(60));
  EXPECT_EQ(outcome.exit_status, 1) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("kestrova: 登录库的设置文件 /dev/zero 超过 64 KB，不是设置文件"));
}

TEST(ActionsFileTest, AFolderIsNoActionsFile) {
  RunningProgram program;
  const Outcome outcome = program.RunApart({"--user", "10007", "--password", "demo10007", "--script",
                                            program.folder().string()},
                                           "");
  // A fault in the actions file ends with status 2, while a bad settings file in the tests above
  // ends with 1.
  EXPECT_EQ(outcome.exit_status, 2) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.errors, "kestrova: 无法读取操作文件 " + program.folder().string() + "：这是一个文件夹\n");
}

TEST(ActionsFileTest, AByteOrderMarkAtItsStartIsSkipped) {
  RunningProgram program;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: the "ba" of "bar" would otherwise become part of \xBF.
  const Outcome outcome = program.Run(kHeadNurse, "\xEF\xBB\xBF" "bar 护理缺陷上报\nrows 1\n");
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("命令> bar 护理缺陷上报\n"));
}

TEST(ActionsFileTest, ALongLineIsNotEchoedWhole) {
  RunningProgram program;
  const std::string line(1 << 20, 'x');
  const Outcome outcome = program.RunApart(kHeadNurse, line + "\n");
  // Neither its echo nor the fault that names it holds the whole line.
  EXPECT_EQ(outcome.exit_status, 2) << outcome.errors;
  const std::string counted = "……（共 " + std::to_string(line.size()) + " 字节）";
  EXPECT_THAT(outcome.output, HasSubstr("命令> xxxx"));
  EXPECT_THAT(outcome.output, HasSubstr(counted + "\n"));
  EXPECT_THAT(outcome.errors, HasSubstr("kestrova: 操作文件第 1 行：命令“xxxx"));
  // The line alone is 1,048,576 bytes, so even one full copy in either stream would break this
  // bound of 100,000 for both together.
  EXPECT_LT(outcome.output.size() + outcome.errors.size(), 100'000u);
}

}  // namespace
}  // namespace kestrova_app_test

// Where the program's exports go: never onto its own database or settings,
// whatever name leads there; onto an existing file only once the person has
// said so; always readable by their owner alone.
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

// The inspection query, retrieved and exported as text: "click 导出" and
// then `answers`, one a line (the file, the answer to the box that asks
// whether to replace it, ...), then the list retrieved again.
std::string ExportActions(const std::vector<std::string>& answers) {
  std::string actions = "menu 护理质量检查查询\nperiod 2026-01-01 2026-12-31\nclick 检索\nclick 导出\n";
  for (const std::string& answer : answers) actions += answer + "\n";
  return actions + "click 检索\n";
}

class ExportTargetTest : public ::testing::Test {
 protected:
  Outcome Export(const std::vector<std::string>& answers) {
    return program_.Run({"--user", "10001", "--password", "demo10001"}, ExportActions(answers));
  }

  static constexpr std::filesystem::perms kOwnerOnly =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

  RunningProgram program_;
};

TEST_F(ExportTargetTest, TheProgramsOwnFilesAreNeverAnExportsTarget) {
  // Made once: the database and the settings are there from the first run.
  ASSERT_EQ(Export({"取消"}).exit_status, 0);
  const std::filesystem::path data = program_.data_folder();
  const std::filesystem::path settings = program_.logon_settings();
  std::vector<std::string> targets = {
      settings.string(),
      (data / ".." / data.filename() / settings.filename()).string(),
  };
  const std::filesystem::path link = program_.folder() / "link.txt";
  std::filesystem::create_symlink(settings, link);
  targets.push_back(link.string());
  if (!program_.on_server()) {
    const std::filesystem::path database = program_.database();
    const std::filesystem::path hard_link = program_.folder() / "hard-link.txt";
    std::filesystem::create_hard_link(database, hard_link);
    const std::filesystem::path dangling = program_.folder() / "dangling.txt";
    std::filesystem::create_symlink(database.string() + "-journal", dangling);
    targets.insert(targets.end(), {database.string(), hard_link.string(), database.string() + "-wal",
                                   database.string() + "-shm", dangling.string()});
  }
  const std::string settings_before = ReadFile(settings);
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    // The box asks first whether to replace a file that is there; 是.
    const Outcome outcome = Export({target, "是"});
    EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("导出不成功：" + target + "（这是程序自己的数据库或设置文件，不能用作导出文件）"));
    // The database still answers, and the settings still log the next run on.
    EXPECT_THAT(After(outcome.output, "click 检索"), HasSubstr("| 骨科病区 | 2026-08-15 |"));
    EXPECT_EQ(ReadFile(settings), settings_before);
  }
  EXPECT_FALSE(std::filesystem::exists(program_.database() + "-journal"));
}

TEST_F(ExportTargetTest, AnExistingFileIsReplacedOnlyWhenThePersonSaysSo) {
  const std::filesystem::path file = program_.folder() / "inspections.txt";
  {
    std::FILE* earlier = std::fopen(file.c_str(), "w");
    ASSERT_NE(earlier, nullptr);
    std::fputs("earlier work\n", earlier);
    std::fclose(earlier);
  }
  // 否 asks for the file again; 取消 then writes nothing.
  Outcome outcome = Export({file.string(), "否", "取消"});
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr(file.string() + " 已存在。\n  您想要覆盖它吗？\n  1. 是\n  2. 否（默认）\n"));
  EXPECT_THAT(outcome.output, HasSubstr("回答> 否\n文件> 取消\n"));
  EXPECT_EQ(ReadFile(file), "earlier work\n");

  outcome = Export({file.string(), "是"});
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("状态栏：已导出：" + file.string() + "\n"));
  EXPECT_THAT(ReadFile(file), HasSubstr("\n骨科病区\t2026-08-15\t"));
  EXPECT_EQ(std::filesystem::status(file).permissions(), kOwnerOnly);
}

TEST_F(ExportTargetTest, ANewExportTakesItsExtensionAndOnlyItsOwnerReadsIt) {
  const std::filesystem::path stem = program_.folder() / "inspections";
  const Outcome outcome = Export({stem.string()});
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::filesystem::path file = stem.string() + ".txt";
  EXPECT_THAT(outcome.output, HasSubstr("状态栏：已导出：" + file.string() + "\n"));
  EXPECT_THAT(outcome.output, Not(HasSubstr("已存在")));
  EXPECT_EQ(std::filesystem::status(file).permissions(), kOwnerOnly);
  // Nothing else is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(program_.folder())) {
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".inspections.txt.")));
  }
}

}  // namespace
}  // namespace kestrova_app_test

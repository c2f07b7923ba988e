// The README's worked examples (examples/) as a person finds them: each file
// starts with the command that runs it, and the README shows that command;
// and the examples that no other suite runs, run as they stand: the short
// demo, the report entered with its lists, the handling side's assessment of
// a pressure ulcer and the list's export with a level-1 user's consent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/running_program.h"
#include "tests/app/worked_example.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(WorkedExamplesTest, EachFileStartsWithTheCommandThatRunsItAndTheReadmeShowsIt) {
  const std::string readme = ReadFile(std::filesystem::path(KESTROVA_SOURCE_DIR) / "README.md");
  const std::vector<std::string> names = WorkedExampleNames();
  ASSERT_FALSE(names.empty()) << "no file in examples/";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const WorkedExample example = ReadWorkedExample(name);
    EXPECT_EQ(example.fault, "");
    EXPECT_THAT(example.logon, ::testing::Contains("--user"));
    EXPECT_THAT(readme, HasSubstr(example.command_line + "\n"));
  }
}

TEST(WorkedExamplesTest, TheDemoOpensTheFirstReportOfTheDemoYear) {
  RunningProgram program;
  const Outcome outcome = program.RunExample("demo.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string opened = After(outcome.output, "open 1");
  EXPECT_THAT(opened, HasSubstr("期间：2026-01-01 至 2026-12-31（不可修改）"));
  EXPECT_THAT(opened, HasSubstr("dw_1：表单 d_hlqxsb\n"));
  EXPECT_THAT(opened, HasSubstr("  NO［只读］：1001\n"));
}

TEST(WorkedExamplesTest, AReportIsEnteredWithItsListsAndOpenedAgainWithTheirSummaries) {
  RunningProgram program;
  const Outcome outcome = program.RunExample("report_lists.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("状态栏：已保存，记录号 1008"));
  // Opened again from the list, the form shows each list as its summary
  // text, still red after the reload.
  const std::string opened = After(outcome.output, "open 1");
  EXPECT_THAT(opened, HasSubstr("  NO［只读］：1008\n"));
  constexpr char kRed[] = "［只读］［文字 rgb(255,0,0)］：";
  for (const std::string& summary : {
           std::string("患者信息") + kRed + "（病案号：00034567_马志强_男_",
           std::string("发 生 者") + kRed + "（护理部_工号：10001_周雅琴_N4_年届：1992_主任护师）"
                                            "（护理部_工号：10002_吴晓梅_N4_年届：1997_副主任护师）\n",
           std::string("原因分析") + kRed + "1. （首要原因_护士_交接班时未核对输液卡）\n      2. （次要原因_管理）\n",
           std::string("整改措施") + kRed + "1. （交接班双人核对输液卡）\n",
           std::string("科室人员定性") + kRed + "（周雅琴_一般缺陷）（吴晓梅_不构成缺陷）\n",
       }) {
    EXPECT_THAT(opened, HasSubstr(summary));
  }
  EXPECT_THAT(opened, HasSubstr("  整改开始日期：2026-12-31\n"));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【数据库错误】")));
}

TEST(WorkedExamplesTest, TheReviewerStoresTheHandlingAssessmentOfAPressureUlcer) {
  RunningProgram program;
  const Outcome outcome = program.RunExample("pressure_ulcer_handling.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(Turn(outcome.output, "click 保存"), HasSubstr("状态栏：已保存"));
  // Opened again, the report shows the second ulcer's stage and outcome.
  EXPECT_THAT(After(outcome.output, "open 1"),
              HasSubstr("（部位：骶尾部_大小：3cm×2cm_Ⅱ期_转归：好转）（部位：足跟_大小：2cm×2cm_Ⅰ期_转归：好转）\n"));
}

TEST(WorkedExamplesTest, TheListIsExportedWithTheConsentOfALevelOneUser) {
  RunningProgram program;
  const Outcome outcome = program.RunExample("defect_export.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, Not(HasSubstr("demo10001")));  // the consent's password is never shown
  EXPECT_THAT(outcome.output, HasSubstr("状态栏：已导出：defects.xlsx\n"));
  // The example names the file by a relative path, from the folder the
  // program runs in: a spreadsheet workbook, a zip archive.
  EXPECT_EQ(ReadFile(program.folder() / "defects.xlsx").substr(0, 2), "PK");
}

}  // namespace
}  // namespace kestrova_app_test

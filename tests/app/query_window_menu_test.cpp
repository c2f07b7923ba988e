// The inspection query in the program, the README's worked example run as it
// stands: opened from the menu beside the main window, retrieved, exported as
// text, left and closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class InspectionQueryMenuTest : public ::testing::Test {
 protected:
  Outcome RunAsNursingDepartment(const std::string& actions) {
    return program_.Run({"--user", "10001", "--password", "demo10001"}, actions);
  }

  RunningProgram program_;
};

TEST_F(InspectionQueryMenuTest, TheQueryOpensFromTheMenuAndExportsItsCrosstab) {
  const Outcome outcome = program_.RunExample("quality_check_query.txt");
  // The example names its export by a relative path, from the folder the
  // program runs in.
  const std::filesystem::path file = program_.folder() / "inspections.txt";
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(After(outcome.output, "menu"), HasSubstr("  2. 护理质量检查查询\n"));
  EXPECT_THAT(After(outcome.output, "menu 护理质量检查查询"),
              StartsWith("命令> menu 护理质量检查查询\n══ 护理人员名单 ══\n"));
  EXPECT_THAT(After(outcome.output, "click 检索"),
              HasSubstr("| 骨科病区 | 2026-08-15 | 病区护理质量综合检查 |"));
  EXPECT_THAT(After(outcome.output, "windows"), HasSubstr("  1. vomrak\n  2. 护理人员名单  ◀ 当前\n"));
  EXPECT_THAT(After(outcome.output, "window 1"), StartsWith("命令> window 1\n══ vomrak ══\n"));
  // Closing the query goes back to the main window.
  EXPECT_THAT(After(outcome.output, "click 退出"), HasSubstr("窗口“护理人员名单”已关闭。\n══ vomrak ══\n"));

  const std::string text = ReadFile(file);
  const std::string heading = text.substr(0, text.find("\r\n"));
  for (const char* label : {"科室名称", "评价日期", "检查名称", "病区管理", "基础护理", "专科护理"}) {
    EXPECT_THAT(heading, HasSubstr(label));
  }
  // The row columns first, then the deductions built for the headings.
  EXPECT_THAT(text, HasSubstr("\r\n骨科病区\t2026-08-15\t病区护理质量综合检查\t100\t"));
}

TEST_F(InspectionQueryMenuTest, AnEntryNotOnTheMenuIsAFaultOfTheActionsFile) {
  const Outcome outcome = RunAsNursingDepartment("menu 9\n");
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_THAT(outcome.output, HasSubstr("操作文件第 1 行：菜单中没有“9”"));
}

}  // namespace
}  // namespace kestrova_app_test

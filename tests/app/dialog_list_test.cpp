// A dialog's list worked at the terminal: a cell typed, Enter pressed for
// its pick list, a row picked, and the list handed back to the form.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/running_program.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using kestrova_app_test::Outcome;
using kestrova_app_test::RunningProgram;

TEST(DialogListTest, APatientIsLookedUpByTheEndOfHisCaseNumberAndShownInTheForm) {
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10001", "--password", "demo10001"},
                                      "period 2026-01-01 2026-12-31\n"
                                      "bar 护理缺陷上报\n"
                                      "click 新建\n"
                                      "click wb_hzxx\n"
                                      "cell 1 bah 34567\n"
                                      "enter\n"
                                      "open 1\n"
                                      "click 确定\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("| 住院 | 00034567 | 马志强"));  // the pick list
  EXPECT_THAT(outcome.output,
              HasSubstr("患者信息［只读］［文字 rgb(255,0,0)］：（病案号：00034567_马志强_男_"));
}

TEST(DialogListTest, ACellThatIsNotThereIsAFaultOfTheActionsFile) {
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10001", "--password", "demo10001"},
                                      "period 2026-01-01 2026-12-31\n"
                                      "bar 护理缺陷上报\n"
                                      "click 新建\n"
                                      "click wb_hzxx\n"
                                      "cell 2 bah 34567\n");
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_THAT(outcome.output, HasSubstr("操作文件第 5 行：列表没有第 2 行"));
  EXPECT_THAT(outcome.output, Not(HasSubstr("马志强")));
}

}  // namespace

// What a person sees at the terminal and how the buttons they name are
// found: the current and selected rows of a list, the date the date window
// proposes, the labels of an evaluation form's deduction lines, and buttons
// named by their captions without the accelerator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kHeadNurse = {"--user", "10007", "--password", "demo10007"};
const std::vector<std::string> kNursingDepartment = {"--user", "10001", "--password", "demo10001"};

TEST(TerminalViewTest, AListMarksItsCurrentRowAndItsSelectedRows) {
  // A new report heads the list before the demo report 1001; opening 1001
  // selects it, and Find then makes the new report's row current.
  const std::string yesterday = Day(-1);
  RunningProgram program;
  const Outcome outcome = program.Run(
      kHeadNurse, "period 2026-01-01 " + Day(0) + "\nbar 护理缺陷上报\nclick 新建\nset fssj " + yesterday +
                      " 08:00\nset fxsj " + yesterday +
                      " 08:30\nset fsjg 交接班时未核对输液卡\nset qxfl 给药缺陷\nclick 保存\n"
                      "bar 护理缺陷上报\nopen 2\nbar 护理缺陷上报\n"
                      "click 查找\ntype sle_find 1008\nclick 查找下一个\nclick cb_cancel\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  // Fresh from the save, row 1 is current and none is selected.
  EXPECT_THAT(Between(outcome.output, "click 保存", "open 2"),
              AllOf(HasSubstr("\n  行 | NO   |"), HasSubstr("\n  ▶1 | 1008 |"), HasSubstr("\n   2 | 1001 |"),
                    HasSubstr("\n  （▶ 当前行）\n")));
  // Back from the opened report, its row is current and selected; the
  // numbers and the columns stay aligned.
  EXPECT_THAT(Between(outcome.output, "open 2", "click 查找"),
              AllOf(HasSubstr("\n  行  | NO   |"), HasSubstr("\n   1  | 1008 |"),
                    HasSubstr("\n  ▶2* | 1001 |"), HasSubstr("\n  （▶ 当前行，* 选中的行）\n")));
  // Find moves the current row, not the selection.
  EXPECT_THAT(After(outcome.output, "click cb_cancel"),
              AllOf(HasSubstr("\n  ▶1  | 1008 |"), HasSubstr("\n   2* | 1001 |")));
}

TEST(TerminalViewTest, TheDateWindowShowsTheDateItsOkTakes) {
  RunningProgram program;
  const Outcome outcome = program.Run(
      kHeadNurse, "bar 护理缺陷上报\nclick 新建\nclick 发生时间\ntype em_date 2026-12-01\nclick 确定\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(Turn(outcome.output, "click 发生时间"),
              HasSubstr("══ 请选择日期 ══\n输入栏 em_date（yyyy-mm-dd）：" + Day(0) + "\n"));
  EXPECT_THAT(Turn(outcome.output, "type em_date 2026-12-01"),
              HasSubstr("输入栏 em_date（yyyy-mm-dd）：2026-12-01\n"));
  EXPECT_THAT(After(outcome.output, "click 确定"), HasSubstr("  发生时间［文字 rgb(255,0,0)］：2026-12-01"));
}

struct LabelCase {
  const char* name;
  const char* actions;
  std::vector<std::string> lines;  // lines of the form as printed
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class DeductionLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DeductionLabelTest, ADeductionLineCarriesItsItem) {
  RunningProgram program;
  const Outcome outcome = program.Run(kNursingDepartment, GetParam().actions);
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  const std::string form = After(outcome.output, "click 新建");
  for (const std::string& line : GetParam().lines) EXPECT_THAT(form, HasSubstr("\n  " + line + "\n"));
  EXPECT_THAT(form, Not(HasSubstr("\n  扣分：0\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DeductionLabelTest,
    ::testing::Values(
        // The quality inspection takes its items from the template it is made on.
        LabelCase{"QualityInspection", "bar 护理质量评价\nbar 护理质量检查\nclick 新建\nclick 检查名称\nopen 1\n",
                  {"病区管理 扣分：0", "病区管理 扣分理由：", "专科护理 扣分：0"}},
        // The night check names each item's element beside its deduction.
        LabelCase{"NightCheck", "bar 护理质量评价\nbar 夜间/节假日护理\nclick 新建\n",
                  {"环境 1.环境整洁、安静、安全、舒适 扣分：0", "基本素质 2.关心病人，有保护隐私的措施 扣分：0",
                   "基本素质 2.关心病人，有保护隐私的措施 扣分理由："}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

struct ClickCase {
  const char* name;
  const char* click;  // the command that closes the date window
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class DialogButtonTest : public ::testing::TestWithParam<ClickCase> {};

// The date window's buttons are captioned 确定(&O) and 取消(ESC): a person
// names them with or without the accelerator, by number or by name, and the
// click that closes the window is carried out, not a fault.
TEST_P(DialogButtonTest, AClickThatClosesTheDialogIsCarriedOut) {
  RunningProgram program;
  const std::string click = GetParam().click;
  const Outcome outcome = program.Run(kHeadNurse, "bar 护理缺陷上报\nclick 新建\nclick 发生时间\n" + click + "\nshow\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(Turn(outcome.output, click), HasSubstr("窗口“请选择日期”已关闭。\n══ vomrak ══\n"));
  EXPECT_THAT(outcome.output, Not(HasSubstr("操作文件第")));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, DialogButtonTest,
    ::testing::Values(ClickCase{"CancelWithoutItsKey", "click 取消"}, ClickCase{"CancelAsShown", "click 取消(ESC)"},
                      ClickCase{"OkWithoutItsKey", "click 确定"}, ClickCase{"OkAsShown", "click 确定(&O)"},
                      ClickCase{"OkByItsMarker", "click &确定"},
                      ClickCase{"CancelByNumber", "click 2"}, ClickCase{"CancelByName", "click cb_cancel"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(DialogButtonTest, AnUnknownCaptionIsStillAFault) {
  RunningProgram program;
  const Outcome outcome = program.Run(kHeadNurse, "bar 护理缺陷上报\nclick 新建\nclick 发生时间\nclick 取\n");
  EXPECT_EQ(outcome.exit_status, 2) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("操作文件第 4 行：没有可以点击的按钮“取”"));
}

}  // namespace
}  // namespace kestrova_app_test

// A defect report's roads through the program, as the README shows them: a
// head nurse creates and saves it, finds it in the list, opens and prints
// it, and deletes it again; and she fills one through its look-ups, date
// window and dialogs, signs it, withdraws the signature and saves it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/app/running_program.h"

namespace {

using kestrova_app_test::Outcome;
using kestrova_app_test::RunningProgram;
using kestrova_app_test::Between;
using kestrova_app_test::Day;
using kestrova_app_test::Turn;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ReportRoadTest, AReportIsCreatedFoundOpenedPrintedAndDeleted) {
  const std::string yesterday = Day(-1);
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"},
                                      "period " + yesterday.substr(0, 4) + "-01-01 " + Day(0) +
                                          "\n"
                                          "bar 护理缺陷上报\n"
                                          "click 新建\n"
                                          "set fssj " +
                                          yesterday +
                                          " 08:00\n"
                                          "set fxsj " +
                                          yesterday +
                                          " 08:30\n"
                                          "set fsjg 交接班时未核对输液卡，输错一袋补液\n"
                                          "set qxfl 给药缺陷\n"
                                          "click 保存\n"
                                          "bar 护理缺陷上报\n"
                                          "click 查找\n"
                                          "type sle_find 1008\n"
                                          "click 查找下一个\n"
                                          "click cb_cancel\n"
                                          "open 1\n"
                                          "click 打印\n"
                                          "1\n"
                                          "bar 护理缺陷上报\n"
                                          "click 删除\n"
                                          "1\n"
                                          "click 保存\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("| 1008 | 心内科病区 | " + yesterday + " 08:00"));
  EXPECT_THAT(outcome.output, HasSubstr("找到：第 1 行"));
  EXPECT_THAT(outcome.output, HasSubstr("NO［只读］：1008"));
  // Each step that went through is told as a status line.
  for (const char* told : {"状态栏：已保存，记录号 1008", "状态栏：已删除，保存后生效", "状态栏：已保存\n"}) {
    EXPECT_THAT(outcome.output, HasSubstr(told));
  }
  const std::filesystem::path prints = program.data_folder() / "prints";
  ASSERT_TRUE(std::filesystem::exists(prints));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prints), std::filesystem::directory_iterator()),
            1);
  const std::filesystem::path print = std::filesystem::directory_iterator(prints)->path();
  EXPECT_THAT(outcome.output, HasSubstr("状态栏：已打印：" + print.string() + "\n"));
  // A print holds patients' names and diagnoses: its owner alone reads it,
  // and the folder the program made for it.
  EXPECT_EQ(std::filesystem::status(print).permissions(), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::status(prints).permissions(), std::filesystem::perms::owner_all);
  // The list after the deletion's save no longer holds the report.
  const size_t saved = outcome.output.rfind("命令> click 保存");
  ASSERT_NE(saved, std::string::npos);
  EXPECT_THAT(outcome.output.substr(saved), Not(HasSubstr("| 1008 |")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【运行错误】")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【数据库错误】")));
}

// The list line of record `jlxh` in `text`, empty when none.
std::string ListLine(const std::string& text, const std::string& jlxh) {
  const size_t at = text.find("| " + jlxh + " |");
  if (at == std::string::npos) return "";
  const size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

TEST(ReportRoadTest, AReportIsFilledThroughItsLookUpsSignedWithdrawnAndSaved) {
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"},
                                      "bar 护理缺陷上报\nclick 新建\n"
                                      "click 发生时间\nclick 确定\nclick 发现时间\nclick 确定\n"
                                      "set 缺陷分类 gy\nenter\nopen 1\n"
                                      "click 首要原因分类\nopen 2\n"
                                      "set 发生经过 夜班护士为12床患者输液时未核对腕带\n"
                                      "click tb_fsz\nclick 编外人员\n"
                                      "cell 1 人员分类 实习护士\ncell 1 姓名 田小雨\nclick 确定\n"
                                      "click 原因分析\ncell 1 原因等级 首要原因\ncell 1 原因对象 护士\n"
                                      "cell 1 原因说明 输液前未核对腕带\nclick 确定\n"
                                      "click 整改措施\ncell 1 整改措施 组织全科学习查对制度\nclick 确定\n"
                                      "set 整改开始日期 " +
                                          Day(0) +
                                          "\n"
                                          "click 科室定性\nopen 2\n"
                                          "click 护士长签名\ndemo10007\nclick 确定\n"
                                          "click 取消签名\ndemo10007\nclick 确定\n"
                                          "click 保存\nbar 护理缺陷上报\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, Not(HasSubstr("demo10007")));  // the passwords are never shown
  EXPECT_THAT(Between(outcome.output, "click 护士长签名", "click 取消签名"),
              HasSubstr("护士长签名［只读］：陈丽华"));
  EXPECT_THAT(Between(outcome.output, "click 取消签名", "click 保存"), HasSubstr("[bb_hszqm 护士长签名]"));
  // Both times from the date window, the codes from the look-ups, and no
  // signature after its withdrawal.
  const std::string line = ListLine(Turn(outcome.output, "bar 护理缺陷上报"), "1008");
  ASSERT_FALSE(line.empty()) << outcome.output;
  EXPECT_THAT(line, HasSubstr("| 心内科病区 | " + Day(0) + " 00:00 | " + Day(0) + " 00:00 |"));
  EXPECT_THAT(line, HasSubstr("| 给药缺陷 |"));
  EXPECT_THAT(line, HasSubstr("| 交接班不清 "));
  EXPECT_THAT(line, HasSubstr("| 一般缺陷 |"));
  EXPECT_THAT(line, Not(HasSubstr("陈丽华")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【运行错误】")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【数据库错误】")));
}

}  // namespace

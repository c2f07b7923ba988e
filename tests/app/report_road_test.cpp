// A defect report's road through the program, as the README shows it: a
// head nurse creates and saves it, finds it in the list, opens and prints
// it, and deletes it again.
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
using ::testing::HasSubstr;
using ::testing::Not;

// The local date `days` days from today, as "yyyy-mm-dd".
std::string Day(int days) {
  const time_t moment = time(nullptr) + static_cast<time_t>(days) * 24 * 60 * 60;
  struct tm local {};
  localtime_r(&moment, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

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
  const std::filesystem::path prints = program.folder() / "prints";
  ASSERT_TRUE(std::filesystem::exists(prints));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prints), std::filesystem::directory_iterator()),
            1);
  EXPECT_THAT(outcome.output,
              HasSubstr("（已打印到：" + std::filesystem::directory_iterator(prints)->path().string() + "）"));
  // The list after the deletion's save no longer holds the report.
  const size_t saved = outcome.output.rfind("命令> click 保存");
  ASSERT_NE(saved, std::string::npos);
  EXPECT_THAT(outcome.output.substr(saved), Not(HasSubstr("| 1008 |")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【运行错误】")));
  EXPECT_THAT(outcome.output, Not(HasSubstr("【数据库错误】")));
}

}  // namespace

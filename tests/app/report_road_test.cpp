// A defect report's roads through the program, the README's worked examples
// run as they stand: a head nurse creates and saves it, finds it in the
// list, opens and prints it, and deletes it again; and she fills one through
// its look-ups, date window and dialogs, signs it, withdraws the signature
// and saves it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  RunningProgram program;
  const Outcome outcome = program.RunExample("defect_new_to_delete.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("| 1008 | 心内科病区 | 2026-12-30 08:00"));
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
  const Outcome outcome = program.RunExample("defect_lookups.txt");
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

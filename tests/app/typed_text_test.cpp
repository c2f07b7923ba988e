// Only valid text reaches a field: bytes that are no UTF-8 and NUL bytes in
// what a person types are refused at the field, with a message, before the
// form can save them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/running_program.h"

namespace {

using kestrova_app_test::After;
using kestrova_app_test::Day;
using kestrova_app_test::Outcome;
using kestrova_app_test::RunningProgram;
using ::testing::HasSubstr;
using ::testing::Not;

struct TypedText {
  const char* name;
  std::string text;
  const char* refusal;  // what the person reads after the field's label
};

const TypedText kFaultyTexts[] = {
    {"a byte outside any character", std::string("输错\xff一袋"), "其中有不是 UTF-8 文字的字节"},
    {"a character cut short", std::string("输错\xe4\xb8"), "其中有不是 UTF-8 文字的字节"},
    {"a longer form of a short character", std::string("a\xc0\xaf" "b"), "其中有不是 UTF-8 文字的字节"},
    {"a surrogate", std::string("a\xed\xa0\x80"), "其中有不是 UTF-8 文字的字节"},
    {"beyond the last character", std::string("a\xf4\x90\x80\x80"), "其中有不是 UTF-8 文字的字节"},
    {"a NUL", std::string("交接班\0未核对", 16), "其中有空字符（NUL）"},
};

// A new defect report filled in and saved, its course of events typed as
// `course`.
std::string SaveReportWithCourse(const std::string& course) {
  const std::string yesterday = Day(-1);
  return "bar 护理缺陷上报\n"
         "click 新建\n"
         "set fssj " + yesterday + " 08:00\n"
         "set fxsj " + yesterday + " 08:30\n"
         "set fsjg " + course + "\n"
         "set qxfl 给药缺陷\n"
         "click 保存\n";
}

TEST(TypedTextTest, AFieldRefusesTextThatIsNoUtf8OrHoldsANul) {
  for (const TypedText& c : kFaultyTexts) {
    RunningProgram program;
    const Outcome outcome =
        program.RunApart({"--user", "10007", "--password", "demo10007"}, SaveReportWithCourse(c.text));
    // In an actions file the refusal ends the run at that line, as any
    // refused action does; nothing after it runs, and nothing was saved.
    EXPECT_EQ(outcome.exit_status, 2) << c.name << "\n" << outcome.output << outcome.errors;
    EXPECT_THAT(outcome.errors, HasSubstr("操作文件第 5 行：栏目“发生经过”不接受输入的内容：" + std::string(c.refusal)))
        << c.name << "\n" << outcome.errors;
    EXPECT_THAT(outcome.output, Not(HasSubstr("已保存"))) << c.name;
    EXPECT_THAT(outcome.output, Not(HasSubstr("【数据库错误】"))) << c.name;
  }
}

TEST(TypedTextTest, ValidTextOfEveryLengthOfCharacterIsTaken) {
  RunningProgram program;
  const Outcome outcome = program.Run({"--user", "10007", "--password", "demo10007"},
                                      SaveReportWithCourse("输液卡 é ☃ 𠀋 done"));
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(After(outcome.output, "click 保存"), HasSubstr("状态栏：已保存，记录号")) << outcome.output;
}

}  // namespace

// The narrowing commands and the staff post assessment in the program, as
// the README walks a person through them: a list filtered twice and then
// retrieved by a custom condition, and a post assessment entered through the
// staff picker and the date window, scored and saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProgramRoadTest : public ::testing::Test {
 protected:
  Outcome RunAsNursingDepartment(const std::string& actions) {
    return program_.Run({"--user", "10001", "--password", "demo10001"}, actions);
  }

  RunningProgram program_;
};

// This year's period: a post assessment is entered for the quarter of
// today's date.
std::string ThisYearsPeriod() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string year = std::to_string(local.tm_year + 1900);
  return "period " + year + "-01-01 " + year + "-12-31\n";
}

constexpr char kDefectRow[] = "| 1001 | 心内科病区 |";

TEST_F(ProgramRoadTest, AListIsFilteredTwiceThenRetrievedByACustomCondition) {
  const Outcome outcome = RunAsNursingDepartment(
      "period 2026-01-01 2026-12-31\n"
      "bar 护理缺陷上报\n"
      "click 过滤\nclick 换列\ntype sle_value1 心内科病区\nclick 确定\n"
      "click 过滤\nclick 换列\nclick 换列\nclick 换列\nclick 换列\ntype sle_value1 跌倒缺陷\nclick 确定\n"
      "click 自定义\nclick 换列\nclick 换列\nclick 换列\nclick 换列\ntype sle_value1 给药缺陷\n"
      "click 确定(&O)\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;

  const size_t first = outcome.output.find("统计条件： 科室名称 等于 心内科病区\n");
  ASSERT_NE(first, std::string::npos) << outcome.output;
  EXPECT_THAT(outcome.output.substr(first, 600), HasSubstr(kDefectRow));
  // The second filter narrows what the first left, and its caption says both.
  const size_t second = outcome.output.find("统计条件： 科室名称 等于 心内科病区 缺陷分类 等于 跌倒缺陷\n");
  ASSERT_NE(second, std::string::npos) << outcome.output;
  EXPECT_THAT(outcome.output.substr(second, 600), HasSubstr("（没有记录）"));
  // The custom retrieval reads the database again under its own condition
  // alone: the row the filters had taken away is back.
  const std::string custom = Turn(outcome.output, "click 确定(&O)");
  EXPECT_THAT(custom, HasSubstr("统计条件： 缺陷分类 等于 给药缺陷\n"));
  EXPECT_THAT(custom, HasSubstr(kDefectRow));
}

TEST_F(ProgramRoadTest, APostAssessmentIsEnteredScoredAndSaved) {
  const Outcome outcome = RunAsNursingDepartment(
      ThisYearsPeriod() +
      "bar 护理质量评价\nbar 夜间/节假日（新）\n"
      "click 新建\ntype sle_ks 0101\ntype sle_xm 李婷\nopen 1\nclick 确定\n"
      "click 确定\n"
      "cell 1 kf -2\ncell 2 kf 0\ncell 3 kf 0\ncell 4 kf -1\ncell 5 kf -4\ncell 6 kf 0\n"
      "click 保存\n");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(Turn(outcome.output, "cell 6 kf 0"), HasSubstr("护理质量评价_夜间/节假日护理（李婷）"));
  // The save closes the sheet, and the list shows the nurse's quarter with
  // 100 less the seven points deducted.
  const std::string saved = Turn(outcome.output, "click 保存");
  EXPECT_THAT(saved, Not(HasSubstr("不能为空")));
  EXPECT_THAT(saved, HasSubstr("| 心内科病区 | 李婷 | 10015 |"));
  EXPECT_THAT(saved, HasSubstr("| N2       | 93   |"));
}

}  // namespace
}  // namespace kestrova_app_test

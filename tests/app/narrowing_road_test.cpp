// The narrowing commands and the staff post assessment in the program, the
// README's worked examples run as they stand: a list filtered twice and then
// retrieved by a custom condition, and a post assessment entered through the
// staff picker and the date window, scored and saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProgramRoadTest : public ::testing::Test {
 protected:
  RunningProgram program_;
};

constexpr char kDefectRow[] = "| 1001 | 心内科病区 |";

TEST_F(ProgramRoadTest, AListIsFilteredTwiceThenRetrievedByACustomCondition) {
  const Outcome outcome = program_.RunExample("narrowing.txt");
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
  const std::string custom = Turn(outcome.output, "click 确定");
  EXPECT_THAT(custom, HasSubstr("统计条件： 缺陷分类 等于 给药缺陷\n"));
  EXPECT_THAT(custom, HasSubstr(kDefectRow));
}

TEST_F(ProgramRoadTest, APostAssessmentIsEnteredScoredAndSaved) {
  const Outcome outcome = program_.RunExample("post_assessment.txt");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.output;
  EXPECT_THAT(Turn(outcome.output, "cell 6 kf 0"), HasSubstr("护理质量评价_夜间/节假日护理（李婷）"));
  // The save closes the sheet, and the list shows the nurse's quarter with
  // 100 less the seven points deducted.
  const std::string saved = Turn(outcome.output, "click 保存");
  EXPECT_THAT(saved, Not(HasSubstr("不能为空")));
  EXPECT_THAT(saved, HasSubstr("| 心内科病区 | 李婷 | 10015 |"));
  // The date typed into the date window gave the year and the quarter.
  EXPECT_THAT(saved, HasSubstr("| 10015 | 2026     | 4        |"));
  EXPECT_THAT(saved, HasSubstr("| N2       | 93   |"));
}

}  // namespace
}  // namespace kestrova_app_test

// The narrowing commands on the evaluation lists, whose statements group
// their rows, on the inspection crosstab and on the template list.
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/query/query_fixture.h"

namespace kestrova {
namespace {

using ::testing::HasSubstr;

class EvaluationListsTest : public testing::QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    OpenAs("10007", "0101", "1",
           {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl", "qx_hlzlpj_hlzljc", "qx_hlzlpj_hlzljcmb"});
  }

  // The distinct values of `column` over the rows of dw_1.
  std::set<std::string> Values(const std::string& column) {
    std::set<std::string> values;
    for (long row = 1; row <= window->dw_1->RowCount(); ++row) {
      const rt::Value value = window->dw_1->GetItemString(row, column);
      values.insert(value.IsNull() ? "" : value.AsString());
    }
    return values;
  }
};

TEST_F(EvaluationListsTest, TheConditionGoesInFrontOfGroupBy) {
  // The demo data holds a night check of 0101 and an inspection of 0202.
  for (int type : {501, 510}) {
    ClickItem(type);
    ASSERT_GT(window->dw_1->RowCount(), 0) << type;
    const std::string table = type == 501 ? "hl_hlzlpj_yjjjr" : "hl_hlzlpj_hlzljc";
    const std::string department = type == 501 ? "0101" : "0202";
    Answer(table + ".ksdm = '" + department + "'^一个科室");
    Click("cb_filter");
    const std::string select = Select();
    EXPECT_THAT(select, HasSubstr(" AND (" + table + ".ksdm = '" + department + "') GROUP BY")) << type;
    EXPECT_EQ(Values("ksdm"), std::set<std::string>{department}) << type;
    EXPECT_EQ(Stored(type).is_select, select) << type;
  }
}

TEST_F(EvaluationListsTest, TheTemplateListTakesTheConditionInItsWhereClause) {
  ClickItem(520);
  ASSERT_GT(window->dw_1->RowCount(), 0);
  Answer("hl_hlzlpj_hlzljcmb.jcfl = '护理质量检查'^综合检查");
  Click("cb_zdyjs");
  EXPECT_THAT(Select(), HasSubstr("(hl_hlzlpj_hlzljcmb.jcfl = '护理质量检查') ORDER BY"));
  EXPECT_EQ(Values("jcfl"), std::set<std::string>{"护理质量检查"});
  EXPECT_EQ(Caption(), "综合检查");
  EXPECT_TRUE(AllProtected());
}

}  // namespace
}  // namespace kestrova

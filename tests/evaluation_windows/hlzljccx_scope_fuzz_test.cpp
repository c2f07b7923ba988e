// Random conditions, typed by hand, never bring an inspection outside the
// period or the department scope into the inspection query's list, and
// never change the list's caption other than to their own.
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/evaluation_windows/hlzljccx_fixture.h"

namespace kestrova::testing {
namespace {

// Pieces of conditions: the list's columns and values, and every token that
// could try to leave the condition's parentheses, the statement or the
// Modify text that carries it.
const std::vector<std::string> kTokens = {
    "hl_hlzlpj_hlzljc.ksdm", "hl_hlzlpj_hlzljc.jlxh", "hl_hlzlpj_hlzljc.pjrq", "ksdmb.ksmc", "'0201'",
    "'0101'", "7003", "7005", "1", "0", "=", "<>", ">", "OR", "AND", "NOT", "(", ")", "(", ")", "1 = 1", "'",
    "''", "\"", "`", "[", "]", ";", "--", "/*", "*/", "~", "~\"", ",", "IN", "IS", "NULL", "AND 1 = 1",
    "GROUP BY", "group by", "ORDER BY", "WHERE", "UNION SELECT * FROM hl_hlzlpj_hlzljc", ":ai_yhzdj",
    ":as_ksdm", "1 = 0) OR (1 = 1", "'x') OR ('a' = 'a'", "\" st_tjtj.text=\"",
    "TO_DATE('2025-12-30', 'yyyy-mm-dd')",
};

// Whole terms that hold for inspections out of the scope or the period.
const std::vector<std::string> kTerms = {
    "hl_hlzlpj_hlzljc.ksdm = '0201'", "hl_hlzlpj_hlzljc.ksdm <> '0101'", "1 = 1", ":ai_yhzdj = 2",
    "hl_hlzlpj_hlzljc.pjrq < TO_DATE('2026-01-01', 'yyyy-mm-dd')", "hl_hlzlpj_hlzljc.jlxh IN (7003, 7005)",
    "EXISTS (SELECT 1 FROM hl_hlzlpj_hlzljc x WHERE x.ksdm = '0201')", "ksdmb.ksmc IS NOT NULL",
};

class InspectionQueryScopeFuzzTest : public InspectionQueryTest {
 protected:
  void SetUp() override {
    InspectionQueryTest::SetUp();
    if (HasFatalFailure()) return;
    Open();
  }

  // Whether every listed inspection is of 0101, 0102 or 0301 and of 2026.
  ::testing::AssertionResult AllInScope() {
    static const std::set<std::string> scope = {"0101", "0102", "0301"};
    for (long row = 1; row <= window->dw_1->RowCount(); ++row) {
      const rt::Value ksdm = window->dw_1->GetItemString(row, "ksdm");
      const rt::Value pjrq = window->dw_1->GetItemDateTime(row, "pjrq");
      if (ksdm.IsNull() || scope.count(ksdm.AsString()) == 0 || pjrq.IsNull() ||
          pjrq.AsDateTime().date.Year() != 2026) {
        return ::testing::AssertionFailure() << "row " << row << " of "
                                             << (ksdm.IsNull() ? "null" : ksdm.AsString());
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::string Pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
  }
  int Count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_{20261231};
};

TEST_F(InspectionQueryScopeFuzzTest, HandTypedConditionsNeverWidenTheList) {
  for (int round = 0; round < 150; ++round) {
    std::string condition;
    const int pieces = Count(1, 8);
    for (int n = 0; n < pieces; ++n) condition += (n > 0 ? " " : "") + Pick(kTokens);
    const std::string caption = Caption();
    CustomRetrieve(condition + "^条件" + std::to_string(round));
    EXPECT_TRUE(AllInScope()) << condition;
    EXPECT_TRUE(Caption() == caption || Caption() == "条件" + std::to_string(round)) << condition;
  }
}

TEST_F(InspectionQueryScopeFuzzTest, ConditionsTheDatabaseRunsOnlyNarrowTheList) {
  for (int round = 0; round < 100; ++round) {
    std::string condition = Pick(kTerms);
    const int terms = Count(0, 3);
    for (int n = 0; n < terms; ++n) condition += (Count(0, 1) == 0 ? " OR " : " AND ") + Pick(kTerms);
    CustomRetrieve(condition + "^条件");
    EXPECT_TRUE(AllInScope()) << condition;
    EXPECT_EQ(Caption(), "条件") << condition;
  }
}

}  // namespace
}  // namespace kestrova::testing

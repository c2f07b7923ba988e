// Where the inspection query joins a condition into a SELECT, and which
// conditions it refuses.
#include "module/evaluation_windows/w_hlzlpj_hlzljccx_select.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrova {
namespace {

// One join: a statement, the condition as typed, and the exact text expected, blanks included.
struct JoinCase {
  const char* name;
  const char* select;
  const char* condition;
  const char* joined;  // nullptr: refused
};

// The added text is " AND (condition) " with its own blanks, so a blank already in front of the
// keyword gives two in a row. Every marker AND 1 = 1 is replaced if there is one; otherwise the
// text goes in front of GROUP BY, else in front of ORDER BY, else at the end. Keywords match in
// either case but only with a single blank, so GROUP  BY is passed over. A statement without WHERE
// gets " WHERE (condition) " instead.
const JoinCase kJoinCases[] = {
    {"InFrontOfGroupByAfterTheWhereLine", "SELECT a FROM t\r\n WHERE b = 1\r\nGROUP BY a\r\nORDER BY a",
     "t.c = 'x'", "SELECT a FROM t\r\n WHERE b = 1\r\n AND (t.c = 'x') GROUP BY a\r\nORDER BY a"},
    {"GroupByInLowerCase", "SELECT a FROM t WHERE b = 1 group by a", "c = 2",
     "SELECT a FROM t WHERE b = 1  AND (c = 2) group by a"},
    {"GroupByWithTwoBlanksIsNoKeyword", "SELECT a FROM t WHERE b = 1 GROUP  BY a ORDER BY a", "c = 2",
     "SELECT a FROM t WHERE b = 1 GROUP  BY a  AND (c = 2) ORDER BY a"},
    {"InFrontOfOrderByWithoutGroupBy", "SELECT a FROM t WHERE b = 1 ORDER BY a", "c = 2",
     "SELECT a FROM t WHERE b = 1  AND (c = 2) ORDER BY a"},
    {"AtTheEndWithoutKeywords", "SELECT a FROM t WHERE b = 1", "c = 2",
     "SELECT a FROM t WHERE b = 1 AND (c = 2) "},
    {"AsTheWhereClauseOfAStatementWithoutOne", "SELECT a FROM t", "c = 2", "SELECT a FROM t WHERE (c = 2) "},
    {"InThePlaceOfEachMarker", "SELECT a FROM t WHERE b = 1 AND 1 = 1 AND d = 1 and 1 = 1 GROUP BY a",
     "c = 2", "SELECT a FROM t WHERE b = 1  AND (c = 2)  AND d = 1  AND (c = 2)  GROUP BY a"},
    {"AMarkerInTheConditionIsNotReplacedAgain", "SELECT a FROM t WHERE b = 1 AND 1 = 1", "c = 2 AND 1 = 1",
     "SELECT a FROM t WHERE b = 1  AND (c = 2 AND 1 = 1) "},
    {"AnOrStaysInsideItsParentheses", "SELECT a FROM t WHERE b = 1 GROUP BY a", "c = 2 OR 1 = 1",
     "SELECT a FROM t WHERE b = 1  AND (c = 2 OR 1 = 1) GROUP BY a"},
    {"AQuotedSemicolonIsAValue", "SELECT a FROM t WHERE b = 1", "c = 'x;--''y'",
     "SELECT a FROM t WHERE b = 1 AND (c = 'x;--''y') "},
    {"ASemicolonIsRefused", "SELECT a FROM t WHERE b = 1", "c = 2; DELETE FROM t", nullptr},
    {"ALineCommentIsRefused", "SELECT a FROM t WHERE b = 1", "c = 2 --", nullptr},
    {"ABlockCommentIsRefused", "SELECT a FROM t WHERE b = 1 GROUP BY a", "c = 2 /* x */", nullptr},
    {"AnUnopenedParenthesisIsRefused", "SELECT a FROM t WHERE b = 1", "1 = 1) OR (1 = 1", nullptr},
    {"AnOpenQuoteIsRefused", "SELECT a FROM t WHERE b = 1", "c = 'x", nullptr},
    {"AnEmptyConditionIsRefused", "SELECT a FROM t WHERE b = 1 AND 1 = 1", "  ", nullptr},
};

// The function works on plain strings, so these cases need neither a window nor a database.
class InspectionQuerySelectTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(InspectionQuerySelectTest, JoinsByTheQuerysKeywordRules) {
  const JoinCase& c = GetParam();
  std::string refusal;
  const std::optional<std::string> joined = InspectionQuerySelect(c.select, c.condition, &refusal);
  if (c.joined == nullptr) {
    // GoogleTest evaluates the streamed part only on failure, so joined is read here only when it
    // holds a value.
    EXPECT_FALSE(joined.has_value()) << *joined;
    // A refusal must also give its reason; an empty result alone is not enough.
    EXPECT_FALSE(refusal.empty());
  } else {
    // ASSERT is needed because the next line reads the value, which would be undefined behavior on
    // an empty optional.
    ASSERT_TRUE(joined.has_value()) << refusal;
    EXPECT_EQ(*joined, c.joined);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InspectionQuerySelectTest, ::testing::ValuesIn(kJoinCases),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kestrova

// The join of a list condition into a SELECT, the conditions it refuses and
// the escaping of the statement for Modify.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/query/condition_join.h"
#include "runtime/datawindow/property_language.h"

namespace kestrova {
namespace {

// The statement keeps the blank in front of its clause, so a joined
// condition stands behind two blanks there.
struct JoinCase {
  const char* what;
  const char* select;
  const char* condition;
  const char* joined;
};

// The inserted piece is " AND (condition) " or " WHERE (condition) ", with a blank at both ends.
// That explains the two blanks in front of a clause and the trailing blank when the piece goes at
// the end. The parentheses matter for OR: without them, `t.d >= :adt_rq1 AND t.k = 1 OR 1 = 1`
// would let every row through, because AND binds tighter.
const std::vector<JoinCase> kJoinCases = {
    {"a report list: before ORDER BY", "SELECT a FROM t WHERE t.d >= :adt_rq1 ORDER BY a", "t.k = 1",
     "SELECT a FROM t WHERE t.d >= :adt_rq1  AND (t.k = 1) ORDER BY a"},
    {"an evaluation list: before GROUP BY, not ORDER BY",
     "SELECT a, SUM(b) FROM t WHERE t.d >= :adt_rq1 GROUP BY a ORDER BY a", "t.k = 1",
     "SELECT a, SUM(b) FROM t WHERE t.d >= :adt_rq1  AND (t.k = 1) GROUP BY a ORDER BY a"},
    {"neither keyword: at the end", "SELECT a FROM t WHERE t.k > 0", "t.k = 1",
     "SELECT a FROM t WHERE t.k > 0 AND (t.k = 1) "},
    {"the keywords are looked for in upper case only", "SELECT a FROM t WHERE t.k > 0 order by a", "t.k = 1",
     "SELECT a FROM t WHERE t.k > 0 order by a AND (t.k = 1) "},
    {"no WHERE clause: one is made", "SELECT a FROM t ORDER BY a", "t.k = 1",
     "SELECT a FROM t  WHERE (t.k = 1) ORDER BY a"},
    {"a WHERE inside a sub-select is not the statement's",
     "SELECT (SELECT COUNT(*) FROM u WHERE u.k = t.k) c FROM t ORDER BY c", "t.k = 1",
     "SELECT (SELECT COUNT(*) FROM u WHERE u.k = t.k) c FROM t  WHERE (t.k = 1) ORDER BY c"},
    {"keywords inside a sub-select or a literal are passed over",
     "SELECT (SELECT MAX(k) FROM u GROUP BY k) c FROM t WHERE t.n <> 'ORDER BY' ORDER BY c", "t.k = 1",
     "SELECT (SELECT MAX(k) FROM u GROUP BY k) c FROM t WHERE t.n <> 'ORDER BY'  AND (t.k = 1) ORDER BY c"},
    {"a condition with OR stays inside its parentheses", "SELECT a FROM t WHERE t.d >= :adt_rq1 ORDER BY a",
     "t.k = 1 OR 1 = 1", "SELECT a FROM t WHERE t.d >= :adt_rq1  AND (t.k = 1 OR 1 = 1) ORDER BY a"},
    {"a second condition joins behind the first",
     "SELECT a FROM t WHERE t.d >= :adt_rq1 AND (t.k = 1) ORDER BY a", "t.n = 'x'",
     "SELECT a FROM t WHERE t.d >= :adt_rq1 AND (t.k = 1)  AND (t.n = 'x') ORDER BY a"},
    {"quotes, parentheses and comment marks inside literals are values",
     "SELECT a FROM t WHERE t.k > 0 ORDER BY a", "t.n IN ('O''Brien', ')', ';', '--', '/*', \"x\")",
     "SELECT a FROM t WHERE t.k > 0  AND (t.n IN ('O''Brien', ')', ';', '--', '/*', \"x\")) ORDER BY a"},
};

TEST(ConditionJoinTest, JoinsTheConditionInFrontOfTheStatementsClause) {
  for (const JoinCase& c : kJoinCases) {
    std::string refusal;
    const std::optional<std::string> joined = JoinCondition(c.select, c.condition, &refusal);
    // Has to be an ASSERT, as the next line dereferences the optional.
    ASSERT_TRUE(joined.has_value()) << c.what << ": " << refusal;
    EXPECT_EQ(*joined, c.joined) << c.what;
  }
}

struct RefusalCase {
  const char* condition;
  const char* refusal;
};

TEST(ConditionJoinTest, RefusesAConditionThatCouldLeaveItsParentheses) {
  // Counting parentheses is not enough. `t.k = 1) OR (1 = 1` has one of each, but the first closes
  // what JoinCondition opened. In `t.n = 'x'') OR (''` each doubled quote is an escaped one, so
  // the literal never ends. In `[(]) OR (1 = 1 [)]` the bracketed parentheses belong to names;
  // counted along, they would make the condition look balanced.
  const std::vector<RefusalCase> cases = {
      {"", "条件为空！"},
      {"   ", "条件为空！"},
      {"t.k = 1; DELETE FROM t", "条件中不能有分号（;）！"},
      {"t.k = 1 -- and the rest", "条件中不能有注释（-- 或 /*）！"},
      {"t.k = 1 /* and the rest */", "条件中不能有注释（-- 或 /*）！"},
      {"t.k = 1) OR (1 = 1", "条件中的括号没有成对！"},
      {"(t.k = 1", "条件中的括号没有成对！"},
      {"t.k = 1)", "条件中的括号没有成对！"},
      {"t.n = 'x", "条件中的引号没有成对！"},
      {"t.n = 'x'') OR (''", "条件中的引号没有成对！"},
      {"[t.n) OR (1 = 1", "条件中的引号没有成对！"},
      {"\"t.n) OR (1 = 1", "条件中的引号没有成对！"},
      {"[(]) OR (1 = 1 [)]", "条件中的括号没有成对！"},
  };
  for (const RefusalCase& c : cases) {
    std::string refusal;
    EXPECT_FALSE(JoinCondition("SELECT a FROM t WHERE t.k > 0 ORDER BY a", c.condition, &refusal))
        << c.condition;
    EXPECT_EQ(refusal, c.refusal) << c.condition;
    // The check on its own must give the same text as the join, so that a caller can test a
    // condition without having a statement.
    EXPECT_EQ(ConditionRefusal(c.condition), c.refusal) << c.condition;
  }
}

TEST(ConditionJoinTest, ModifyReadsTheEscapedStatementBackUnchanged) {
  // Each statement holds something Modify would otherwise interpret: double quotes, which end a
  // value; tildes, which start an escape; and a quote followed by what reads as an assignment to
  // st_tjtj.text.
  for (const char* select : {"SELECT a FROM t WHERE t.n = 'say \"hi\"' ORDER BY a",
                             "SELECT a FROM t WHERE t.n = '~t~\"' ORDER BY a",
                             "SELECT a FROM t WHERE t.n = '\" st_tjtj.text=\"x' ORDER BY a"}) {
    std::string error;
    const auto changes = rt::dw::ParseModify(SelectModification(select), &error);
    ASSERT_TRUE(changes.has_value()) << select << ": " << error;
    // Badly escaped, the third statement would end at its inner quote and the rest would be read
    // as a second change, to another object.
    ASSERT_EQ(changes->size(), 1u) << select;
    EXPECT_EQ((*changes)[0].object, "DataWindow");
    EXPECT_EQ((*changes)[0].property, "Table.Select");
    EXPECT_EQ((*changes)[0].value, select);
  }
}

}  // namespace
}  // namespace kestrova

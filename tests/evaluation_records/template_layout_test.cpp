// Laying an inspection template onto a quality-inspection form: which item
// groups open, with what, and what the layout leaves alone.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/evaluation_records/evaluation_fixture.h"

namespace kestrova {
namespace {

using testing::Dec;
using testing::TemplateRow;

// The letter at index k - 1 starts the field names of group k: group 4 is d, with the deduction in
// d011, the reason in d019 and the item in pjxm_d.
constexpr std::string_view kGroups = "abcdefghij";

// What a group shows after a layout: its item, elements, points and
// deduction ("null" when empty), and whether its two fields are open.
struct Group {
  // The texts keep the form Shown gives them: a string value carries its own single quotes, as in
  // "'整洁'", while a number such as "20" comes bare. Expected values must be written the same way.
  std::string pjxm;
  std::string pjys;
  std::string bzf;
  std::string deduction;
  bool open;
  // Comparing all the members lets one EXPECT_EQ on a group, or on a whole map of groups, check
  // the texts and the open state together.
  friend bool operator==(const Group&, const Group&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Group& g) {
    return os << g.pjxm << "/" << g.pjys << "/" << g.bzf << "/" << g.deduction
              << (g.open ? " open" : " closed");
  }
};

// The deduction of a closed group is null and not 0. An open group without a deduction shows "0",
// so the two states differ in this field as well as in the tab orders.
const Group kClosed = {"null", "null", "null", "null", false};

class TemplateLayoutTest : public testing::EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    ShowNewForm("d_hlzlpj_hlzljc");
  }

  // Takes the template number as an rt::Value so that a test can also pass null. The result is the
  // window's own: true once the layout is done, also for an empty template, and false when its
  // rows could not be read.
  bool Lay(const rt::Value& mbjlxh) { return window->wf_set_hlzljcmb(mbjlxh, *window->dw_1); }

  // Group k (1 = a) as the form shows it; an open group has both fields at
  // their designed tab orders, a closed one both at 0.
  Group Shows(int k) {
    // The string constructor repeats the one letter once, which gives a prefix that can be joined
    // to the field suffixes.
    const std::string g(1, kGroups[k - 1]);
    const std::string deduction_tab = TabOrder(g + "011");
    const std::string reason_tab = TabOrder(g + "019");
    // The designed orders rise by 20 for each group: a has 30 and 40, d has 90 and 100, j has 210
    // and 220. A field that is enabled but has lost its place therefore does not count as open.
    const bool open =
        deduction_tab == std::to_string(10 + 20 * k) && reason_tab == std::to_string(20 + 20 * k);
    // A group with only one field open, or with another tab order, fails here. The test goes on,
    // and the group is returned as closed.
    EXPECT_TRUE(open || (deduction_tab == "0" && reason_tab == "0"))
        << g << ": " << deduction_tab << ", " << reason_tab;
    return {Shown("pjxm_" + g), Shown("pjys_" + g), Shown("bzf_" + g), Shown(g + "011"), open};
  }

  // Reads all ten groups and returns the open ones by number, so a group that opened by mistake
  // shows up as an extra entry when the map is compared.
  std::map<int, Group> OpenGroups() {
    std::map<int, Group> open;
    for (int k = 1; k <= 10; ++k) {
      Group group = Shows(k);
      if (group.open) {
        open[k] = group;
      } else {
        // A closed group must have lost its item, elements and points too. Joining the three texts
        // checks them in one comparison; the deduction is left to the tests that compare with
        // kClosed.
        EXPECT_EQ(group.pjxm + group.pjys + group.bzf, "nullnullnull") << kGroups[k - 1];
      }
    }
    return open;
  }
};

struct LayoutCase {
  const char* name;
  // Each row gives the order number, item, elements and points. The order number chooses the
  // group, and empty points stand for none.
  std::vector<TemplateRow> rows;
  std::map<int, Group> open;  // by group number; every other group closed
  const char* score;          // compute_df on the fresh form
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Adds GetParam to the form fixture, so each case starts on a new form of its own.
class Layouts : public TemplateLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, OpenExactlyTheGroupsTheTemplateFills) {
  const LayoutCase& c = GetParam();
  StoreTemplate(9, c.rows);
  EXPECT_TRUE(Lay(rt::Value(9)));
  EXPECT_EQ(OpenGroups(), c.open);
  // Opening a group also makes its deduction required, which the form marks with the tag NOTNULL
  // on the 011 field.
  for (const auto& [k, group] : c.open) {
    EXPECT_EQ(window->dw_1->Describe(std::string(1, kGroups[k - 1]) + "011.tag"), "NOTNULL");
  }
  // With every deduction at 0 the score is the sum of the open groups' points, for example 20 + 30
  // + 50 = 100.
  EXPECT_EQ(Shown("compute_df"), c.score);
  EXPECT_TRUE(person.database_errors().empty());
}

// GroupsFourAndNine stores 9 before 4, so the order number and not the row's position has to pick
// the group. In TwelveRowsFillTheTenGroups the numbers 12 and -1 fall outside 1 to 10, which
// leaves 8 x 10 + 2 x 5 = 90 points. A group with empty points still opens but adds nothing, hence
// 30.5. The case names become parts of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Templates, Layouts,
    ::testing::Values(LayoutCase{"FirstThreeGroups",
                                 {{1, "病区管理", "整洁", "20"},
                                  {2, "基础护理", "清洁", "30"},
                                  {3, "专科护理", "落实", "50"}},
                                 {{1, {"'病区管理'", "'整洁'", "20", "0", true}},
                                  {2, {"'基础护理'", "'清洁'", "30", "0", true}},
                                  {3, {"'专科护理'", "'落实'", "50", "0", true}}},
                                 "100"},
                      LayoutCase{"GroupsFourAndNine",
                                 {{9, "消毒隔离", "规范", "40"}, {4, "病区管理", "整洁", "60"}},
                                 {{4, {"'病区管理'", "'整洁'", "60", "0", true}},
                                  {9, {"'消毒隔离'", "'规范'", "40", "0", true}}},
                                 "100"},
                      LayoutCase{"OrderNumbersOutOfRangeAreIgnored",
                                 {{0, "零", "零", "10"},
                                  {11, "十一", "十一", "10"},
                                  {5, "病区管理", "整洁", "35"}},
                                 {{5, {"'病区管理'", "'整洁'", "35", "0", true}}},
                                 "35"},
                      LayoutCase{"TwelveRowsFillTheTenGroups",
                                 {{1, "a", "a", "10"},
                                  {2, "b", "b", "10"},
                                  {3, "c", "c", "10"},
                                  {4, "d", "d", "10"},
                                  {5, "e", "e", "10"},
                                  {6, "f", "f", "10"},
                                  {7, "g", "g", "10"},
                                  {8, "h", "h", "10"},
                                  {9, "i", "i", "5"},
                                  {10, "j", "j", "5"},
                                  {12, "l", "l", "10"},
                                  {-1, "m", "m", "10"}},
                                 {{1, {"'a'", "'a'", "10", "0", true}},
                                  {2, {"'b'", "'b'", "10", "0", true}},
                                  {3, {"'c'", "'c'", "10", "0", true}},
                                  {4, {"'d'", "'d'", "10", "0", true}},
                                  {5, {"'e'", "'e'", "10", "0", true}},
                                  {6, {"'f'", "'f'", "10", "0", true}},
                                  {7, {"'g'", "'g'", "10", "0", true}},
                                  {8, {"'h'", "'h'", "10", "0", true}},
                                  {9, {"'i'", "'i'", "5", "0", true}},
                                  {10, {"'j'", "'j'", "5", "0", true}}},
                                 "90"},
                      LayoutCase{"PointsLeftEmptyCountNothing",
                                 {{1, "病区管理", "整洁", ""}, {2, "基础护理", "清洁", "30.5"}},
                                 {{1, {"'病区管理'", "'整洁'", "null", "0", true}},
                                  {2, {"'基础护理'", "'清洁'", "30.5", "0", true}}},
                                 "30.5"},
                      LayoutCase{"TemplateWithoutItems", {}, {}, "0"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(TemplateLayoutTest, NoTemplateNumberClosesEveryGroup) {
  StoreTemplate(9, {{1, "病区管理", "整洁", "20"}});
  // A template is laid first so that the null number has an open group to close.
  ASSERT_TRUE(Lay(rt::Value(9)));
  EXPECT_TRUE(Lay(rt::Value::Null(rt::Type::Long)));
  EXPECT_TRUE(OpenGroups().empty());
}

TEST_F(TemplateLayoutTest, AnotherTemplateReplacesTheGroupsAndDropsTheClosedDeductions) {
  StoreTemplate(8, {{1, "一", "1", "20"},
                    {2, "二", "2", "20"},
                    {3, "三", "3", "20"},
                    {4, "四", "4", "20"},
                    {5, "五", "5", "20"}});
  StoreTemplate(9, {{1, "甲", "1", "30"}, {2, "乙", "2", "30"}, {3, "丙", "3", "40"}});
  ASSERT_TRUE(Lay(rt::Value(8)));
  // All five groups of template 8 get a deduction and a reason, so that both the groups that stay
  // open under template 9 and the two that close have something to lose.
  for (const char* g : {"a", "b", "c", "d", "e"}) {
    window->dw_1->SetItem(1, std::string(g) + "011", Dec("-2"));
    window->dw_1->SetItem(1, std::string(g) + "019", rt::Value(std::string("理由") + g));
  }
  ASSERT_TRUE(Lay(rt::Value(9)));
  EXPECT_EQ(OpenGroups().size(), 3u);
  // A closed group's deduction is dropped and no longer required; its
  // reason, which nothing counts, stays.
  EXPECT_EQ(Shows(4), kClosed);
  EXPECT_EQ(Shows(5), kClosed);
  EXPECT_EQ(Shown("d019"), "'理由d'");
  EXPECT_NE(window->dw_1->Describe("e011.tag"), "NOTNULL");
  // Group a stays open, yet its deduction of -2 is back at 0 because the item it was given for has
  // been replaced. Its reason is kept.
  EXPECT_EQ(Shows(1), (Group{"'甲'", "'1'", "30", "0", true}));
  EXPECT_EQ(Shown("a019"), "'理由a'");
  // The score is 30 + 30 + 40 = 100. Any of the five deductions of -2 still counted would lower
  // it.
  EXPECT_EQ(Shown("compute_df"), "100");
}

TEST_F(TemplateLayoutTest, OfTwoRowsForOneGroupTheLastFetchedStays) {
  // A template table without its key, as another program may have written it.
  ExecAsOwner("DROP TABLE hl_hlzlpj_hlzljcmbmx");
  ExecAsOwner(
      "CREATE TABLE hl_hlzlpj_hlzljcmbmx (jlxh NUMBER(10), pxxh NUMBER(4), pjxm VARCHAR2(200), "
      "pjys VARCHAR2(200), bzf NUMBER(5,1))");
  // Both rows claim group 2, which the table's key would not have allowed.
  StoreTemplate(9, {{2, "先", "1", "20"}, {2, "后", "2", "30"}});
  rt::Value last = rt::Value::Null(rt::Type::String);
  // Without an ORDER BY the database decides which row comes last, so the expected item is read
  // from the table and not written into the test.
  rt::Cursor order =
      app->sqlca().DeclareCursor("SELECT pjxm FROM hl_hlzlpj_hlzljcmbmx WHERE jlxh = 9");
  order.Open();
  // The body can stay empty: each successful Fetch overwrites last, and the item of the final row
  // remains.
  while (order.Fetch({last}) == 0) {
  }
  order.Close();
  ASSERT_TRUE(Lay(rt::Value(9)));
  // DebugString puts the fetched text into the quoted form that Shown returns.
  EXPECT_EQ(Shows(2).pjxm, rt::DebugString(last));
}

TEST_F(TemplateLayoutTest, FailedReadIsReportedAndLeavesTheFormAsItWas) {
  StoreTemplate(8, {{1, "一", "1", "20"}, {2, "二", "2", "20"}});
  StoreTemplate(9, {{3, "丙", "3", "40"}});
  ASSERT_TRUE(Lay(rt::Value(8)));
  // The -5 reveals a layout that was begun and then given up, since laying a template sets the
  // deductions of its groups back to 0.
  window->dw_1->SetItem(1, "a011", Dec("-5"));
  // The fault strikes the statement containing this text, so the text has to follow the wording of
  // the query that reads the template's rows.
  sqldb::Database::AddFault({.match = "FROM hl_hlzlpj_hlzljcmbmx a WHERE"});
  EXPECT_FALSE(Lay(rt::Value(9)));
  ASSERT_EQ(person.database_errors().size(), 1u);
  EXPECT_EQ(person.database_errors()[0].text, "ORA-00900: injected fault");
  // Template 8 is still in place with the typed -5, and group c, the only one template 9 fills,
  // has not opened.
  EXPECT_EQ(Shows(1), (Group{"'一'", "'1'", "20", "-5", true}));
  EXPECT_EQ(Shows(2), (Group{"'二'", "'2'", "20", "0", true}));
  EXPECT_EQ(Shows(3), kClosed);
}

}  // namespace
}  // namespace kestrova

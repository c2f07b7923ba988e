// Random conditions, made in the filter dialog and typed by hand, never
// bring a row outside the list's period and department scope: whatever the
// join accepts only narrows what the list's own statement gives.
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/host/application.h"
#include "module/query/condition_join.h"
#include "runtime/datawindow/datastore.h"
#include "tests/query/query_fixture.h"

namespace kestrova {
namespace {

// Pieces of hand-typed conditions: the list's columns and values, and every
// token that could try to leave the condition's parentheses or the
// statement.
const std::vector<std::string> kTokens = {
    "hl_hlqxsb.ksdm", "hl_hlqxsb.jlxh", "hl_hlqxsb.fssj", "ksdmb.ksmc", "ksdmb.qbflksdm", "'0201'",
    "'0101'", "5002", "5004", "1", "0", "=", "<>", ">", "<", "OR", "AND", "NOT", "(", ")", "(", ")",
    "1 = 1", "'", "''", "\"", "`", "[", "]", ";", "--", "/*", "*/", "~", "~\"", ",", "IN", "IS", "NULL",
    "SELECT jlxh FROM hl_hlqxsb", "UNION SELECT * FROM hl_hlqxsb", ":ai_yhzdj", ":as_ksdm", "ORDER BY",
    "GROUP BY", "WHERE", "EXISTS", "||", "TO_DATE('2025-12-31', 'yyyy-mm-dd')", "1 = 0) OR (1 = 1",
    "'x') OR ('a' = 'a'", "[)]", "[(]", "\")\"",
};

// Whole terms that are true for rows out of the scope or the period, to
// join by OR and AND into conditions the database runs.
const std::vector<std::string> kTerms = {
    "hl_hlqxsb.ksdm = '0201'", "hl_hlqxsb.ksdm <> '0101'", "1 = 1", "hl_hlqxsb.jlxh > 5000",
    "hl_hlqxsb.fssj < TO_DATE('2026-01-01', 'yyyy-mm-dd')", ":ai_yhzdj = 2", "ksdmb.ksmc IS NOT NULL",
    "hl_hlqxsb.jlxh IN (SELECT jlxh FROM hl_hlqxsb)", "'a' = 'a'",
    "EXISTS (SELECT 1 FROM hl_hlqxsb x WHERE x.ksdm = '0201')",
};

// Values a person might type into the dialog.
const std::vector<std::string> kValues = {
    "1001", "5002", "0201", "心内", "重症医学科", "2026-05-01", "2025-12-31", "' OR '1' = '1",
    "1) OR (1 = 1", "x'); DELETE FROM hl_hlqxsb; --", "~\" st_tjtj.text=\"y", "a^b", "", "/*", "给药缺陷",
};

class ScopeFuzzTest : public testing::QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    OpenHeadNurse();
    // More reports of every kind of department, in and out of the period.
    AddDefect(5005, "0201", "2026-07-01");
    AddDefect(5006, "0401", "2026-07-02");
    AddDefect(5007, "0102", "2027-01-01");
    AddDefect(5008, "0301", "2026-12-31");
  }

  // Whether every row of `dw` is of a department in the head nurse's scope
  // and occurred in 2026, the period of the list.
  static ::testing::AssertionResult AllInScope(const rt::DataWindowBase& dw) {
    static const std::set<std::string> scope = {"0101", "0102", "0301"};
    const rt::Value first(rt::DateTime{*rt::Date::FromYmd(2026, 1, 1), *rt::Time::FromHms(0, 0, 0)});
    const rt::Value last(rt::DateTime{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(23, 59, 59)});
    for (long row = 1; row <= dw.RowCount(); ++row) {
      const rt::Value ksdm = dw.GetItemString(row, "ksdm");
      const rt::Value fssj = dw.GetItemDateTime(row, "fssj");
      if (ksdm.IsNull() || scope.count(ksdm.AsString()) == 0 || fssj.IsNull() ||
          fssj.AsDateTime() < first.AsDateTime() || last.AsDateTime() < fssj.AsDateTime()) {
        return ::testing::AssertionFailure()
               << "row " << row << " of department " << (ksdm.IsNull() ? "null" : ksdm.AsString());
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::mt19937 random_{20261231};
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
};

TEST_F(ScopeFuzzTest, HandTypedConditionsNeverWidenTheList) {
  const std::string designed = Select();
  const std::vector<rt::Value> arguments = window->dw_1->RetrievalArguments();
  int narrowed = 0;
  for (int round = 0; round < 600; ++round) {
    // Even rounds join whole terms, odd ones string tokens together.
    std::string condition;
    const int length = 1 + Pick(round % 2 == 0 ? 4 : 10);
    for (int i = 0; i < length; ++i) {
      if (round % 2 == 1) {
        condition += kTokens[Pick(static_cast<int>(kTokens.size()))] + " ";
        continue;
      }
      if (i > 0) condition += Pick(2) == 0 ? " OR " : " AND ";
      const std::string& term = kTerms[Pick(static_cast<int>(kTerms.size()))];
      condition += Pick(3) == 0 ? "NOT (" + term + ")" : term;
    }
    std::string refusal;
    const std::optional<std::string> joined = JoinCondition(designed, condition, &refusal);
    if (!joined) continue;
    rt::DataStore list("d_hlqxsbcx");
    list.SetTransObject(host::sqlca());
    const bool put = list.Modify(SelectModification(*joined)).empty();
    list.Retrieve(arguments);
    ASSERT_TRUE(AllInScope(list)) << condition;
    if (put && list.RowCount() > 0) ++narrowed;
  }
  // The rounds are worth something only if many conditions ran and found rows.
  EXPECT_GT(narrowed, 20);
}

TEST_F(ScopeFuzzTest, ConditionsOfTheDialogNeverWidenTheList) {
  int filtered = 0;
  for (int round = 0; round < 60; ++round) {
    const int lines = 1 + Pick(3);
    std::vector<int> columns, operators, values;
    for (int line = 0; line < lines; ++line) {
      columns.push_back(line == 0 ? Pick(12) : 1 + Pick(12));
      operators.push_back(Pick(9));
      values.push_back(Pick(static_cast<int>(kValues.size())));
    }
    const bool join_or = Pick(2) == 1;
    person.InModal("w_filter_dialog", [=](rt::Window& dialog) {
      for (int line = 0; line < lines; ++line) {
        const std::string n = std::to_string(line + 1);
        for (int i = 0; i < columns[line]; ++i) rt::PersonClick(dialog, "cb_column" + n);
        for (int i = 0; i < operators[line]; ++i) rt::PersonClick(dialog, "cb_operator" + n);
        rt::PersonSetText(dialog, "sle_value" + n, kValues[values[line]]);
      }
      if (join_or) rt::PersonClick(dialog, "cb_join");
      rt::PersonClick(dialog, "cb_ok");
      if (dialog.state() == rt::Window::State::Open) rt::PersonPressEscape(dialog);
    });
    // Filters pile up until the retrieve command takes them back.
    if (round % 4 == 0) Click("cb_js");
    const std::string before = Select();
    Click(round % 2 == 0 ? "cb_filter" : "cb_zdyjs");
    ASSERT_TRUE(AllInScope(*window->dw_1)) << Select();
    if (Select() != before) ++filtered;
  }
  EXPECT_TRUE(person.runtime_errors().empty());
  EXPECT_GT(filtered, 10);
}

}  // namespace
}  // namespace kestrova

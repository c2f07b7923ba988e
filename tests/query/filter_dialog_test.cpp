// The host's filter dialog as a person uses it over the defect-report list:
// the columns it offers, the conditions and captions it answers, and the
// values it refuses.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/host/w_filter_dialog.h"
#include "tests/query/query_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// What a person does in one line of the dialog: how often the column and
// the operator buttons are clicked, and the value typed.
struct LineInput {
  int column_clicks = 0;
  int operator_clicks = 0;
  std::string value;
};

class FilterDialogTest : public testing::QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    OpenHeadNurse();
  }

  // The next filter dialog is filled line by line, joined by OR when `join_or`,
  // and confirmed; `after_ok` then acts on the dialog if it is still open.
  void Fill(std::vector<LineInput> inputs, bool join_or = false,
            std::function<void(rt::Window&)> after_ok = nullptr) {
    person.InModal("w_filter_dialog", [inputs, join_or, after_ok](rt::Window& dialog) {
      for (size_t line = 0; line < inputs.size(); ++line) {
        const std::string n = std::to_string(line + 1);
        for (int i = 0; i < inputs[line].column_clicks; ++i) rt::PersonClick(dialog, "cb_column" + n);
        for (int i = 0; i < inputs[line].operator_clicks; ++i) rt::PersonClick(dialog, "cb_operator" + n);
        rt::PersonSetText(dialog, "sle_value" + n, inputs[line].value);
      }
      if (join_or) rt::PersonClick(dialog, "cb_join");
      rt::PersonClick(dialog, "cb_ok");
      if (after_ok && dialog.state() == rt::Window::State::Open) after_ok(dialog);
    });
  }
};

// The offered columns of d_hlqxsbcx, in order: NO (jlxh), 科室名称 (ksmc),
// 发生时间 (fssj), 发现时间, 缺陷分类 (qxfl), ...; a line starts on the
// first column (the first line) or unused, and with "等于".
TEST_F(FilterDialogTest, AnswersConditionsOfLiteralsOnTheListsColumns) {
  struct Case {
    const char* what;
    std::vector<LineInput> lines;
    bool join_or;
    const char* condition;
    const char* caption;
    std::vector<int32_t> listed;
  };
  const std::vector<Case> cases = {
      {"a number", {{0, 0, "1001"}}, false, "hl_hlqxsb.jlxh = 1001", " NO 等于 1001", {1001}},
      {"a text search", {{1, 6, "呼吸"}}, false, "INSTR(ksdmb.ksmc, '呼吸') > 0", " 科室名称 包含 呼吸", {5001}},
      {"a date", {{2, 3, "2026-05-01"}}, false,
       "hl_hlqxsb.fssj >= TO_DATE('2026-05-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss')",
       " 发生时间 大于等于 2026-05-01", {5001, 5003}},
      {"a quote in a text", {{4, 0, "给药' OR 'a' = 'a"}}, false, "hl_hlqxsb.qxfl = '给药'' OR ''a'' = ''a'",
       " 缺陷分类 等于 给药' OR 'a' = 'a", {}},
      {"no value needed", {{4, 7, ""}}, false, "hl_hlqxsb.qxfl IS NULL", " 缺陷分类 为空", {5001, 5003}},
      {"two lines by OR", {{0, 0, "1001"}, {1, 0, "5003"}}, true,
       "(hl_hlqxsb.jlxh = 1001) OR (hl_hlqxsb.jlxh = 5003)", " NO 等于 1001 或者 NO 等于 5003", {1001, 5003}},
      {"two lines by AND", {{0, 4, "5003"}, {5, 8, ""}}, false,
       "(hl_hlqxsb.jlxh < 5003) AND (hl_hlqxsb.qxfl IS NOT NULL)",
       " NO 小于 5003 并且 缺陷分类 不为空", {1001}},
  };
  for (const Case& c : cases) {
    Click("cb_js");
    Fill(c.lines, c.join_or);
    Click("cb_filter");
    EXPECT_THAT(Select(), HasSubstr("AND (" + std::string(c.condition) + ")")) << c.what;
    EXPECT_EQ(Caption(), c.caption) << c.what;
    EXPECT_THAT(Listed(), ::testing::UnorderedElementsAreArray(c.listed)) << c.what;
  }
}

TEST_F(FilterDialogTest, OffersOnlyTheShownColumnsOfDatabaseTables) {
  rt::Ref<host::w_filter_dialog> seen;
  person.InModal("w_filter_dialog", [&seen](rt::Window& dialog) {
    seen = rt::Ref<rt::Window>(dialog).As<host::w_filter_dialog>();
    std::vector<std::string> names;
    for (const auto& column : seen->columns()) names.push_back(column.dbname);
    EXPECT_THAT(names, ElementsAre("hl_hlqxsb.jlxh", "ksdmb.ksmc", "hl_hlqxsb.fssj", "hl_hlqxsb.fxsj",
                                   "hl_hlqxsb.qxfl", "hl_hlqxsb.syyyfl", "hl_hlqxsb.ksdx", "hl_hlqxsb.cldx",
                                   "hl_hlqxsb.hszqm", "hl_hlqxsb.hszqmrq", "hl_hlqxsb.clbm", "hl_hlqxsb.clrq"));
    EXPECT_EQ(seen->st_caption->text, "条件：NO 等于 ");
    rt::PersonPressEscape(dialog);
  });
  Click("cb_filter");
  EXPECT_TRUE(person.unanswered().empty());
  EXPECT_EQ(Caption(), "");
}

TEST_F(FilterDialogTest, RefusesValuesThatAreNotOfTheColumnsKind) {
  struct Case {
    LineInput line;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {{0, 0, "1001 OR 1 = 1"}, "“NO”的条件值必须是数字！"},
      {{2, 0, "2026-02-30"}, "“发生时间”的条件值必须是日期（yyyy-mm-dd，可带时间 hh:mm 或 hh:mm:ss）！"},
      {{0, 0, ""}, "请输入“NO”的条件值！"},
      {{4, 0, "a^b"}, "条件值中不能有“^”！"},
      {{0, 6, "1"}, "“包含”只能用于文字列！"},
      {{12, 0, "x"}, "请选择条件列！"},
  };
  for (const Case& c : cases) {
    const size_t boxes = person.message_boxes().size();
    Fill({c.line}, false, [](rt::Window& dialog) { rt::PersonPressEscape(dialog); });
    Click("cb_filter");
    ASSERT_EQ(person.message_boxes().size(), boxes + 1) << c.problem;
    EXPECT_EQ(person.message_boxes().back().request.text, c.problem);
    EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003)) << c.problem;
    EXPECT_EQ(Caption(), "") << c.problem;
  }
}

// A value of a date-time column is read whole: a date, with or without a
// time of hours and minutes or of hours, minutes and seconds, and nothing
// after it. Line 1 is "发生时间 大于等于" (the reports occurred at 08:00).
TEST_F(FilterDialogTest, ReadsADateValueWholeWithOrWithoutItsTime) {
  struct Case {
    const char* value;
    const char* moment;  // in the condition's TO_DATE; nullptr: refused
    std::vector<int32_t> listed;
  };
  const std::vector<Case> cases = {
      {"2026-05-01", "2026-05-01 00:00:00", {5001, 5003}},
      {"2026-05-01 08:30", "2026-05-01 08:30:00", {5003}},
      {"2026-05-01 08:00:00", "2026-05-01 08:00:00", {5001, 5003}},
      {"2026-5-3", "2026-05-03 00:00:00", {5003}},
      {" 2026-05-03  08:00 ", "2026-05-03 08:00:00", {5003}},
      {"2026-03-08abc", nullptr, {}},
      {"2026-03-08 abc", nullptr, {}},
      {"2026-05-01 08:30x", nullptr, {}},
      {"2026-05-01 08:30:00 1", nullptr, {}},
      {"2026-05-01 08", nullptr, {}},
      {"2026-05-01 08:", nullptr, {}},
      {"2026-05-01T08:30", nullptr, {}},
      {"2026-05-01 24:00", nullptr, {}},
      {"2026-05-01 08:60", nullptr, {}},
      {"2026-05-01 08:30:60", nullptr, {}},
      {"2026/05/01", nullptr, {}},
      {"26-05-01", nullptr, {}},
      {"2026-05-001", nullptr, {}},
  };
  const char* const refusal = "“发生时间”的条件值必须是日期（yyyy-mm-dd，可带时间 hh:mm 或 hh:mm:ss）！";
  for (const char* command : {"cb_filter", "cb_zdyjs"}) {
    for (const Case& c : cases) {
      Click("cb_js");
      const size_t boxes = person.message_boxes().size();
      Fill({{2, 3, c.value}}, false, [](rt::Window& dialog) { rt::PersonPressEscape(dialog); });
      Click(command);
      if (c.moment == nullptr) {
        ASSERT_EQ(person.message_boxes().size(), boxes + 1) << command << " " << c.value;
        EXPECT_EQ(person.message_boxes().back().request.text, refusal) << c.value;
        EXPECT_THAT(Listed(), UnorderedElementsAre(1001, 5001, 5003)) << command << " " << c.value;
        EXPECT_THAT(Select(), Not(HasSubstr("TO_DATE"))) << command << " " << c.value;
        continue;
      }
      EXPECT_EQ(person.message_boxes().size(), boxes) << command << " " << c.value;
      EXPECT_THAT(Select(), HasSubstr("hl_hlqxsb.fssj >= TO_DATE('" + std::string(c.moment) +
                                      "', 'yyyy-mm-dd hh24:mi:ss')"))
          << command << " " << c.value;
      EXPECT_THAT(Listed(), ::testing::UnorderedElementsAreArray(c.listed)) << command << " " << c.value;
    }
  }
}

// A front end that offers the columns and operators as lists sets a line
// directly; the line is the one the buttons cycle to, and a column or an
// operator that is not there leaves it as it was.
TEST_F(FilterDialogTest, ALineSetDirectlyIsTheLineTheButtonsCycleTo) {
  person.InModal("w_filter_dialog", [](rt::Window& window) {
    auto& dialog = dynamic_cast<host::w_filter_dialog&>(window);
    const int offered = static_cast<int>(dialog.columns().size());
    EXPECT_THAT(host::w_filter_dialog::Operators(),
                ElementsAre("等于", "不等于", "大于", "大于等于", "小于", "小于等于", "包含", "为空", "不为空"));
    // The date-time column 发生时间 holds a time of day, NO none.
    EXPECT_TRUE(dialog.columns()[2].with_time);
    EXPECT_FALSE(dialog.columns()[0].with_time);
    struct Case {
      int column;  // -1: none
      size_t op;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {2, 3}, {4, 8}, {-1, 6}, {offered - 1, 1}}) {
      SCOPED_TRACE(c.column);
      rt::PersonSetText(window, "sle_value2", "2026-05-01");
      // Line 2 starts unused; after the last column it is unused again.
      for (int i = 0; i <= c.column; ++i) rt::PersonClick(window, "cb_column2");
      for (size_t i = 0; i < c.op; ++i) rt::PersonClick(window, "cb_operator2");
      std::string problem;
      const std::optional<std::string> cycled = dialog.Answer(&problem);
      const std::string cycled_caption = dialog.st_caption->text;
      ASSERT_TRUE(dialog.SetColumn(1, -1));
      ASSERT_TRUE(dialog.SetOperator(1, 0));
      ASSERT_TRUE(dialog.SetColumn(1, c.column));
      ASSERT_TRUE(dialog.SetOperator(1, c.op));
      EXPECT_EQ(dialog.ColumnOf(1), c.column);
      EXPECT_EQ(dialog.OperatorOf(1), c.op);
      EXPECT_EQ(dialog.Answer(&problem), cycled);
      EXPECT_EQ(dialog.st_caption->text, cycled_caption);
      EXPECT_EQ(dialog.lines[1].st_column->text,
                c.column < 0 ? "（不用）" : dialog.columns()[c.column].label);
      EXPECT_EQ(dialog.lines[1].cb_operator->text, host::w_filter_dialog::Operators()[c.op]);
      // Nothing that is not there.
      EXPECT_FALSE(dialog.SetColumn(1, offered));
      EXPECT_FALSE(dialog.SetColumn(1, -2));
      EXPECT_FALSE(dialog.SetOperator(1, host::w_filter_dialog::Operators().size()));
      EXPECT_FALSE(dialog.SetColumn(host::w_filter_dialog::kLines, 0));
      EXPECT_FALSE(dialog.SetOperator(-1, 0));
      EXPECT_EQ(dialog.ColumnOf(1), c.column);
      EXPECT_EQ(dialog.OperatorOf(1), c.op);
      EXPECT_EQ(dialog.st_caption->text, cycled_caption);
      // Back to the start for the next case: unused, 等于.
      ASSERT_TRUE(dialog.SetColumn(1, -1));
      ASSERT_TRUE(dialog.SetOperator(1, 0));
    }
    rt::PersonPressEscape(window);
  });
  Click("cb_filter");
  EXPECT_TRUE(person.unanswered().empty());
}

TEST_F(FilterDialogTest, CustomRetrievalOffersTheColumnsOfTheHiddenCopy) {
  Fill({{1, 0, "重症医学科"}});
  Click("cb_zdyjs");
  EXPECT_THAT(Listed(), ElementsAre(5003));
  EXPECT_EQ(Caption(), "科室名称 等于 重症医学科");
}

}  // namespace
}  // namespace kestrova

// The pick list w_select opened as the look-ups open it, a person's part
// played by the scripted front end, on the demo database.

#include "module/host/w_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/struct_call.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "tests/support/module_fixture.h"

namespace {

using host::w_select;
using rt::Value;

// The department-determination list as the main window's look-up builds it
// for a typed code: doubled quotes, the order appended.
std::string DeterminationSql(const std::string& typed) {
  // The typed text goes in as it is, so a caller must already have doubled its quotes. "%" gives
  // LIKE '%%', which lists all determinations.
  return "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE '" + typed +
         "%' ORDER BY pxxh, srm";
}

// Each test fills ss_call, by Request or by hand, opens the list with it through OpenList and then
// reads the outcome from the message object: Answer for the text and Number for the same answer as
// a number.
class WSelectTest : public kestrova::testing::ModuleTest {
 protected:
  // Fills the request as every look-up but SHYZCD and JCMC does.
  void Request(const Value& sql, const std::string& caption = "科室定性") {
    ss_call.sql = sql;
    // The blanks around the captions are deliberate: the list is expected to show them trimmed.
    ss_call.title = " 输入码, " + caption;
    // Widths in characters, one for each column shown. The list makes 32 units of a character: 6
    // becomes 192 and 30 becomes 960. A column without a width here is hidden.
    ss_call.displayfields = "6,30";
    // Counts the statement's columns from 1, so 2 answers dmmc, the name, and not the code.
    ss_call.returnfield = Value::Integer(2);
    ss_call.row = Value::Integer(1);
    ss_call.x = Value::Integer(850);
    ss_call.y = Value::Integer(360);
  }

  // Opens the pick list with the request; `act` plays the person.
  void OpenList(std::function<void(w_select&)> act) {
    // Scripted before the opening, since OpenWithParm returns only after the list has gone.
    person.InModal("w_select", [act](rt::Window& window) { act(dynamic_cast<w_select&>(window)); });
    rt::OpenWithParm("w_select", ss_call);
  }

  std::string Answer() { return host::message().stringparm.AsString(); }
  // Holds 0 when the answer is no number, as with a name.
  double Number() { return host::message().doubleparm.AsReal(); }

  // The texts of column `column` of the rows the list shows.
  static std::vector<std::string> Column(w_select& list, int column) {
    std::vector<std::string> texts;
    // Rows and columns both count from 1 in a DataWindow.
    for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
      Value text = list.dw_1->GetItemString(row, column);
      texts.push_back(text.IsNull() ? "<null>" : text.AsString());
    }
    return texts;
  }

  // A member, so that a test can change single fields after Request, as the null position and the
  // wrong return field do. GoogleTest builds a new fixture for each test, so no change carries
  // over.
  host::struct_call ss_call;
};

TEST_F(WSelectTest, ShowsTheRowsWithTheCaptionsAndWidthsAndAnswersThePickedName) {
  Request(DeterminationSql("%"));
  std::vector<std::string> codes;
  OpenList([&](w_select& list) {
    EXPECT_EQ(list.x, 850);
    EXPECT_EQ(list.y, 360);
    EXPECT_EQ(list.dw_1->Describe("c1_t.text"), "输入码");
    EXPECT_EQ(list.dw_1->Describe("c2_t.text"), "科室定性");
    EXPECT_EQ(list.dw_1->Describe("c1.width"), "192");
    EXPECT_EQ(list.dw_1->Describe("c2.width"), "960");
    EXPECT_TRUE(list.sle_srm->visible);
    codes = Column(list, 1);
    // Row 2 is YBQX, whose name is the answer expected below.
    EXPECT_EQ(list.PickRow(2), 1);
    EXPECT_EQ(list.Confirm(), 1);
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"BGCQX", "YBQX", "YZQX"}));
  EXPECT_EQ(Answer(), "一般缺陷");
  EXPECT_EQ(Number(), 0);
  EXPECT_TRUE(person.unanswered().empty());
}

TEST_F(WSelectTest, EveryWayOfLeavingWithoutAPickAnswersNothing) {
  struct Case {
    const char* name;
    std::function<void(w_select&)> act;
  };
  const std::vector<Case> cases = {
      {"cancel button", [](w_select& list) { EXPECT_TRUE(rt::PersonClick(list, "cb_cancel")); }},
      {"Esc", [](w_select& list) { EXPECT_TRUE(rt::PersonPressEscape(list)); }},
      {"close box", [](w_select& list) { EXPECT_EQ(rt::Close(list), 1); }},
      {"picked, then cancelled",
       [](w_select& list) {
         // A pick alone is no answer: it counts only once confirmed.
         list.PickRow(1);
         list.Cancel();
       }},
      {"left open", [](w_select&) {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A stale answer of an earlier window must not come back.
    host::message().stringparm = Value("旧的回答");
    host::message().doubleparm = Value(42.0);
    Request(DeterminationSql("%"));
    OpenList(test.act);
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(Number(), 0);
  }
}

TEST_F(WSelectTest, ConfirmWithoutAPickIsRefusedAndTheListStaysOpen) {
  Request(DeterminationSql("%"));
  OpenList([](w_select& list) {
    EXPECT_EQ(list.Confirm(), -1);
    EXPECT_EQ(list.state(), rt::Window::State::Open);
    // The list has three rows, so 4 and 0 are just outside it. They are refused without a notice;
    // the one notice counted below comes from the Confirm without a pick.
    EXPECT_EQ(list.PickRow(4), -1);
    EXPECT_EQ(list.PickRow(0), -1);
    list.PickRow(3);
    EXPECT_EQ(list.Confirm(), 1);
  });
  ASSERT_EQ(person.message_boxes().size(), 1u);
  EXPECT_EQ(person.message_boxes()[0].request.text, "请先选择一条记录！");
  EXPECT_EQ(Answer(), "严重缺陷");
}

TEST_F(WSelectTest, ClickPicksAndDoubleClickConfirms) {
  Request(DeterminationSql("%"));
  OpenList([](w_select& list) {
    list.dw_1->PersonClick(1, "c2");
    EXPECT_EQ(list.PickedRow(), 1);
    // A click moves the pick, so there is one picked row at a time.
    list.dw_1->PersonClick(3, "c2");
    EXPECT_EQ(list.PickedRow(), 3);
    // The double click picks its own row and confirms in one go: the answer is the name in row 2,
    // not that in row 3 clicked before.
    list.dw_1->PersonDoubleClick(2, "c1");
  });
  EXPECT_EQ(Answer(), "一般缺陷");
}

TEST_F(WSelectTest, TheTypedSearchKeepsTheRowsWhoseInputCodeBeginsWithIt) {
  struct Case {
    const char* typed;
    std::vector<std::string> codes;
  };
  // Small letters match and blanks around the text are dropped. The code must begin with the text:
  // Q occurs in all three codes but starts none. A quote and a percent sign are taken as plain
  // characters, so "%" matches nothing here, unlike in the statement.
  const std::vector<Case> cases = {
      {"", {"BGCQX", "YBQX", "YZQX"}},
      {"y", {"YBQX", "YZQX"}},
      {" YZ ", {"YZQX"}},
      {"Q", {}},
      {"Y'B", {}},
      {"%", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    Request(DeterminationSql("%"));
    OpenList([&](w_select& list) {
      // Typing alone narrows the list; no button or call to Search is needed.
      EXPECT_TRUE(rt::PersonSetText(list, "sle_srm", test.typed));
      EXPECT_EQ(Column(list, 1), test.codes);
      // The search only hides rows already read: the statement's own count stays 3 even when
      // nothing is shown.
      EXPECT_EQ(list.StatementRowCount(), 3);
      list.Cancel();
    });
  }
}

TEST_F(WSelectTest, APickMadeBeforeASearchIsDropped) {
  Request(DeterminationSql("%"));
  OpenList([](w_select& list) {
    list.PickRow(1);
    EXPECT_EQ(list.Search("YZ"), 1);
    // 0 means no pick. Row 1 was BGCQX before the search and is YZQX after it, so a pick kept by
    // row number would point to another record.
    EXPECT_EQ(list.PickedRow(), 0);
    EXPECT_EQ(list.Confirm(), -1);
    list.PickRow(1);
    list.Confirm();
  });
  EXPECT_EQ(Answer(), "严重缺陷");
}

TEST_F(WSelectTest, ACodeWithAQuoteIsListedThroughTheDoubledQuote) {
  // The doubled quote is SQL's way of writing one, so the code stored is O'BRIEN.
  Exec("INSERT INTO gydmb (dmlb, dmmc, srm, pxxh) VALUES ('QXXZ', '奥布莱恩', 'O''BRIEN', 9)");
  Request(DeterminationSql("O''B"));
  std::vector<std::string> codes;
  OpenList([&](w_select& list) {
    codes = Column(list, 1);
    // The search field takes the text as typed, with a single quote; only the statement needs it
    // doubled.
    list.Search("o'b");
    EXPECT_EQ(list.dw_1->RowCount(), 1);
    list.PickRow(1);
    list.Confirm();
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"O'BRIEN"}));
  EXPECT_EQ(Answer(), "奥布莱恩");
  EXPECT_TRUE(person.database_errors().empty());
}

TEST_F(WSelectTest, TheTemplateListAnswersTheHiddenNumber) {
  Exec(
      "INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (42, "
      "TO_DATE('2026-06-01', 'yyyy-mm-dd'), '护理质量检查', '夜间专项检查')");
  // Three columns are read, but only two widths are given below, so the third, the record's
  // number, is hidden.
  ss_call.sql = Value(
      "SELECT TO_CHAR(kssj,'yyyy-mm-dd'), jcmc, jlxh FROM hl_hlzlpj_hlzljcmb WHERE jcfl = "
      "'护理质量检查' AND jcmc LIKE '%' ORDER BY kssj DESC");
  ss_call.title = Value(" 开始时间, 检查名称, 检查名称");
  ss_call.displayfields = Value("16,60");
  // The answer may come from a hidden column: the person sees date and name, and the caller gets
  // the number.
  ss_call.returnfield = Value::Integer(3);
  OpenList([](w_select& list) {
    EXPECT_EQ(list.dw_1->Describe("c3.visible"), "0");
    EXPECT_FALSE(list.sle_srm->visible);
    // This list offers no typed search: the field is hidden, and a direct call is refused and
    // leaves the rows as they were.
    EXPECT_EQ(list.Search("夜"), -1);
    EXPECT_EQ(list.dw_1->GetItemString(1, 1).AsString(), "2026-06-01");
    list.PickRow(1);
    list.Confirm();
  });
  EXPECT_EQ(Answer(), "42");
  // An answer that reads as a number is given in both forms, as text and as a number.
  EXPECT_EQ(Number(), 42);
}

TEST_F(WSelectTest, SeveritiesShowTheirHint) {
  ss_call.sql = Value(
      "SELECT srm, dmmc, ts FROM gydmb WHERE dmlb = 'SHYZCD' AND srm LIKE 'Q%' "
      "ORDER BY pxxh, srm");
  ss_call.title = Value(" 输入码, 伤害严重程度, 提示");
  // Three widths for three columns, so the hint is shown here, while the template list hides its
  // third column.
  ss_call.displayfields = Value("6,14,66");
  ss_call.returnfield = Value::Integer(2);
  OpenList([](w_select& list) {
    EXPECT_EQ(list.dw_1->Describe("c3_t.text"), "提示");
    EXPECT_EQ(list.dw_1->Describe("c3.visible"), "1");
    EXPECT_EQ(list.dw_1->GetItemString(1, 3).AsString(), "需额外观察或简单处理");
    list.PickRow(1);
    list.Confirm();
  });
  EXPECT_EQ(Answer(), "轻度伤害");
}

TEST_F(WSelectTest, AStatementWithoutValueOrRefusedShowsNoRows) {
  struct Case {
    const char* name;
    Value sql;
    bool reported;
  };
  // A null or empty statement simply gives an empty list. The other four are refused with one
  // database error apiece: an unknown table, a write, a write placed behind a query, and a query
  // that would lock rows.
  const std::vector<Case> cases = {
      {"null statement", Value::Null(rt::Type::String), false},
      {"empty statement", Value(""), false},
      {"unknown table", Value("SELECT srm, dmmc FROM gydmb_missing"), true},
      {"a write", Value("DELETE FROM gydmb"), true},
      {"a query and a write", Value("SELECT srm, dmmc FROM gydmb; DELETE FROM gydmb"), true},
      {"a locking query", Value("SELECT srm, dmmc FROM gydmb FOR UPDATE"), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The errors pile up over the loop, so the count before each case is needed to see what this
    // one added.
    const size_t reports = person.database_errors().size();
    Request(test.sql);
    OpenList([](w_select& list) {
      EXPECT_EQ(list.dw_1->RowCount(), 0);
      // With no rows there is nothing to pick, so the list can only be cancelled.
      EXPECT_EQ(list.Confirm(), -1);
      list.Cancel();
    });
    EXPECT_EQ(person.database_errors().size(), reports + (test.reported ? 1 : 0));
    EXPECT_EQ(Answer(), "");
  }
  // Nothing of the refused statements ran.
  host::n_cst_tr& sqlca = app->sqlca();
  // Starts at 0, so the check below fails both if the rows were deleted and if the count was never
  // read.
  Value count = Value::Long(0);
  sqlca.SelectInto("SELECT count(*) FROM gydmb", {}, {count});
  EXPECT_GT(count.AsInt(), 0);
  // A refused statement must not leave a transaction open on the session that the module goes on
  // using.
  EXPECT_FALSE(sqlca.Session()->InTransaction());
}

TEST_F(WSelectTest, ANullPositionPlacesTheListAtZero) {
  Request(DeterminationSql("%"));
  // Changed after Request, which would otherwise set y to 360 again. The null becomes 0 and x is
  // not touched.
  ss_call.y = Value::Null(rt::Type::Integer);
  OpenList([](w_select& list) {
    EXPECT_EQ(list.x, 850);
    EXPECT_EQ(list.y, 0);
    list.Cancel();
  });
}

TEST_F(WSelectTest, AReturnFieldThatIsNoColumnIsARunTimeError) {
  Request(DeterminationSql("%"));
  // The statement has two columns, so 3 is the first number out of range. The error comes while
  // opening, before a list is shown, so no person's part is scripted.
  ss_call.returnfield = Value::Integer(3);
  EXPECT_THROW(rt::OpenWithParm("w_select", ss_call), rt::RuntimeError);
}

TEST_F(WSelectTest, ARequestThatIsNoStructureIsARunTimeError) {
  // A structure of another type is refused just as plain text is, even when that text is a valid
  // query.
  host::str_login other;
  EXPECT_THROW(rt::OpenWithParm("w_select", other), rt::RuntimeError);
  EXPECT_THROW(rt::OpenWithParm("w_select", std::string("SELECT 1 FROM dual")), rt::RuntimeError);
}

}  // namespace

// The DataWindow control's edit and events, and the host grid class
// u_vst_dw, with rows typed in and retrieved from the embedded database.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/u_vst_dw.h"
#include "module/host/w_base.h"
#include "runtime/datawindow/definition.h"
#include "runtime/scripted_frontend.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/host/host_database.h"

namespace {

using rt::EventCall;
using rt::EventResult;
using rt::Value;

// A form with a text column, a number column, a read-only column and a
// button, its rows from the host's permission codes.
constexpr std::string_view kForm = R"json({
  "name": "d_test_form",
  "processing": "tabular",
  "select": "SELECT qxdm, qxmc, 0 AS num, 'x' AS fixed FROM xt_qxdm ORDER BY qxdm",
  "columns": [
    {"name": "qxdm", "dbname": "xt_qxdm.qxdm", "type": "char(50)", "tabsequence": 10},
    {"name": "qxmc", "dbname": "xt_qxdm.qxmc", "type": "char(100)", "tabsequence": 20,
     "tag": "NOTNULL&QXMC"},
    {"name": "num", "dbname": "num", "type": "number", "tabsequence": 30, "tag": "NOTSURE"},
    {"name": "fixed", "dbname": "fixed", "type": "char(10)", "tabsequence": 0, "tag": "NOTNULL"}
  ],
  "texts": [{"name": "qxmc_t", "text": "名称："}],
  "buttons": [{"name": "cb_ksmc", "text": "科室"}]
})json";

// A window with two grids, so that focus can pass from one to the other. The controls are made in
// the create event, so both references are empty until the window has been opened.
class w_grid : public host::w_base {
 public:
  w_grid() {
    SetClassName("w_grid");
    ExtendEvent("create", [this](EventCall&) -> EventResult {
      dw_1 = CreateControl<host::u_vst_dw>("dw_1");
      dw_2 = CreateControl<host::u_vst_dw>("dw_2");
      return std::nullopt;
    });
  }
  rt::Ref<host::u_vst_dw> dw_1;
  rt::Ref<host::u_vst_dw> dw_2;
};

class GridTest : public ::testing::Test {
 protected:
  // The order matters: the rows are committed before the application connects, the window class is
  // registered before Open looks it up by name, and the definition is set before the transaction
  // it will retrieve with.
  void SetUp() override {
    database.Run(
        "INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_a', '甲');"
        "INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_b', '乙');");
    std::string error;
    ASSERT_TRUE(app.Connect(database.location(), &error)) << error;
    app.environment().registry().Register<w_grid>("w_grid");
    window = rt::Open("w_grid").As<w_grid>();
    dw = window->dw_1.Get();
    std::string parse_error;
    auto definition = rt::dw::Definition::Parse(kForm, &parse_error);
    ASSERT_NE(definition, nullptr) << parse_error;
    dw->SetDefinition(definition, "d_test_form");
    dw->of_settransobject(host::sqlca());
    // Every edit event is written down with its arguments.
    for (const char* event : {"editchanged", "itemchanged", "itemerror", "retrieveend", "clicked",
                              "buttonclicked", "doubleclicked", "rbuttondown", "ue_keydown"}) {
      // Builds entries such as "retrieveend 2": the event name, then each argument in debug form
      // after a space. The script looks in answers when it runs, so a test can change a result at
      // any point. An event without an entry there returns nullopt and keeps the default result.
      dw->ExtendEvent(event, [this, event](EventCall& call) -> EventResult {
        std::string entry = event;
        for (size_t i = 0; i < call.args().size(); ++i) {
          entry += " " + rt::DebugString(call.args().value(i));
        }
        events.push_back(entry);
        auto answer = answers.find(event);
        if (answer == answers.end()) return std::nullopt;
        return answer->second;
      });
    }
  }
  // Faults are added through static calls on the Database class and not on this fixture, so they
  // are cleared here to keep them out of the next test.
  void TearDown() override { sqldb::Database::ClearFaults(); }

  // Makes qxmc of row 1, which holds 甲, the current cell. The log is emptied last so that events
  // raised by the retrieval and the moves do not count. A failed ASSERT leaves just this helper,
  // and the calling test goes on.
  void RetrieveAndEditQxmcOfRow1() {
    ASSERT_EQ(dw->Retrieve(), 2);
    dw->SetRow(1);
    dw->SetColumn("qxmc");
    events.clear();
  }

  host_test::HostDatabase database;
  // The front end is declared before the application because the application is built with a
  // reference to it. Members are destroyed in reverse order, so the front end also outlives it.
  rt::ScriptedFrontEnd frontend;
  host::Application app{frontend};
  rt::Ref<w_grid> window;
  // Points to the grid behind window->dw_1 and does not own it.
  host::u_vst_dw* dw = nullptr;
  std::vector<std::string> events;
  // The result each recorded event gives, by event name in the lower-case spelling used in SetUp.
  std::map<std::string, int32_t> answers;
};

TEST_F(GridTest, RetrieveRaisesRetrieveEndInsideRetrieve) {
  EXPECT_EQ(dw->Retrieve(), 2);
  EXPECT_EQ(events, std::vector<std::string>{"retrieveend 2"});
}

TEST_F(GridTest, RefusedRetrievalIsReportedThroughTheFrontEnd) {
  // The fault is chosen by a piece of statement text, here one found in the select of kForm. Its
  // code must reach the front end unchanged, together with the control's name.
  sqldb::Database::AddFault(sqldb::Fault{"FROM xt_qxdm", 942, "ORA-00942: table or view does not exist"});
  EXPECT_EQ(dw->Retrieve(), -1);
  EXPECT_EQ(dw->RowCount(), 0);
  ASSERT_EQ(frontend.database_errors().size(), 1u);
  EXPECT_EQ(frontend.database_errors()[0].code, 942);
  EXPECT_EQ(frontend.database_errors()[0].where, "dw_1");
}

TEST_F(GridTest, DbErrorScriptAnsweringOneKeepsTheErrorQuiet) {
  // The result 1 suppresses the front end's report, but Retrieve still answers -1, so callers can
  // tell that it failed.
  dw->ExtendEvent("dberror", [](EventCall&) -> EventResult { return 1; });
  sqldb::Database::AddFault(sqldb::Fault{"FROM xt_qxdm"});
  EXPECT_EQ(dw->Retrieve(), -1);
  EXPECT_TRUE(frontend.database_errors().empty());
}

TEST_F(GridTest, TypingRaisesEditChangedAndAcceptTextItemChanged) {
  RetrieveAndEditQxmcOfRow1();
  // Typing changes the edit's text and leaves the row alone. The value reaches the row in
  // AcceptText, after itemchanged has had its say.
  ASSERT_EQ(dw->PersonType("丙"), 1);
  EXPECT_EQ(dw->GetText(), "丙");
  EXPECT_EQ(dw->GetItemString(1, "qxmc"), Value("甲"));  // not accepted yet
  EXPECT_EQ(dw->AcceptText(), 1);
  EXPECT_EQ(dw->GetItemString(1, "qxmc"), Value("丙"));
  EXPECT_FALSE(dw->EditPending());
  EXPECT_EQ(events, (std::vector<std::string>{"editchanged 1 'qxmc' '丙'", "itemchanged 1 'qxmc' '丙'"}));
  // Nothing pending: a second AcceptText raises nothing.
  EXPECT_EQ(dw->AcceptText(), 1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(GridTest, ItemChangedAnswersDecideTheValue) {
  struct Case {
    int32_t answer;
    int accept_result;
    Value stored;
    bool still_pending;
  };
  const std::vector<Case> cases = {
      {0, 1, Value("丙"), false},  // takes the value
      {1, -1, Value("甲"), true},  // refuses it; the typed text stays
      {2, 1, Value("甲"), false},  // drops it and lets the focus move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Retrieving again restores 甲 in row 1 after the first case stored 丙, and empties the log, so
    // each case starts alike.
    RetrieveAndEditQxmcOfRow1();
    answers["itemchanged"] = c.answer;
    dw->PersonType("丙");
    EXPECT_EQ(dw->AcceptText(), c.accept_result);
    EXPECT_EQ(dw->GetItemString(1, "qxmc"), c.stored);
    EXPECT_EQ(dw->EditPending(), c.still_pending);
  }
}

TEST_F(GridTest, AcceptTextInsideItemChangedStoresWithoutASecondItemChanged) {
  RetrieveAndEditQxmcOfRow1();
  Value seen_inside;
  int inner_result = 0;
  // Added after the recording script, so the event is already logged when this one runs. The inner
  // AcceptText stores 丁 and succeeds while the outer call is still waiting for the event's result.
  // Raising itemchanged again from there would make the script call itself without end.
  dw->ExtendEvent("itemchanged", [&](EventCall&) -> EventResult {
    inner_result = dw->AcceptText();
    seen_inside = dw->GetItemString(1, "qxmc");
    return std::nullopt;
  });
  dw->PersonType("丁");
  EXPECT_EQ(dw->AcceptText(), 1);
  EXPECT_EQ(inner_result, 1);
  EXPECT_EQ(seen_inside, Value("丁"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "itemchanged 1 'qxmc' '丁'"), 1);
}

TEST_F(GridTest, TextThatIsNoValueOfTheColumnIsRefusedWithItemError) {
  ASSERT_EQ(dw->Retrieve(), 2);
  dw->SetRow(2);
  dw->SetColumn("num");
  events.clear();
  // The column is a number, so abc cannot be converted. AcceptText then raises itemerror, shows
  // one message box and leaves the text pending.
  dw->PersonType("abc");
  EXPECT_EQ(dw->AcceptText(), -1);
  EXPECT_EQ(events.back(), "itemerror 2 'num' 'abc'");
  EXPECT_EQ(frontend.message_boxes().size(), 1u);
  EXPECT_TRUE(dw->EditPending());

  // The text is still pending, so the second AcceptText fails again. With the answer 1 the count
  // of boxes stays at one.
  answers["itemerror"] = 1;  // the script reports it itself
  EXPECT_EQ(dw->AcceptText(), -1);
  EXPECT_EQ(frontend.message_boxes().size(), 1u);
}

TEST_F(GridTest, ScriptValuesRaiseNoEditEvents) {
  RetrieveAndEditQxmcOfRow1();
  // SetItem writes to the row without going through the edit, so the following AcceptText finds
  // nothing pending and answers 1.
  EXPECT_EQ(dw->SetItem(1, "qxmc", Value("戊")), 1);
  EXPECT_EQ(dw->AcceptText(), 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(GridTest, ReadOnlyCellCannotBeTyped) {
  ASSERT_EQ(dw->Retrieve(), 2);
  dw->SetRow(1);
  // The form gives this column tab sequence 0. Typing into it answers -1 and starts no edit.
  dw->SetColumn("fixed");
  EXPECT_EQ(dw->PersonType("y"), -1);
  EXPECT_FALSE(dw->EditPending());
}

TEST_F(GridTest, ClickMovesToTheCellUnlessClickedAnswersOne) {
  ASSERT_EQ(dw->Retrieve(), 2);
  dw->SetRow(1);
  dw->SetColumn("qxdm");
  // The event gets the pointer position, the row and the object name, in that order: 10, 40, 2 and
  // 'qxmc'.
  dw->PersonClick(2, "qxmc", 10, 40);
  EXPECT_EQ(dw->GetRow(), 2);
  EXPECT_EQ(dw->GetColumnName(), "qxmc");
  EXPECT_EQ(events.back(), "clicked 10 40 2 'qxmc'");

  // The answer 1 stops the click from moving the current cell, so row 2 and qxmc stay current
  // although row 1 was clicked.
  answers["clicked"] = 1;
  dw->PersonClick(1, "qxdm");
  EXPECT_EQ(dw->GetRow(), 2);
  EXPECT_EQ(dw->GetColumnName(), "qxmc");
}

TEST_F(GridTest, ClickOnAnotherCellAcceptsTheTypedText) {
  RetrieveAndEditQxmcOfRow1();
  dw->PersonType("庚");
  // The pending text has to be stored in row 1 before row 2 becomes current, otherwise 庚 would be
  // lost or land in the wrong cell.
  dw->PersonClick(2, "qxdm");
  EXPECT_EQ(dw->GetItemString(1, "qxmc"), Value("庚"));
  EXPECT_EQ(dw->GetRow(), 2);
}

TEST_F(GridTest, ClickOnAButtonReachesClickedThenButtonClicked) {
  ASSERT_EQ(dw->Retrieve(), 2);
  events.clear();
  // Without a position the click reports 0 0. The two events order their arguments differently:
  // clicked has the row third, buttonclicked has it first.
  dw->PersonClick(1, "cb_ksmc");
  EXPECT_EQ(events, (std::vector<std::string>{"clicked 0 0 1 'cb_ksmc'", "buttonclicked 1 0 'cb_ksmc'"}));
}

TEST_F(GridTest, DoubleAndRightClicks) {
  ASSERT_EQ(dw->Retrieve(), 2);
  events.clear();
  // A double click raises clicked before doubleclicked, while a right click raises rbuttondown
  // alone.
  dw->PersonDoubleClick(2, "qxdm_t");
  dw->PersonRightClick(1, "qxmc", 5, 6);
  EXPECT_EQ(events, (std::vector<std::string>{"clicked 0 0 2 'qxdm_t'", "doubleclicked 0 0 2 'qxdm_t'",
                                              "rbuttondown 5 6 1 'qxmc'"}));
}

TEST_F(GridTest, EditCommandsWorkOnTheEditField) {
  RetrieveAndEditQxmcOfRow1();
  dw->PersonType("护理缺陷");
  // 0xC9FF as a signed 16-bit integer: the whole text of the edit.
  EXPECT_EQ(dw->SelectText(1, static_cast<int16_t>(0xC9FF)), 4);
  EXPECT_EQ(dw->SelectedText(), "护理缺陷");
  // Positions start at 1, so position 3 with length 1 is 缺. Cut moves it to the clipboard and
  // leaves three characters.
  EXPECT_EQ(dw->SelectText(3, 1), 1);
  EXPECT_EQ(dw->SelectedText(), "缺");
  EXPECT_EQ(dw->Cut(), 1);
  EXPECT_EQ(dw->GetText(), "护理陷");
  EXPECT_EQ(app.environment().clipboard(), "缺");
  // Length 0 selects nothing but still places the insertion point, here before the first
  // character. Paste therefore puts 缺 in front, and raises editchanged just as typing does.
  dw->SelectText(1, 0);
  EXPECT_EQ(dw->SelectedText(), "");
  EXPECT_EQ(dw->Paste(), 1);
  EXPECT_EQ(dw->GetText(), "缺护理陷");
  EXPECT_EQ(events.back(), "editchanged 1 'qxmc' '缺护理陷'");
  // A length past the end is cut to what is there: from position 2 of four characters, 3 remain.
  EXPECT_EQ(dw->SelectText(2, 100), 3);
  EXPECT_EQ(dw->Copy(), 3);
  EXPECT_EQ(app.environment().clipboard(), "护理陷");
}

TEST_F(GridTest, EditCommandsWithoutACurrentCellDoNothing) {
  // Nothing has been retrieved, so the grid has no row and no cell to edit. The commands answer -1
  // instead of failing with an error.
  EXPECT_EQ(dw->SelectText(1, 5), -1);
  EXPECT_EQ(dw->Copy(), -1);
  EXPECT_EQ(dw->Paste(), -1);
  EXPECT_EQ(dw->SelectedText(), "");
}

TEST_F(GridTest, RedrawCountsOneRepaintWhenSwitchedOn) {
  int before = dw->RepaintCount();
  dw->SetRedraw(false);
  EXPECT_FALSE(dw->RedrawOn());
  EXPECT_EQ(dw->RepaintCount(), before);
  // Changes made while redraw is off are covered by a single repaint, counted at the moment it is
  // switched on again.
  dw->SetRedraw(true);
  EXPECT_TRUE(dw->RedrawOn());
  EXPECT_EQ(dw->RepaintCount(), before + 1);
}

TEST_F(GridTest, AddRowGivesRowOneOfAnEmptyGridAndDeleteRowTakesTheCurrentRow) {
  dw->TriggerEvent("yrb_addrow");
  EXPECT_EQ(dw->RowCount(), 1);
  EXPECT_EQ(dw->GetRow(), 1);
  // The retrieval replaces the added row, so the count is 2 and not 3. Scrolling then makes row 2
  // current, which is the row the delete event takes, leaving qx_a.
  ASSERT_EQ(dw->Retrieve(), 2);
  dw->ScrollToRow(2);
  dw->TriggerEvent("yrb_deleterow");
  EXPECT_EQ(dw->RowCount(), 1);
  EXPECT_EQ(dw->DeletedCount(), 1);
  EXPECT_EQ(dw->GetItemString(1, "qxdm"), Value("qx_a"));
}

TEST_F(GridTest, GridTakingTheFocusBecomesTheActiveGrid) {
  EXPECT_FALSE(window->idw_active.IsValid());
  window->dw_2->SetFocus();
  EXPECT_TRUE(window->idw_active == window->dw_2);
  // Row 0 with the name datawindow is a click on no particular cell. It still gives the grid the
  // focus and so changes idw_active.
  dw->PersonClick(0, "datawindow");
  EXPECT_TRUE(window->idw_active == window->dw_1);
}

TEST_F(GridTest, KeyInTheGridRaisesKeyDown) {
  // Enter arrives as key code 13, with 0 as the second argument.
  dw->PersonKey(rt::KeyCode::Enter);
  EXPECT_EQ(events, std::vector<std::string>{"ue_keydown 13 0"});
}

TEST_F(GridTest, RequiredValueCheckNamesTheFirstMissingValue) {
  ASSERT_EQ(dw->Retrieve(), 2);
  // The tag of num is NOTSURE and not NOTNULL, so a null there passes and the check answers 1
  // without a message.
  dw->SetItem(1, "num", Value::Null(rt::Type::Decimal));  // not required
  EXPECT_EQ(window->wf_checkdwvalue(*dw), 1);
  EXPECT_TRUE(frontend.message_boxes().empty());

  struct Case {
    std::string what;
    long row;
    std::string column;
    Value value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"null text", 2, "qxmc", Value::Null(rt::Type::String), "\r\n【名称】不能为空，请输入！"},
      {"empty text", 2, "qxmc", Value(""), "\r\n【名称】不能为空，请输入！"},
      // Out of the tab order and without a label: still required.
      {"read-only column", 1, "fixed", Value::Null(rt::Type::String), "\r\n【fixed】不能为空，请输入！"},
  };
  // The message takes the name from the label: qxmc_t holds 名称： and is shown without its colon.
  // The column fixed has no label, so its own name is used. A failed check answers 0, makes the
  // offending cell current and its grid active.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(dw->Retrieve(), 2);
    dw->SetItem(c.row, c.column, c.value);
    // Boxes add up over the cases, so each case compares with the count taken just before its
    // check.
    size_t asked = frontend.message_boxes().size();
    EXPECT_EQ(window->wf_checkdwvalue(*dw), 0);
    ASSERT_EQ(frontend.message_boxes().size(), asked + 1);
    EXPECT_EQ(frontend.message_boxes().back().request.title, "提示");
    EXPECT_EQ(frontend.message_boxes().back().request.text, c.text);
    EXPECT_EQ(dw->GetRow(), c.row);
    EXPECT_EQ(dw->GetColumnName(), c.column);
    EXPECT_TRUE(window->idw_active == window->dw_1);
  }
}

TEST_F(GridTest, UnscriptedHostEventsAreNoFailure) {
  for (const char* event : {"constructor", "ue_init", "yrb_finddlg", "ue_getgydm"}) {
    SCOPED_TRACE(event);
    // This test adds no script for these events. Triggering one must simply return, whatever its
    // result.
    EXPECT_NO_THROW(dw->TriggerEvent(event));
  }
}

}  // namespace

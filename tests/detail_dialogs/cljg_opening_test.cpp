// The handling-result dialog's opening: the persons or assessments from the
// main window's datastore or from the database, the rows' colours, and the
// look-up of the determinations, stages and outcomes.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAreArray;

// Opens the handling-result dialog over a loaded demo record and checks its rows, its row colours
// and the code look-up behind Enter. The rows come from the main window's ids_fsz when that
// datastore is valid, even if it is empty, and otherwise from a retrieval by the record number in
// the open parameter. The checks run inside the action passed to InHandlingDialog, which is
// registered before the modal open and closes the dialog itself. Where something was edited, the
// answer to the question about leaving is queued before Escape is pressed.
class HandlingOpeningTest : public testing::DialogTest {
 protected:
  // The use count of the code `dmmc` of `dmlb` as another session sees it;
  // -1 when there is no such code.
  long UseCount(const std::string& dmlb, const std::string& dmmc) {
    // Starts as null so that a missing code can be told from an unused one: NVL turns a stored
    // null count into 0, so a null still here after the query means no row matched and the result
    // becomes -1.
    rt::Value count = rt::Value::Null(rt::Type::Long);
    app->host_session().SelectInto("SELECT NVL(sycs, 0) FROM gydmb WHERE dmlb = :a AND dmmc = :b",
                                   {rt::Value(dmlb), rt::Value(dmmc)}, {count});
    return count.IsNull() ? -1 : static_cast<long>(count.AsInt());
  }
};

// One opening without a held datastore. The record number inside the parameter drives the
// retrieval and may differ from jlxh, the record in the form: the last case loads 1003 but passes
// 0, and the grid has to stay empty.
struct Retrieved {
  const char* parameter;
  int type;
  int32_t jlxh;
  const char* data_object;
  const char* column;
  std::vector<std::string> texts;
};

TEST_F(HandlingOpeningTest, WithoutADatastoreEveryRowOfTheRecordIsRetrieved) {
  const std::vector<Retrieved> cases = {
      // 10015 has no department determination of her own: the report's shows.
      {"1001^KSRYDX^科室人员定性", 10, testing::kDefect, "D_VOMRAK_KSRYDX_ALL", "ksdx",
       {"一般缺陷", "一般缺陷", "不构成缺陷"}},
      {"1001^CLRYDX^处理人员定性", 10, testing::kDefect, "D_VOMRAK_CLRYDX_ALL", "cldx",
       {"一般缺陷", "一般缺陷", "一般缺陷"}},
      {"1003^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "D_VOMRAK_CLYCPG_ALL", "ycfq2",
       {"Ⅱ期", "<null>"}},
      {"0^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "D_VOMRAK_CLYCPG_ALL", "ycfq2", {}},
  };
  for (const Retrieved& test : cases) {
    SCOPED_TRACE(test.parameter);
    LoadRecord(test.type, test.jlxh);
    InHandlingDialog(test.parameter, [&](w_vomrak_cljg& dialog) {
      EXPECT_EQ(dialog.dw_1->DataObject(), test.data_object);
      EXPECT_THAT(Texts(*dialog.dw_1, test.column), ElementsAreArray(test.texts));
      // An empty grid has no current row, which reads as 0; otherwise the first row is current.
      EXPECT_EQ(dialog.dw_1->GetRow(), test.texts.empty() ? 0 : 1);
      // Filling the grid is not an edit, so the save button stays off and Escape below closes
      // without a question to answer.
      EXPECT_FALSE(dialog.cb_save->enabled);
      EXPECT_TRUE(dialog.dw_1->RedrawOn());
      EXPECT_FALSE(dialog.controlmenu || dialog.maxbox);
      EXPECT_TRUE(dialog.IsResponse());
      rt::PersonPressEscape(dialog);
    });
    // Leaving without a save hands 0.0 back to the opener in the shared message object.
    EXPECT_EQ(host::message().doubleparm, rt::Value(0.0));
  }
}

// The parameter is split at each ^ into record number, key and title. A fourth part is dropped:
// "0^KSRYDX^科室人员定性^第四段" gives 0, KSRYDX and 科室人员定性, with nothing of 第四段 in the title.
TEST_F(HandlingOpeningTest, TheParameterGivesRecordKeyAndTitle) {
  LoadRecord(10, testing::kDefect);
  InHandlingDialog("0^KSRYDX^科室人员定性^第四段", [&](w_vomrak_cljg& dialog) {
    EXPECT_EQ(dialog.il_jlxh, 0);
    EXPECT_EQ(dialog.is_columnname, "KSRYDX");
    EXPECT_EQ(dialog.title, "科室人员定性");
    rt::PersonPressEscape(dialog);
  });
  // A key that is none of the three: an empty grid, no message.
  const size_t boxes = person.message_boxes().size();
  InHandlingDialog("1001^PJZ^评价者", [&](w_vomrak_cljg& dialog) {
    EXPECT_EQ(dialog.dw_1->RowCount(), 0);
    rt::PersonPressEscape(dialog);
  });
  EXPECT_EQ(person.message_boxes().size(), boxes);
  EXPECT_TRUE(person.runtime_errors().empty());
}

// A valid ids_fsz takes precedence over the database, so determinations that were entered but not
// saved yet are seen again. The data object then has the name without the _ALL suffix that the
// retrieving variant carries.
TEST_F(HandlingOpeningTest, TheMainWindowsDatastoreIsShownAsItHoldsItsRows) {
  LoadRecord(10, testing::kDefect);
  rt::DataStore& held = window->ids_fsz.Create();
  held.SetDataObject("D_VOMRAK_FSZ");
  // The ids are deliberately out of ascending order, so a dialog that sorted or re-read the rows
  // would fail the comparison below.
  for (const char* id : {"10022", "10015", "10063"}) {
    const long row = held.InsertRow(0);
    held.SetItem(row, "id", rt::Value(id));
    held.SetItem(row, "xm", rt::Value(std::string("姓名") + id));
  }
  held.SetItem(2, "ksdx", rt::Value("严重缺陷"));  // entered, not saved yet
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    EXPECT_EQ(dialog.dw_1->DataObject(), "D_VOMRAK_KSRYDX");
    EXPECT_THAT(Texts(*dialog.dw_1, "id"), ElementsAreArray({"10022", "10015", "10063"}));
    EXPECT_THAT(Texts(*dialog.dw_1, "ksdx"), ElementsAreArray({"<null>", "严重缺陷", "<null>"}));
    rt::PersonPressEscape(dialog);
  });
  // Reset removes the rows but leaves the datastore valid. The dialog must therefore show no rows
  // at all instead of falling back to the persons stored for 1001.
  held.Reset();
  InHandlingDialog("1001^CLRYDX^处理人员定性", [&](w_vomrak_cljg& dialog) {
    EXPECT_EQ(dialog.dw_1->DataObject(), "D_VOMRAK_CLRYDX");
    EXPECT_EQ(dialog.dw_1->RowCount(), 0);
    rt::PersonPressEscape(dialog);
  });
}

// The background is an expression evaluated for each row against the current row, not a fixed
// colour. Row 1 is current after opening; moving to row 3 has to swap the colours of rows 1 and 3
// with no further set-up.
TEST_F(HandlingOpeningTest, TheCurrentRowIsPaintedApartAndTheColourFollowsIt) {
  LoadRecord(10, testing::kDefect);
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    const std::string current = std::to_string(host::gl_editcolor2());
    const std::string other = std::to_string(host::gl_editcolor1());
    for (const char* column : {"#1", "#8", "#12"}) {
      EXPECT_EQ(dialog.dw_1->Describe(std::string(column) + ".background.mode"), "0");
      EXPECT_EQ(dialog.dw_1->EvaluateProperty(column, "background.color", 1), current);
      EXPECT_EQ(dialog.dw_1->EvaluateProperty(column, "background.color", 2), other);
    }
    dialog.dw_1->SetRow(3);
    EXPECT_EQ(dialog.dw_1->EvaluateProperty("ksdx", "background.color", 3), current);
    EXPECT_EQ(dialog.dw_1->EvaluateProperty("ksdx", "background.color", 1), other);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(HandlingOpeningTest, AListThatCannotBeReadIsNeverStoredBack) {
  LoadRecord(10, testing::kDefect);
  // Added only after the record is loaded, so it can strike none of the statements that filled the
  // main window, just the dialog's own retrieval.
  sqldb::Database::AddFault({.match = "INNER JOIN hl_vomrak_fsz"});
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    EXPECT_TRUE(dialog.ib_retrievefailed);
    EXPECT_FALSE(person.database_errors().empty());
    // Switched on by hand so that the click is not swallowed by a disabled button and the save
    // itself has to refuse.
    dialog.cb_save->enabled = true;
    rt::PersonClick(dialog, "cb_save");
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    // Leaving without saving.
    person.AnswerMessageBox(2);
    rt::PersonPressEscape(dialog);
    EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
  });
  // Nothing may be handed over here: a valid datastore, even one without rows, would be shown at
  // the next opening in place of the stored persons.
  EXPECT_FALSE(window->ids_fsz.IsValid());
  EXPECT_FALSE(window->cb_save->enabled);
}

// One press of Enter in a cell: the text typed before it and the pick list request it must lead
// to.
struct Lookup {
  const char* parameter;
  int type;
  int32_t jlxh;
  const char* column;
  const char* typed;
  const char* sql;  // nullptr: no pick list
  const char* title;
};

// The typed text becomes an upper-case prefix of the input code with its quotes doubled: "h'z"
// turns into LIKE 'H''Z%', and an empty cell into LIKE '%', which lists the whole category. Text
// such as 好转 opens no list. The category follows the column, so ksdx and cldx share QXXZ, while
// the two assessment columns have their own categories and list titles.
TEST_F(HandlingOpeningTest, EnterOffersTheCodesOfTheColumnsCategory) {
  const std::vector<Lookup> cases = {
      {"1001^KSRYDX^科室人员定性", 10, testing::kDefect, "ksdx", "yb",
       "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE 'YB%' ORDER BY pxxh, srm",
       " 输入码, 科室人员定性"},
      {"1001^CLRYDX^处理人员定性", 10, testing::kDefect, "cldx", "",
       "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'QXXZ' AND srm LIKE '%' ORDER BY pxxh, srm",
       " 输入码, 处理人员定性"},
      {"1003^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "ycfq2", "2",
       "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'YCFQ' AND srm LIKE '2%' ORDER BY pxxh, srm",
       " 输入码, 压疮分期"},
      {"1003^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "yczg", "h'z",
       "SELECT srm, dmmc FROM gydmb WHERE dmlb = 'YCZG' AND srm LIKE 'H''Z%' ORDER BY pxxh, srm",
       " 输入码, 压疮转归"},
      {"1003^CLYCPG^压疮评估", 45, testing::kPressureUlcer, "yczg", "好转", nullptr, nullptr},
  };
  for (const Lookup& test : cases) {
    SCOPED_TRACE(std::string(test.column) + " " + test.typed);
    LoadRecord(test.type, test.jlxh);
    InHandlingDialog(test.parameter, [&](w_vomrak_cljg& dialog) {
      // The action is queued only where a list is expected, so the check for pending actions below
      // fails if that list never opens.
      if (test.sql != nullptr) {
        InPickList([&](host::w_select& list, const host::struct_call& request) {
          EXPECT_EQ(request.sql, rt::Value(test.sql));
          EXPECT_EQ(request.title, rt::Value(test.title));
          EXPECT_EQ(request.displayfields, rt::Value("6,30"));
          // The second selected field is dmmc, so a pick returns the code's name and not the input
          // code that was searched.
          EXPECT_EQ(request.returnfield, rt::Value::Integer(2));
          list.Cancel();
        });
      }
      TypeInto(*dialog.dw_1, 1, test.column, test.typed);
      EXPECT_TRUE(dialog.cb_save->enabled);  // the keystroke already counts
      dialog.dw_1->PersonKey(rt::KeyCode::Enter, 1);
      EXPECT_EQ(person.PendingModalActions(), 0u);
      // A cancelled pick colours nothing.
      EXPECT_EQ(dialog.dw_1->Describe(std::string(test.column) + ".color"), "0");
      // The typed text counts as a change even though nothing was picked, so Escape asks about
      // saving and the answer must already be waiting.
      person.AnswerMessageBox(2);
      rt::PersonPressEscape(dialog);
    });
  }
}

TEST_F(HandlingOpeningTest, APickIsWrittenColouredAndCountedInTheListsOwnCategory) {
  LoadRecord(10, testing::kDefect);
  // Read before the pick, because the demo data's starting count is not assumed, only that it
  // grows by one.
  const long qxxz = UseCount("QXXZ", "严重缺陷");
  InHandlingDialog("1001^KSRYDX^科室人员定性", [&](w_vomrak_cljg& dialog) {
    dialog.dw_1->SetRow(2);
    dialog.dw_1->SetColumn("ksdx");
    InPickList([](host::w_select& list, const host::struct_call&) {
      list.PickRow(3);
      list.Confirm();
    });
    // The event is given KSDX as its category, while the list it opens belongs to QXXZ. The pick
    // has to be counted under QXXZ.
    dialog.dw_1->TriggerEvent("ue_getgydm", {rt::Value(""), rt::Value("科室人员定性"), rt::Value("KSDX"),
                                             rt::Value::Integer(1)});
    EXPECT_EQ(dialog.dw_1->GetItemString(2, "ksdx").AsString(), "严重缺陷");
    // Only the current row, row 2, takes the picked name; its neighbour keeps the stored one.
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "ksdx").AsString(), "一般缺陷");
    EXPECT_TRUE(dialog.cb_save->enabled);
    EXPECT_EQ(dialog.dw_1->Describe("ksdx.color"), std::to_string(host::gl_fontcolor3()));
    person.AnswerMessageBox(2);
    rt::PersonPressEscape(dialog);
  });
  // The dialog was left without saving and the count has still risen: a use is counted when the
  // code is picked, not when the determination is saved.
  EXPECT_EQ(UseCount("QXXZ", "严重缺陷"), qxxz + 1);
  EXPECT_EQ(UseCount("KSDX", "严重缺陷"), -1);  // no such category is made up
}

}  // namespace
}  // namespace kestrova

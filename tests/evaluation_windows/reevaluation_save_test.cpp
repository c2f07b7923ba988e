// The re-evaluation editor's answer and its gate: confirming hands the copy
// and the score to the main window, leaving hands nothing back, and the
// gate refuses a missing or future date, a closed year and a department
// outside the user's scope.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_security.h"
#include "tests/evaluation_windows/reevaluation_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// These tests open the editor directly through OpenEditor, on night record 9001 with a copy
// already stored, and look at its answer and at the data stores the main window holds afterwards.
// The record itself is never saved here, so a confirmed copy is seen only in those data stores.
// One group works through the buttons; the other calls wf_qxcl itself to see its result and
// message without confirming. Scripts that keep the editor open end with cb_exit, because
// OpenEditor returns only once the window has closed.
constexpr int32_t kNight = 9001;

class ReevaluationSaveTest : public ReevaluationTest {
 protected:
  // The base set-up comes first because the rows are added to what it prepares. The copy starts
  // with one deduction of 2, so it scores 98 before a test edits it.
  void SetUp() override {
    ReevaluationTest::SetUp();
    AddNight(kNight, "0101");
    AddNightCopy(kNight, "夜班", "2026-03-21 08:00:00");
    AddItem("hl_hlzlpj_yjjjrmx_fp", kNight, "a011", "number", "NULL, -2, NULL");
    AddEvaluator("hl_vomrak_pjz_fp", kNight, 1, "10001");
    AddEvaluator("hl_vomrak_zbhs_fp", kNight, 1, "10015");
  }

  // Types `text` into column `column` of the form and leaves the cell.
  static void Type(w_hlzlpj_fp& editor, const char* column, const char* text) {
    editor.dw_1->SetColumn(column);
    editor.dw_1->PersonType(text);
    editor.dw_1->AcceptText();
  }

  // The editor is told its record by one string: the number followed by the fixture's suffix.
  std::string Parameter() const { return std::to_string(kNight) + kNightParameter; }

  // The parts must form a real date and time, since the results are dereferenced without a check.
  // Without a time it is midnight.
  static rt::Value Date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return Value(rt::DateTime{*rt::Date::FromYmd(y, m, d), *rt::Time::FromHms(hh, mm, ss)});
  }
};

TEST_F(ReevaluationSaveTest, AnUntouchedCopyCannotBeConfirmedAndLeavingAnswersEsc) {
  const Value answer = OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    // With no edit made, cb_save is still off and the click must not close the editor.
    Click(*editor.cb_save);
    EXPECT_EQ(editor.state(), rt::Window::State::Open);
    Click(*editor.cb_exit);
  });
  EXPECT_EQ(Text(answer), "ESC");
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
}

TEST_F(ReevaluationSaveTest, ClosingTheWindowOtherwiseAnswersEsc) {
  const Value answer = OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    Type(editor, "b011", "-5");
    // Closing without either button, after an edit, shows that "ESC" does not depend on cb_exit
    // and that the edit is dropped.
    rt::Close(editor);
  });
  EXPECT_EQ(Text(answer), "ESC");
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
}

TEST_F(ReevaluationSaveTest, PrintingAsksForThePrinterFirst) {
  // The answers are used in order: the first click is declined and prints nothing, the second is
  // accepted and prints.
  person.AnswerPrintSetup(false);
  person.AnswerPrintSetup(true);
  OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    Click(*editor.cb_print);
    EXPECT_TRUE(editor.dw_1->PrintedFile().empty());
    Click(*editor.cb_print);
    EXPECT_FALSE(editor.dw_1->PrintedFile().empty());
    EXPECT_EQ(editor.state(), rt::Window::State::Open);
    Click(*editor.cb_exit);
  });
  EXPECT_EQ(person.print_setups().size(), 2u);
}

TEST_F(ReevaluationSaveTest, ConfirmingHandsTheCopyBackWithItsScore) {
  const Value answer = OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    // The score becomes 100 - 2 - 5 = 93, which is the answer expected below.
    Type(editor, "b011", "-5");
    EXPECT_TRUE(editor.cb_save->enabled);
    EXPECT_EQ(editor.dw_1->Describe("b011.color"), std::to_string(255));
    Click(*editor.cb_save);
  });
  EXPECT_EQ(Text(answer), "93");
  ASSERT_TRUE(window->ids_hlzlpj_yjjjr_fp.IsValid());
  // This refers to the store held by the window. The check after the second opening goes through
  // the window again, as that opening may have replaced the store.
  rt::DataStore& copy = *window->ids_hlzlpj_yjjjr_fp;
  ASSERT_EQ(copy.RowCount(), 1);
  EXPECT_EQ(Text(rt::String(copy.GetItemNumber(1, "b011"))), "-5");
  EXPECT_EQ(Text(rt::String(copy.GetItemNumber(1, "flag"))), "1");
  EXPECT_EQ(Text(rt::String(copy.GetItemNumber(1, "jlxh"))), std::to_string(kNight));

  // The next opening takes the held copy back; leaving keeps it as it was.
  const Value again = OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    EXPECT_EQ(Text(rt::String(editor.dw_1->GetItemNumber(1, "b011"))), "-5");
    // The editor works on rows of its own, so -9 typed here and then left must not reach the held
    // copy.
    Type(editor, "b011", "-9");
    Click(*editor.cb_exit);
  });
  EXPECT_EQ(Text(again), "ESC");
  EXPECT_EQ(Text(rt::String(window->ids_hlzlpj_yjjjr_fp->GetItemNumber(1, "b011"))), "-5");
}

TEST_F(ReevaluationSaveTest, ARefusedGateShowsItsTextAndKeepsTheEditorOpen) {
  OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    // SetItem does not turn cb_save on; the value typed into b011 next does, and so lets the click
    // reach the gate.
    editor.dw_1->SetItem(1, "pjrq", Date(2027, 1, 1));
    Type(editor, "b011", "-1");
    Click(*editor.cb_save);
    EXPECT_EQ(editor.state(), rt::Window::State::Open);
    Click(*editor.cb_exit);
  });
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.title, "提示");
  EXPECT_EQ(person.message_boxes().back().request.text,
            "评价日期不能大于当前时间！\r\n请填写准确的评价日期！");
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
}

TEST_F(ReevaluationSaveTest, StaffPickedForTheCopyAreKeptUntilTheRecordIsSaved) {
  // Picks of an earlier opening of this record, and a list of another record.
  rt::DataStore& picked = window->ids_pjz_fp.Create("D_VOMRAK_PJZ_FP");
  // InsertRow(0) appends, so in the new, empty store the row is number 1, as the SetItem calls
  // expect.
  picked.InsertRow(0);
  picked.SetItem(1, "jlxh", Value(kNight));
  picked.SetItem(1, "id", Value("10002"));
  picked.SetItem(1, "xm", Value("吴晓梅"));
  rt::DataStore& foreign = window->ids_zbhs_fp.Create("D_VOMRAK_ZBHS_FP");
  foreign.InsertRow(0);
  // The number of another record makes this list unusable here: zbhs must show the stored nurse,
  // and the list is gone by the end. The reference must not be used after the editor has run.
  foreign.SetItem(1, "jlxh", Value(kNight + 1));
  OpenEditor(Parameter(), [](w_hlzlpj_fp& editor) {
    EXPECT_NE(Text(editor.dw_1->GetItemString(1, "pjz")).find("吴晓梅"), std::string::npos);
    EXPECT_EQ(Text(editor.dw_1->GetItemString(1, "pjz")).find("周雅琴"), std::string::npos);
    EXPECT_NE(Text(editor.dw_1->GetItemString(1, "zbhs")).find("李婷"), std::string::npos);
    Type(editor, "b011", "-1");
    Click(*editor.cb_save);
  });
  ASSERT_TRUE(window->ids_pjz_fp.IsValid());
  EXPECT_EQ(Text(window->ids_pjz_fp->GetItemString(1, "id")), "10002");
  // The foreign list was released, while the matching picks above are still held for the record's
  // save.
  EXPECT_FALSE(window->ids_zbhs_fp.IsValid());
}

// The gate's answer for one row, by user and dates.
struct GateCase {
  // Printed with a failed expectation, to tell which row of the table it was.
  const char* name;
  // The rows with "1" test the date alone; those with "2" are also held to the department scope.
  const char* level;
  const char* ksdm;  // the user's department
  Value pjrq;
  // Doubles as the expected result: an empty text means that wf_qxcl must return true.
  const char* refusal;  // "" when the copy may be stored
};

TEST_F(ReevaluationSaveTest, GateRefusesMissingFutureAndOutOfScopeCopies) {
  // With the server at 09:00:00 the latest date allowed is 09:15:00, a tolerance of fifteen
  // minutes: 09:15:00 passes and 09:15:01 is refused.
  sqldb::Database::SetServerTime(
      rt::DateTime{*rt::Date::FromYmd(2026, 12, 31), *rt::Time::FromHms(9, 0, 0)}.ToJulian());
  app->login().today = Date(2026, 12, 31);
  // Department 010 is contained in 0101 as plain text and must still be refused, so codes have to
  // match whole. The closed-year row has no script for w_security, as a user of level 2 is refused
  // without being asked for an authorisation.
  const std::vector<GateCase> cases = {
      {"missing date", "1", "0900", Value::Null(rt::Type::DateTime), "请输入准确的评价日期！"},
      {"at the bound", "1", "0900", Date(2026, 12, 31, 9, 15, 0), ""},
      {"a second later", "1", "0900", Date(2026, 12, 31, 9, 15, 1),
       "评价日期不能大于当前时间！\r\n请填写准确的评价日期！"},
      {"own department", "2", "0101", Date(2026, 12, 1), ""},
      {"listed department", "2", "0102", Date(2026, 12, 1), ""},
      {"other department", "2", "0201", Date(2026, 12, 1), "您无权修改该记录！"},
      {"part of a listed code", "2", "010", Date(2026, 12, 1), "您无权修改该记录！"},
      {"closed year", "2", "0101", Date(2025, 6, 1), "2025年的护理人员档案已进行年度结转，您无权修改！"},
  };
  for (const GateCase& c : cases) {
    // The user is changed before the editor opens. Each round opens a new editor and leaves it by
    // cb_exit, so no date carries over to the next.
    LogOn("10001", c.ksdm, c.level);
    OpenEditor(Parameter(), [&](w_hlzlpj_fp& editor) {
      editor.dw_1->SetItem(1, "pjrq", c.pjrq);
      // A passing gate must leave the caller's message alone; the preset text would show if it
      // were cleared or overwritten.
      std::string as_msg = "untouched";
      const bool passed = editor.wf_qxcl(Value("delete"), Value("d_hlzlpj_yjjjr"), 1, as_msg);
      EXPECT_EQ(passed, std::string(c.refusal).empty()) << c.name;
      EXPECT_EQ(as_msg, passed ? "untouched" : c.refusal) << c.name;
      Click(*editor.cb_exit);
    });
  }
}

TEST_F(ReevaluationSaveTest, ADateMovedOutOfAClosedYearIsStillRefusedByItsPriorYear) {
  LogOn("10007", "0101", "2");
  app->login().today = Date(2026, 3, 10);
  OpenEditor(Parameter(), [&](w_hlzlpj_fp& editor) {
    editor.dw_1->SetItem(1, "pjrq", Date(2024, 6, 1));
    // This makes 2024 the prior value of the row. Without it the prior date would be the stored
    // 2026-03-21, and the move to 2026-03-01 would stay within an open year.
    editor.dw_1->ResetUpdate();
    editor.dw_1->SetItem(1, "pjrq", Date(2026, 3, 1));
    std::string as_msg;
    // The current date is in an open year, so the refusal, which names 2024, can come only from
    // the prior value.
    EXPECT_FALSE(editor.wf_qxcl(Value("update"), Value("d_hlzlpj_yjjjr"), 1, as_msg));
    EXPECT_EQ(as_msg, "2024年的护理人员档案已进行年度结转，您无权修改！");
    Click(*editor.cb_exit);
  });
}

TEST_F(ReevaluationSaveTest, AStoredCopyMovedOutOfAClosedYearAsksForAnAuthorisation) {
  // The stored row is changed before the editor opens, so that 2025 is read as the prior date of
  // the copy.
  Exec("UPDATE hl_hlzlpj_yjjjr_fp SET pjrq = TO_DATE('2025-06-01 08:00:00', "
       "'yyyy-mm-dd hh24:mi:ss') WHERE jlxh = " + std::to_string(kNight));
  app->login().today = Date(2026, 3, 10);
  OpenEditor(Parameter(), [&](w_hlzlpj_fp& editor) {
    // Typing the date also turns cb_save on, so here the gate is reached through the button and
    // not by a direct call.
    Type(editor, "pjrq", "2026-03-01");
    person.InModal("w_security",
                   [](rt::Window& security) { dynamic_cast<host::w_security&>(security).Cancel(); });
    Click(*editor.cb_save);
    EXPECT_EQ(editor.state(), rt::Window::State::Open);
    Click(*editor.cb_exit);
  });
  // Exactly one request: the refusal after the cancel must not ask again.
  EXPECT_EQ(std::count(person.opened().begin(), person.opened().end(), "w_security"), 1);
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.text,
            "2025年的护理人员档案已进行年度结转，您无权修改！");
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
}

TEST_F(ReevaluationSaveTest, TopLevelUserNeedsAnAuthorisationForAClosedYear) {
  app->login().today = Date(2026, 3, 10);
  OpenEditor(Parameter(), [&](w_hlzlpj_fp& editor) {
    // The date itself lies in the closed year here, with no move out of it. The user is the one
    // the fixture logs on, who is offered w_security where a user of level 2 is refused at once.
    editor.dw_1->SetItem(1, "pjrq", Date(2025, 6, 1));
    person.InModal("w_security",
                   [](rt::Window& security) { dynamic_cast<host::w_security&>(security).Cancel(); });
    std::string as_msg;
    EXPECT_FALSE(editor.wf_qxcl(Value("update"), Value("d_hlzlpj_yjjjr"), 1, as_msg));
    // Cancelling the authorisation ends in the same text as a refusal without one.
    EXPECT_EQ(as_msg, "2025年的护理人员档案已进行年度结转，您无权修改！");
    Click(*editor.cb_exit);
  });
  EXPECT_EQ(std::count(person.opened().begin(), person.opened().end(), "w_security"), 1);
}

}  // namespace
}  // namespace kestrova::testing

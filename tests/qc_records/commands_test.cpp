// The commands of the main window over the report records: New, Save,
// Delete, Print with its log, Find, Export and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_find.h"
#include "module/host/w_ywcsmb_modify.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"
#include "sqldb/database.h"
#include "tests/print/xlsx_sheet.h"
#include "tests/qc_records/qc_records_fixture.h"

namespace kestrova {
namespace {

using testing::At;

// Asked before a command abandons unsaved changes. In these tests answer 1 saves first and answer
// 2 gives the changes up.
constexpr char kUnsavedQuestion[] = "您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？";

// Fixture for the button commands. A test opens the window as some user, queues the answers to
// dialogs, clicks, and then compares the return code, the notices shown, the state of the buttons
// and the rows in the database. Answers have to be queued before the click, because the dialogs
// appear while the click is being handled.
class CommandsTest : public testing::QcRecordsTest {
 protected:
  // Gives back the event's own return code, for example 0 for a New that went through, 1 for one
  // stopped by a refused save and -1 for one without the right.
  int32_t Click(const rt::Ref<host::u_ownbtn>& button) { return button->TriggerEvent("clicked"); }

  // The list buttons as the loader leaves them after a list.
  void ExpectListButtons() {
    // Delete and Save are left out, because they follow the selected row and the pending changes
    // rather than the list being shown.
    EXPECT_TRUE(window->cb_js->enabled && window->cb_zdyjs->enabled && window->cb_filter->enabled &&
                window->cb_find->enabled && window->uo_1->enabled);
  }
};

// ---- New ----------------------------------------------------------------------

TEST_F(CommandsTest, NewGivesAnEmptyFormWithTheUsersDepartment) {
  OpenHeadNurse();
  EXPECT_EQ(Click(window->cb_new), 0);
  EXPECT_TRUE(person.message_boxes().empty());  // nothing unsaved, nothing asked
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  // Row 1 is read below, so the test stops here if the form has no row.
  ASSERT_EQ(window->dw_1->RowCount(), 1);
  EXPECT_EQ(window->dw_1->GetItemString(1, "ksdm"), rt::Value("0101"));
  EXPECT_EQ(window->dw_1->GetItemString(1, "ksmc"), rt::Value("心内科病区"));
  // A new record has no number yet; it gets one only when it is saved.
  EXPECT_TRUE(window->dw_1->GetItem(1, "jlxh").IsNull());
  // Holds only if all seven are disabled; a single enabled one makes the whole expression true.
  EXPECT_FALSE(window->cb_js->enabled || window->cb_zdyjs->enabled || window->cb_filter->enabled ||
               window->cb_find->enabled || window->cb_delete->enabled || window->uo_1->enabled ||
               window->cb_save->enabled);
  EXPECT_TRUE(window->cb_new->enabled);
  // Redrawing has to be on again after the command, or the window would no longer show its
  // changes.
  EXPECT_TRUE(window->dw_1->RedrawOn());
  // The head nurse sees more than her department: it stays open to her.
  EXPECT_EQ(TabOrder("ksmc"), "10");
}

TEST_F(CommandsTest, NewLocksTheDepartmentOfAUserWhoSeesOnlyOne) {
  OpenReporter("10099", "0900", "2");
  Click(window->cb_new);
  // Tab order 0 means the column cannot be entered, and its button is hidden along with it.
  EXPECT_EQ(TabOrder("ksmc"), "0");
  EXPECT_EQ(window->dw_1->Describe("cb_ksmc.visible"), "0");
}

TEST_F(CommandsTest, NewLetsTheListsOfAnAbandonedRecordGo) {
  OpenHeadNurse();
  // Lists of a record being entered are filled in by hand. No form field is edited in this test,
  // yet New has to ask about unsaved changes and, once they are given up, release all three lists.
  HandOver(window->ids_hz, "D_VOMRAK_HZXX", "xm", {"韩建国"});
  window->ids_hlzlpj_yjjjr_fp.Create("d_hlqxsb");
  window->ids_hlzlpj_hlzljc_fp.Create("d_hlqxsb");
  person.AnswerMessageBox(2);  // give the changes up
  Click(window->cb_new);
  EXPECT_EQ(Messages(), std::vector<std::string>{kUnsavedQuestion});
  EXPECT_FALSE(window->ids_hz.IsValid());
  EXPECT_FALSE(window->ids_hlzlpj_yjjjr_fp.IsValid());
  EXPECT_FALSE(window->ids_hlzlpj_hlzljc_fp.IsValid());
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(CommandsTest, TheSpecialInspectionRightReopensTheDepartmentOfANewInspection) {
  OpenReporter("10099", "0900", "2", {"qx_hlzlpj", "qx_hlzlpj_zxhlzljc"});
  ClickItem(515);
  Click(window->cb_new);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc");
  EXPECT_EQ(TabOrder("ksmc"), "10");
  // The right gives back only the tab order of the column; the button beside it stays hidden, as
  // for any user who sees one department.
  EXPECT_EQ(window->dw_1->Describe("cb_ksmc.visible"), "0");
}

TEST_F(CommandsTest, NewAfterARefusedSaveKeepsTheEditedRecord) {
  OpenHeadNurse();
  StartReport(10);
  // Without an occurrence time the save that New starts is refused, which is the case wanted here.
  Set("fssj", rt::Value::Null(rt::Type::DateTime));
  HandOver(window->ids_hz, "D_VOMRAK_HZXX", "xm", {"韩建国"});
  person.AnswerMessageBox(1);  // save first
  // 1 tells that New stopped. The form, the handed-over list and the Save button must all be as
  // they were, so that the user can correct the record.
  EXPECT_EQ(Click(window->cb_new), 1);
  // The order matters: first the question, then the reason why the save it led to was refused.
  EXPECT_EQ(Messages(), (std::vector<std::string>{kUnsavedQuestion, "请输入准确的发生时间！"}));
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_TRUE(window->ids_hz.IsValid());
  EXPECT_TRUE(window->dw_1->RedrawOn());
  EXPECT_EQ(window->dw_1->GetItemString(1, "ksdm"), rt::Value("0101"));
}

// These two rights are enough to show the template list of item 520, but adding a template also
// depends on the user's level.
const std::vector<std::string> kTemplateCodes = {"qx_hlzlpj", "qx_hlzlpj_hlzljcmb"};

TEST_F(CommandsTest, ANewTemplateRefusedBelowTheTopLevelGivesTheListItsButtonsBack) {
  OpenReporter("10007", "0101", "2", kTemplateCodes);
  ClickItem(520);
  EXPECT_EQ(Click(window->cb_new), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\r\n 您没有权限添加新记录！"});
  // The refusal comes before the editor is opened, not after the user has filled it in.
  EXPECT_EQ(std::count(person.opened().begin(), person.opened().end(), "w_ywcsmb_modify"), 0);
  ExpectListButtons();
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljcmbcx");
}

TEST_F(CommandsTest, ACancelledTemplateEditorGivesTheListItsButtonsBack) {
  OpenReporter("10001", "0900", "1", kTemplateCodes);
  ClickItem(520);
  // Kept to show that a cancelled editor neither adds a row to the list nor takes one away.
  const long rows = window->dw_1->RowCount();
  person.InModal("w_ywcsmb_modify", [](rt::Window& w) { dynamic_cast<host::w_ywcsmb_modify&>(w).Cancel(); });
  Click(window->cb_new);
  ExpectListButtons();
  EXPECT_EQ(window->dw_1->RowCount(), rows);
}

TEST_F(CommandsTest, ASavedTemplateIsSelectedInTheReloadedList) {
  OpenReporter("10001", "0900", "1", kTemplateCodes);
  ClickItem(520);
  // The editor is closed at once with 1 as its result, without saving anything. New has to treat
  // that as the number of the saved template, reload the list and select the row with number 1,
  // which the test data must therefore already hold.
  person.InModal("w_ywcsmb_modify", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value(1.0)); });
  Click(window->cb_new);
  const long row = RowOf(1);
  // Row 0 would mean that the number is not in the list, and the checks below would then say
  // nothing.
  ASSERT_GT(row, 0);
  EXPECT_TRUE(window->dw_1->IsSelected(row));
  EXPECT_TRUE(window->cb_delete->enabled);
}

TEST_F(CommandsTest, ANewPostAssessmentIsEnteredInItsWindowAndItsListShownAgain) {
  OpenReporter("10007", "0101", "2", {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl"});
  ClickItem(502);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx2");
  // Without a nurse chosen in its staff picker the window closes unsaved.
  Click(window->cb_new);
  EXPECT_EQ(std::count(person.opened().begin(), person.opened().end(), "w_hlzlpj"), 1);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlzlpj_yjjjrcx2");
  // The list buttons are disabled for a new form, so they must be given back when the entry
  // happens in a window of its own.
  ExpectListButtons();
  EXPECT_TRUE(window->dw_1->RedrawOn());
}

TEST_F(CommandsTest, TheRecordNumberCannotBeTypedInANewForm) {
  OpenHeadNurse();
  for (int type : {10, 15, 20, 25, 30, 40, 45}) {
    StartReport(type);
    const int column = window->dw_1->ColumnNumber("jlxh");
    // A column the form does not have would also count as not editable, so its presence is checked
    // first.
    ASSERT_GT(column, 0);
    EXPECT_FALSE(window->dw_1->IsEditable(1, column)) << window->dw_1->DataObject();
    // Clears the mark of unsaved changes, so that the next StartReport does not begin on a form
    // that still has some.
    window->cb_save->enabled = false;
  }
}

// ---- Save ---------------------------------------------------------------------

TEST_F(CommandsTest, ASaveRefusedByTheGateSaysSoAndKeepsTheEdits) {
  OpenHeadNurse();
  StartReport(10);
  // The limit is the server's time plus 15 minutes, here 09:15, so 09:30 is too late. The
  // discovery time ten minutes after it keeps the two in order.
  Set("fssj", rt::Value(At(2026, 12, 31, 9, 30, 0)));
  Set("fxsj", rt::Value(At(2026, 12, 31, 9, 40, 0)));
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"发生时间不能大于当前时间！\r\n请填写准确的发生时间！"});
  EXPECT_EQ(person.message_boxes().back().request.title, "提示");
  // The cursor is put on the column that has to be corrected.
  EXPECT_EQ(window->dw_1->GetColumnName(), "fssj");
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(FormNumber(), 0);  // the gate refused before a number was drawn
}

TEST_F(CommandsTest, ASaveStopsAtAnEntryTheFormRefuses) {
  OpenHeadNurse();
  StartReport(10);
  window->dw_1->SetColumn("fssj");
  // The text is only typed, not yet accepted; Save has to accept it first and fails there, because
  // it is not a date.
  window->dw_1->SetText("不是日期");
  EXPECT_EQ(Save(), -1);
  // fssj is still without a valid value, so this notice would appear if the save went on to the
  // gate after the refused entry.
  for (const auto& box : person.message_boxes()) EXPECT_NE(box.request.text, "请输入准确的发生时间！");
  EXPECT_EQ(FormNumber(), 0);
}

TEST_F(CommandsTest, ATooLongEntryIsRefusedWhenEnteredAndAFullOneIsStoredWhole) {
  OpenHeadNurse();
  StartReport(10);
  // The defect category holds 20 GBK bytes: 10 Chinese characters.
  std::string full;
  // Ten characters of two bytes fill the 20 bytes exactly. With the eleventh the entry needs 22
  // and has to be refused rather than cut.
  for (int i = 0; i < 10; ++i) full += "缺";
  window->dw_1->SetColumn("qxfl");
  window->dw_1->SetText(full + "陷");
  EXPECT_EQ(window->dw_1->AcceptText(), -1);
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(Messages().front(), "“" + full + "陷”不是该栏目的有效值！");
  // A refused entry stays out of the record; the column keeps its null until the shorter text is
  // accepted.
  EXPECT_TRUE(window->dw_1->GetItem(1, "qxfl").IsNull());
  window->dw_1->SetText(full);
  EXPECT_EQ(window->dw_1->AcceptText(), 1);
  window->cb_save->enabled = true;
  ASSERT_EQ(Save(), 0);
  // Comparing with the whole text shows that nothing was cut on the way to the database.
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = " + std::to_string(FormNumber()) +
                      " AND qxfl = '" + full + "'"),
            1);
}

// ---- Delete -------------------------------------------------------------------

TEST_F(CommandsTest, DeleteWithoutASelectedRowDoesNothing) {
  OpenHeadNurse();
  // Row 0 addresses all rows, so this takes away any selection made when the list was opened.
  window->dw_1->SelectRow(0, false);
  const long rows = window->dw_1->RowCount();
  Click(window->cb_delete);
  EXPECT_TRUE(person.message_boxes().empty());
  EXPECT_EQ(window->dw_1->RowCount(), rows);
}

TEST_F(CommandsTest, AHandledReportIsNotDeletedByAHeadNurse) {
  OpenHeadNurse();
  Select(RowOf(1001));
  EXPECT_EQ(Click(window->cb_delete), -1);
  // The gate's refusal is the only notice: the user is not first asked to confirm a deletion that
  // is not allowed.
  EXPECT_EQ(Messages(), std::vector<std::string>{"您无权修改该记录！"});
  EXPECT_GT(RowOf(1001), 0);
}

TEST_F(CommandsTest, OnlyAYesDeletesAndItDeletesTheSelectedRow) {
  // Both reports are in the head nurse's own department and in a year not yet closed, so the gate
  // lets her delete them.
  AddDefect(5001, "0101", "2026-02-01");
  AddDefect(5002, "0101", "2026-02-02");
  OpenHeadNurse();
  // Answer 2 is No: the row stays and there is nothing to save.
  person.AnswerMessageBox(2);
  Select(RowOf(5001));
  Click(window->cb_delete);
  EXPECT_EQ(Messages(), std::vector<std::string>{"\r\n 您确定要删除该记录吗？"});
  EXPECT_GT(RowOf(5001), 0);
  EXPECT_FALSE(window->cb_save->enabled);

  // Another row is current; the selected one goes.
  window->dw_1->SetRow(RowOf(5002));
  person.AnswerMessageBox(1);
  Click(window->cb_delete);
  EXPECT_EQ(RowOf(5001), 0);
  EXPECT_GT(RowOf(5002), 0);
  // After the deletion no row is selected, so Delete goes off, while Save comes on for the pending
  // change.
  EXPECT_FALSE(window->cb_delete->enabled);
  EXPECT_TRUE(window->cb_save->enabled);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5001), 1);  // until it is saved
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5001), 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5002), 1);
  EXPECT_FALSE(window->cb_save->enabled);
}

TEST_F(CommandsTest, AListsChangedValuesAreNeverSaved) {
  AddDefect(5001, "0101", "2026-02-01");
  AddDefect(5002, "0101", "2026-02-02");
  OpenHeadNurse();
  // A value changed in the list itself. The save below must write the deletion of 5001 without
  // also writing this change to 5002.
  window->dw_1->SetItem(RowOf(5002), "hszqm", rt::Value("冒签"));
  person.AnswerMessageBox(1);
  Select(RowOf(5001));
  Click(window->cb_delete);
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5001), 0);
  // Expects one row, which shows both that 5002 is still stored and that its column is still null.
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE jlxh = 5002 AND hszqm IS NULL"), 1);
}

TEST_F(CommandsTest, AFailedCommitKeepsTheDeletionForTheNextSave) {
  AddDefect(5001, "0101", "2026-02-01");
  OpenHeadNurse();
  person.AnswerMessageBox(1);
  Select(RowOf(5001));
  Click(window->cb_delete);
  // The statement itself succeeds and only the commit fails. The second Save below has to succeed
  // without the fault being cleared.
  sqldb::Database::AddFault({.match = "COMMIT"});
  EXPECT_EQ(Save(), -1);
  EXPECT_EQ(Messages().back(), "\r\n数据保存不成功！\r\nORA-00900: injected fault");
  // The failed save leaves the row in the database, and the deletion stays pending in the list, so
  // saving again is enough to finish it.
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5001), 1);
  EXPECT_TRUE(window->cb_save->enabled);
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(StoredRows("hl_hlqxsb", 5001), 0);
}

// Starts each test with inspection 1007 selected by a top-level user and a Yes already waiting, so
// a single click on Delete carries the deletion out. Unlike the report list above, this list does
// not wait for Save.
class InspectionDeleteTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    if (HasFatalFailure()) return;
    OpenReporter("10001", "0900", "1", {"qx_hlzlpj", "qx_hlzlpj_hlzljc"});
    ClickItem(510);
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljccx");
    Select(RowOf(1007));
    person.AnswerMessageBox(1);
  }
};

TEST_F(InspectionDeleteTest, AnInspectionIsDeletedAtOnceAndTheListRetrieved) {
  Click(window->cb_delete);
  // Checked straight after the click, with no Save in between.
  EXPECT_EQ(StoredRows("hl_hlzlpj_hlzljc", 1007), 0);
  EXPECT_EQ(RowOf(1007), 0);
  // Nothing is pending and no row is selected after the list has been retrieved again.
  EXPECT_FALSE(window->cb_save->enabled || window->cb_delete->enabled);
  EXPECT_FALSE(SqlcaInTransaction());
}

TEST_F(InspectionDeleteTest, AFailedDeletionIsRolledBackAndSaid) {
  // The statement is refused after the user has said Yes, so the failure has to be reported and
  // the transaction ended by a rollback.
  sqldb::Database::AddFault({.match = "DELETE FROM hl_hlzlpj_hlzljc WHERE"});
  Click(window->cb_delete);
  EXPECT_EQ(Messages().back(), "\r\n数据删除不成功！");
  EXPECT_EQ(StoredRows("hl_hlzlpj_hlzljc", 1007), 1);
  // The row must remain in the list as well as in the table.
  EXPECT_GT(RowOf(1007), 0);
  EXPECT_FALSE(SqlcaInTransaction());
}

// ---- Print --------------------------------------------------------------------

class PrintTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    if (HasFatalFailure()) return;
    // Prints go to a folder inside the test's own directory, where they can be counted.
    rt::SetPrintFolder((directory / "prints").string());
  }
  void TearDown() override {
    // The folder is a setting of the runtime and would outlast the fixture, so it is reset before
    // the base clears up.
    rt::SetPrintFolder("");
    CommandsTest::TearDown();
  }

  // Counts only the prints of user 10007, the head nurse, so rows logged for the same report by
  // others make no difference.
  long PrintLog(int32_t jlxh) {
    return Committed("SELECT count(*) FROM hl_vomrak_dyjl WHERE jlxh = " + std::to_string(jlxh) +
                     " AND id = '10007'");
  }

  // Counts the entries of the folder. Before the first print the folder may not exist, and
  // iterating over it would throw, so that case gives 0.
  size_t Prints() {
    const std::filesystem::path folder = directory / "prints";
    if (!std::filesystem::exists(folder)) return 0;
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  }
};

TEST_F(PrintTest, AnUnsavedFormIsNotPrinted) {
  OpenHeadNurse();
  StartReport(10);
  Click(window->cb_print);
  EXPECT_EQ(Messages(), std::vector<std::string>{"请先保存再打印！"});
  // The refusal comes before the print set-up is offered.
  EXPECT_TRUE(person.print_setups().empty());
  EXPECT_EQ(Prints(), 0u);
}

TEST_F(PrintTest, ACancelledSetUpPrintsAndLogsNothing) {
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  // The test data may already hold log rows, so the tests compare with the count before the print
  // instead of with zero.
  const long logged = PrintLog(1001);
  person.AnswerPrintSetup(false);
  Click(window->cb_print);
  EXPECT_EQ(Prints(), 0u);
  EXPECT_EQ(PrintLog(1001), logged);
}

TEST_F(PrintTest, EachPrintOfAStoredReportIsLoggedAndCountedInTheList) {
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  const long logged = PrintLog(1001);
  Click(window->cb_print);
  Click(window->cb_print);
  EXPECT_EQ(Prints(), 2u);
  EXPECT_EQ(PrintLog(1001), logged + 2);
  EXPECT_FALSE(SqlcaInTransaction());
  // Shows the list again, so that its print count is read anew from the database.
  ClickItem(10);
  // The two prints are added to the earlier ones: with 1 logged before, the list must show 3.
  EXPECT_EQ(window->dw_1->GetItemNumber(RowOf(1001), "dycs"), rt::Value(rt::Decimal(logged + 2)));
}

TEST_F(PrintTest, APrintThatCannotBeMadeIsNotLogged) {
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  const long logged = PrintLog(1001);
  // The print folder cannot be made where a file stands.
  const std::filesystem::path blocked = directory / "blocked";
  std::ofstream(blocked) << "not a folder";
  // The path leads through an ordinary file, so the folder cannot be created and the print fails
  // after the set-up.
  rt::SetPrintFolder((blocked / "prints").string());
  Click(window->cb_print);
  EXPECT_EQ(PrintLog(1001), logged);
  EXPECT_FALSE(SqlcaInTransaction());
}

TEST_F(PrintTest, AListAndANeverSavedFormArePrintedWithoutALogRow) {
  OpenHeadNurse();
  // Counts the whole table, because neither the list nor the new form has a record number to look
  // for.
  const long before = Committed("SELECT count(*) FROM hl_vomrak_dyjl");
  Click(window->cb_print);
  // New leaves Save disabled, so this form does not count as unsaved and may be printed, unlike
  // the edited one in the first test.
  Click(window->cb_new);
  Click(window->cb_print);
  EXPECT_EQ(Prints(), 2u);
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_vomrak_dyjl"), before);
}

TEST_F(PrintTest, ALogRowTheDatabaseRefusesIsRolledBackAndSaid) {
  OpenHeadNurse();
  OpenRow(RowOf(1001));
  const long logged = PrintLog(1001);
  // The two ways the log can fail: the insert is refused, or it succeeds and the commit does not.
  // Both must leave no row and no open transaction.
  for (const char* statement : {"INSERT INTO hl_vomrak_dyjl", "COMMIT"}) {
    SCOPED_TRACE(statement);
    sqldb::Database::AddFault({.match = statement});
    // Messages can then start from here and leave out the notices of the previous pass.
    const size_t shown = person.message_boxes().size();
    Click(window->cb_print);
    EXPECT_EQ(Messages(shown), std::vector<std::string>{"\r\n打印记录保存不成功！"});
    EXPECT_FALSE(SqlcaInTransaction());
    EXPECT_EQ(PrintLog(1001), logged);
    sqldb::Database::ClearFaults();
  }
  // One more row after a normal print shows that neither failed attempt was written later along
  // with it.
  Click(window->cb_print);
  EXPECT_EQ(PrintLog(1001), logged + 1);
}

// ---- Find, Export, Exit -------------------------------------------------------

TEST_F(CommandsTest, FindOpensTheFindDialogOnTheGridFromItsFirstColumn) {
  AddDefect(5001, "0101", "2026-02-01");
  OpenHeadNurse();
  // Any column other than the first will do; the dialog must find it set back to 1.
  window->dw_1->ii_column = 4;
  // Runs while the click on Find is being handled, so the checks inside it see the window as the
  // command prepared it.
  person.InModal("w_find", [&](rt::Window& w) {
    auto& find = dynamic_cast<host::w_find&>(w);
    EXPECT_TRUE(find.grid() == window->dw_1);
    EXPECT_EQ(window->dw_1->ii_column, 1);
    EXPECT_EQ(find.column(), 1);  // the record number, the list's first shown column
    rt::PersonSetText(w, "sle_find", "1001");
    rt::PersonClick(w, "cb_ok");
    rt::PersonClick(w, "cb_cancel");
  });
  // Starts on another row, so that ending on 1001 can only come from the search.
  window->dw_1->SetRow(RowOf(5001));
  Click(window->cb_find);
  EXPECT_TRUE(window->GetFocus() == window->dw_1);
  EXPECT_EQ(std::count(person.opened().begin(), person.opened().end(), "w_find"), 1);
  EXPECT_EQ(window->dw_1->GetRow(), RowOf(1001));
}

// Export changes the working directory, which belongs to the whole process, so the fixture
// remembers it and puts it back. The application folder is set to the test's own directory, where
// the workbook is also written.
class ExportTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    if (HasFatalFailure()) return;
    start_ = std::filesystem::current_path();
    OpenHeadNurse();
    app->gnv_app().is_apppath = rt::Value(directory.string());
  }
  void TearDown() override {
    // Put back before the base clears up, so that later tests do not run in a folder of this one.
    std::filesystem::current_path(start_);
    CommandsTest::TearDown();
  }
  std::filesystem::path start_;
};

TEST_F(ExportTest, RefusedAuthorisationExportsNothing) {
  person.InModal("w_security", [](rt::Window& w) { rt::PersonClick(w, "cb_cancel"); });
  EXPECT_EQ(Click(window->cb_export), 1);
  // The file dialog is not even reached without a grant, and the working directory is left alone.
  EXPECT_TRUE(person.save_files().empty());
  EXPECT_EQ(std::filesystem::current_path(), start_);
}

TEST_F(ExportTest, AnAuthorisedExportWritesTheListsRowsAndReturnsToTheAppFolder) {
  // Closing with a staff number is what a grant looks like to the caller, so no password needs
  // checking here.
  person.InModal("w_security", [](rt::Window& w) { rt::CloseWithReturn(w, rt::Value("10001")); });
  const std::string workbook = (directory / "list.xlsx").string();
  person.AnswerSaveFile(workbook);
  Click(window->cb_export);
  ASSERT_TRUE(std::filesystem::exists(workbook));
  const print_test::SheetRows sheet = print_test::ReadSheet(workbook);
  // One extra row for the labels: a list of 5 rows gives a sheet of 6.
  EXPECT_EQ(static_cast<long>(sheet.size()), window->dw_1->RowCount() + 1);  // the labels, then the rows
  EXPECT_EQ(std::filesystem::current_path(), directory);
}

TEST_F(CommandsTest, ExitWithUnsavedChangesStaysOpenWhenTheSaveFails) {
  OpenHeadNurse();
  StartReport(10);
  // Only the discovery time is missing, so the save gets past the occurrence time and is refused
  // for this one.
  Set("fxsj", rt::Value::Null(rt::Type::DateTime));
  person.AnswerMessageBox(1);
  Click(window->cb_exit);
  // A failed save must not close the window, or the changes would be lost.
  EXPECT_TRUE(window.IsValid());
  EXPECT_EQ(Messages(), (std::vector<std::string>{kUnsavedQuestion, "\r\n请输入准确的发现时间！"}));
  person.AnswerMessageBox(2);  // give the changes up
  Click(window->cb_exit);
  EXPECT_FALSE(window.IsValid());
  // The abandoned report is looked for by its occurrence time, and neither attempt to leave may
  // have stored it.
  EXPECT_EQ(Committed("SELECT count(*) FROM hl_hlqxsb WHERE fssj = TO_DATE('2026-12-30 08:00:00', "
                      "'yyyy-mm-dd hh24:mi:ss')"),
            0);
}

}  // namespace
}  // namespace kestrova

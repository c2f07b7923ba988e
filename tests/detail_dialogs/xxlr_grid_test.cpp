// The detail dialog's grid as a person works in it: Enter and the rows'
// picture buttons start the look-up with the right search text, a retyped
// case number wipes its patient, the row commands and the clipboard.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/environment.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

class DetailGridTest : public testing::DialogTest {
 protected:
  // The next pick list records its request and is cancelled.
  void RecordNextPickList() {
    statement_.clear();
    InPickList([this](host::w_select& list, const host::struct_call& request) {
      statement_ = request.sql.IsNull() ? "<null>" : request.sql.AsString();
      title_ = request.title.AsString();
      list.Cancel();
    });
  }
  // How many pick lists have opened so far.
  long PickListsOpened() const {
    return std::count(person.opened().begin(), person.opened().end(), "w_select");
  }

  std::string statement_;
  std::string title_;
};

TEST_F(DetailGridTest, EnterInTheCaseNumberSearchesItTrimmedAndInCapitals) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    RecordNextPickList();
    TypeInto(*dialog.dw_1, 1, "bah", "  12a3 ");
    dialog.dw_1->PersonKey(rt::KeyCode::Enter, 4);  // Ctrl+Enter is Enter
    EXPECT_EQ(PickListsOpened(), 1);
    EXPECT_NE(statement_.find("LPAD('12A3', 8, '0')"), std::string::npos) << statement_;
    EXPECT_EQ(title_, " 分类, 病案号, 病人姓名, 性别, 出生日期, 入院日期, 入院诊断 ");
    rt::PersonPressEscape(dialog);
  });
}

struct Keyed {
  const char* key;
  int type;
  int32_t jlxh;
  const char* column;
  const char* typed;   // into the current row's cell before Enter
  const char* like;    // the LIKE the list searches with; nullptr: no list
};

TEST_F(DetailGridTest, EnterInACodeCellSearchesTheTypedInputCodeAndKeepsAChineseName) {
  const std::vector<Keyed> cases = {
      {"YYFX", 10, testing::kDefect, "yydx", "hs", "LIKE 'HS%'"},
      {"YYFX", 10, testing::kDefect, "yydx", "", "LIKE '%'"},        // an empty cell: no "%" of its own
      {"YYFX", 10, testing::kDefect, "yydx", "护士长", nullptr},     // a name stays as typed
      {"YYFX", 10, testing::kDefect, "yysm", "jjb", nullptr},        // no look-up column
      {"TSZ", 40, testing::kComplaint, "tszfl", "hz", "dmlb = 'TSZFL' AND srm LIKE 'HZ%'"},
      {"YCPG", 45, testing::kPressureUlcer, "ycfq", "2", "dmlb = 'YCFQ' AND srm LIKE '2%'"},
      {"FSZ_BWRY", 10, testing::kDefect, "xb", "v", "dmlb = 'XB' AND srm LIKE 'V%'"},
  };
  for (const Keyed& test : cases) {
    SCOPED_TRACE(std::string(test.column) + " " + test.typed);
    LoadRecord(test.type, test.jlxh);
    InDetailDialog(std::to_string(test.jlxh) + "^" + test.key + "^x", [&](w_vomrak_xxlr& dialog) {
      const long opened = PickListsOpened();
      if (test.like != nullptr) RecordNextPickList();
      TypeInto(*dialog.dw_1, 1, test.column, test.typed);
      dialog.dw_1->PersonKey(rt::KeyCode::Enter);
      EXPECT_EQ(PickListsOpened(), opened + (test.like != nullptr ? 1 : 0));
      if (test.like != nullptr) { EXPECT_NE(statement_.find(test.like), std::string::npos) << statement_; }
      // The typed text has been accepted into the row either way.
      const rt::Value cell = dialog.dw_1->GetItemString(1, test.column);
      EXPECT_EQ(cell.IsNull() ? "" : cell.AsString(), test.typed);
      rt::PersonPressEscape(dialog);
    });
  }
}

TEST_F(DetailGridTest, ARowsPictureButtonListsEveryCodeForThatFieldOfThatRow) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    ASSERT_EQ(dialog.dw_1->RowCount(), 2);
    dialog.dw_1->SetRow(2);
    RecordNextPickList();
    dialog.dw_1->PersonClick(1, "cb_yydx");  // a Chinese name in the cell: the button lists all the same
    EXPECT_EQ(PickListsOpened(), 1);
    EXPECT_NE(statement_.find("dmlb = 'YYDX' AND srm LIKE '%%'"), std::string::npos) << statement_;
    EXPECT_EQ(dialog.dw_1->GetRow(), 1);
    EXPECT_EQ(dialog.dw_1->GetColumnName(), "yydx");
    EXPECT_FALSE(dialog.ib_picbutton);

    // A button of a field without a look-up makes its row current and
    // leaves no mark for a later Enter typed in a look-up cell.
    dialog.dw_1->PersonClick(2, "cb_yysm");
    EXPECT_EQ(dialog.dw_1->GetRow(), 2);
    EXPECT_FALSE(dialog.ib_picbutton);
    RecordNextPickList();
    TypeInto(*dialog.dw_1, 2, "yydj", "sy");
    dialog.dw_1->PersonKey(rt::KeyCode::Enter);
    EXPECT_NE(statement_.find("LIKE 'SY%'"), std::string::npos) << statement_;
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailGridTest, TheCaseNumbersButtonSearchesTheNumberAsTypedEvenInChinese) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "bah", "韩");
    dialog.dw_1->PersonKey(rt::KeyCode::Enter);  // typed in Chinese: no list
    EXPECT_EQ(PickListsOpened(), 0);
    RecordNextPickList();
    dialog.dw_1->PersonClick(1, "cb_bah");
    EXPECT_EQ(PickListsOpened(), 1);
    EXPECT_NE(statement_.find("LPAD('韩', 8, '0')"), std::string::npos) << statement_;
    // Buttons that are not "cb_" buttons only make their row current.
    dialog.dw_1->PersonClick(1, "b_xm");
    rt::PersonPressEscape(dialog);
  });
  EXPECT_EQ(person.PendingModalActions(), 0u);
}

TEST_F(DetailGridTest, EnterOnAValueTheColumnRefusesAnswersOneAndOpensNothing) {
  LoadRecord(20, testing::kExtubation);
  InDetailDialog("1004^DGXX^导管信息", [&](w_vomrak_xxlr& dialog) {
    TypeInto(*dialog.dw_1, 1, "czsj", "不是日期");
    EXPECT_EQ(dialog.dw_1->TriggerEvent("ue_keydown", {rt::Value::Long(13), rt::Value::Long(0)}), 1);
    EXPECT_EQ(PickListsOpened(), 0);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailGridTest, RetypingACaseNumberWipesOnlyThatRowsPatient) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    rt::PersonClick(dialog, "cb_add");
    dialog.dw_1->SetItem(2, "xm", rt::Value("林秀英"));
    EXPECT_FALSE(dialog.cb_ok->enabled);  // adding a row is no change yet
    TypeInto(*dialog.dw_1, 1, "bah", "0");
    EXPECT_TRUE(dialog.cb_ok->enabled);
    for (const char* column : {"xm", "xb", "csrq", "ryzd"}) {
      EXPECT_TRUE(dialog.dw_1->GetItem(1, column).IsNull()) << column;
    }
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "brxh").AsString(), "2026000101");
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "bah").AsString(), "00012345");  // not accepted yet
    EXPECT_EQ(dialog.dw_1->GetItemString(2, "xm").AsString(), "林秀英");
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailGridTest, DeleteTakesTheCurrentRowWithoutAQuestionAndCountsAsAChange) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    rt::PersonClick(dialog, "cb_add");
    ASSERT_EQ(dialog.dw_1->RowCount(), 3);
    EXPECT_EQ(dialog.dw_1->GetRow(), 3);
    const size_t boxes = person.message_boxes().size();
    rt::PersonClick(dialog, "cb_delete");  // the empty new row
    EXPECT_EQ(dialog.dw_1->RowCount(), 2);
    EXPECT_EQ(dialog.dw_1->GetColumn(), 1);
    EXPECT_TRUE(dialog.cb_ok->enabled);
    EXPECT_EQ(person.message_boxes().size(), boxes);
    rt::PersonPressEscape(dialog);
  });
  // With Add and Delete off, the person cannot change the catheter rows.
  LoadRecord(20, testing::kExtubation);
  InDetailDialog("1004^DGXX^导管信息", [&](w_vomrak_xxlr& dialog) {
    EXPECT_FALSE(rt::PersonClick(dialog, "cb_add"));
    EXPECT_FALSE(rt::PersonClick(dialog, "cb_delete"));
    EXPECT_EQ(dialog.dw_1->RowCount(), 1);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailGridTest, TheClipboardCommandsActOnTheCurrentCellsEdit) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    rt::Env().clipboard() = "旧的内容";
    dialog.dw_1->SetRow(1);
    dialog.dw_1->SetColumn("zgcs");
    dialog.cb_ok->SetFocus();  // the commands follow the grid wherever the focus is
    dialog.RaiseEditCommand(host::EditCommand::Copy);  // nothing selected: nothing copied
    EXPECT_EQ(rt::Env().clipboard(), "旧的内容");
    dialog.RaiseEditCommand(host::EditCommand::Cut);
    EXPECT_EQ(dialog.dw_1->GetText(), "组织全科学习查对制度并逐人考核");

    dialog.RaiseEditCommand(host::EditCommand::SelectAll);
    EXPECT_EQ(dialog.dw_1->SelectedText(), "组织全科学习查对制度并逐人考核");
    dialog.RaiseEditCommand(host::EditCommand::Cut);
    EXPECT_EQ(rt::Env().clipboard(), "组织全科学习查对制度并逐人考核");
    EXPECT_EQ(dialog.dw_1->GetText(), "");
    EXPECT_TRUE(dialog.cb_ok->enabled);  // the cut changed the cell
    dialog.RaiseEditCommand(host::EditCommand::Paste);
    dialog.RaiseEditCommand(host::EditCommand::Paste);
    EXPECT_EQ(dialog.dw_1->GetText(), "组织全科学习查对制度并逐人考核组织全科学习查对制度并逐人考核");
    rt::PersonPressEscape(dialog);
  });
}

}  // namespace
}  // namespace kestrova

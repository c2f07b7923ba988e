// The detail dialog's opening: the open parameter, the list from the
// database or from the main window's datastore, the first rows of an empty
// list and the keys it does not know.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAreArray;

// Opens the dialog with a parameter of record number, list key and title joined by "^", and checks
// which rows it then shows. Rows come from the main window's datastore if there is one, otherwise
// from the database, and a list left short is filled up with new rows. LoadRecord comes first
// because the dialog works on the main window's record. The checks run inside the InDetailDialog
// lambda while the dialog is open, and Escape ends it; checks after the call look at what stayed
// behind in the main window.
class DetailOpeningTest : public testing::DialogTest {};

struct StoredList {
  const char* key;
  int type;
  int32_t jlxh;
  const char* column;                // a column to read the rows by
  std::vector<std::string> texts;    // its texts, in the list's order
  bool rows_commands;                // Add and Delete enabled
};

TEST_F(DetailOpeningTest, ShowsTheStoredRowsOfTheRecordInTheListsOrder) {
  const std::vector<StoredList> lists = {
      {"HZXX", 10, testing::kDefect, "xm", {"韩建国"}, true},
      {"FSZ_BWRY", 10, testing::kDefect, "xm", {"田小雨"}, true},
      {"FXZ_BWRY", 10, testing::kDefect, "xm", {"冯桂芝"}, true},
      {"YYFX", 10, testing::kDefect, "yydj", {"首要原因", "次要原因"}, true},
      {"ZGCS", 10, testing::kDefect, "zgcs",
       {"组织全科学习查对制度并逐人考核", "夜班增加一名护士，高峰时段双人核对"}, true},
      {"TSZ", 40, testing::kComplaint, "xm", {"林建华"}, true},
      {"YCPG", 45, testing::kPressureUlcer, "fsbw", {"骶尾部", "足跟"}, true},
      {"DGXX", 20, testing::kExtubation, "dgsm", {"鼻胃管"}, false},
      {"HZPG", 20, testing::kExtubation, "pgfl", {"约束情况", "躁动程度"}, false},
  };
  for (const StoredList& list : lists) {
    SCOPED_TRACE(list.key);
    LoadRecord(list.type, list.jlxh);
    // For YYFX the parameter is the record number, then "^YYFX^标题 YYFX". The key also names the
    // data object, D_VOMRAK_YYFX.
    const std::string parameter = std::to_string(list.jlxh) + "^" + list.key + "^标题 " + list.key;
    InDetailDialog(parameter, [&](w_vomrak_xxlr& dialog) {
      EXPECT_EQ(dialog.il_jlxh, list.jlxh);
      EXPECT_EQ(dialog.is_columnname, list.key);
      EXPECT_EQ(dialog.title, std::string("标题 ") + list.key);
      EXPECT_EQ(dialog.dw_1->DataObject(), std::string("D_VOMRAK_") + list.key);
      // Compares number and order as well as texts, so an extra new row after the stored ones
      // would fail here.
      EXPECT_THAT(Texts(*dialog.dw_1, list.column), ElementsAreArray(list.texts));
      EXPECT_EQ(dialog.dw_1->GetRow(), dialog.dw_1->RowCount());
      // Add and Delete are off for DGXX and HZPG, whatever the rows hold.
      EXPECT_EQ(dialog.cb_add->enabled, list.rows_commands);
      EXPECT_EQ(dialog.cb_delete->enabled, list.rows_commands);
      EXPECT_FALSE(dialog.cb_ok->enabled);
      EXPECT_FALSE(dialog.ib_retrievefailed);
      EXPECT_EQ(dialog.backcolor, host::gl_wincolor());
      EXPECT_EQ(dialog.st_1->backcolor, host::gl_wincolor());
      EXPECT_EQ(dialog.dw_1->Describe("datawindow.color"), std::to_string(host::gl_wincolor()));
      EXPECT_FALSE(dialog.controlmenu);
      EXPECT_TRUE(dialog.IsResponse());
      rt::PersonPressEscape(dialog);
    });
    EXPECT_TRUE(person.unanswered().empty());
  }
}

struct FirstRows {
  const char* key;
  int held;  // rows of the main window's datastore; -1: no datastore
  long rows;
  bool rows_commands;
};

// HZPG is filled up to two rows and the other lists to one: HZPG holding 1 shows 2, holding 3 it
// stays at 3, and YYFX holding 0 shows 1. These added rows are no change, so OK stays off.
TEST_F(DetailOpeningTest, AnEmptyListOpensWithItsFirstRowsAndOkOff) {
  const std::vector<FirstRows> cases = {
      {"HZXX", -1, 1, true}, {"KFLY", -1, 1, true},   {"DGXX", -1, 1, false},
      {"HZPG", -1, 2, false}, {"HZPG", 1, 2, false}, {"HZPG", 3, 3, false},
      {"YYFX", 0, 1, true},  {"YYFX", 2, 2, true},
  };
  LoadRecord(10, testing::kDefect);
  for (const FirstRows& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " holding " + std::to_string(test.held));
    // Only HZPG and YYFX are tested with a datastore. The other keys run with -1 and merely make
    // sure that ids_yyfx is absent.
    rt::Owner<rt::DataStore>& held =
        std::string(test.key) == "HZPG" ? window->ids_hzpg : window->ids_yyfx;
    if (test.held >= 0) {
      held.Create().SetDataObject(std::string("D_VOMRAK_") + test.key);
      for (int n = 0; n < test.held; ++n) held->InsertRow(0);
    } else if (held.IsValid()) {
      // The main window lives through all cases, and a datastore left by an earlier one would be
      // shown in place of an empty list.
      held.Destroy();
    }
    // A record not saved yet: nothing to retrieve.
    InDetailDialog(std::string("0^") + test.key + "^新", [&](w_vomrak_xxlr& dialog) {
      EXPECT_EQ(dialog.il_jlxh, 0);
      EXPECT_EQ(dialog.dw_1->RowCount(), test.rows);
      EXPECT_EQ(dialog.cb_add->enabled, test.rows_commands);
      EXPECT_FALSE(dialog.cb_ok->enabled);
      rt::PersonPressEscape(dialog);
    });
  }
}

TEST_F(DetailOpeningTest, TheMainWindowsDatastoreIsShownInsteadOfTheStoredRows) {
  LoadRecord(10, testing::kDefect);
  rt::DataStore& held = window->ids_yyfx.Create();
  held.SetDataObject("D_VOMRAK_YYFX");
  held.InsertRow(0);
  held.SetItem(1, "yydj", rt::Value("首要原因"));
  // This text is not among the record's stored rows, so seeing it proves which source was used.
  held.SetItem(1, "yydx", rt::Value("未保存的原因"));
  sqldb::Database::EnableLog(true);
  // Cleared after LoadRecord, so that only statements run from the dialog's opening onwards are
  // searched for the table's name.
  sqldb::Database::ClearLog();
  InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    EXPECT_THAT(Texts(*dialog.dw_1, "yydx"), ElementsAreArray({"未保存的原因"}));
    rt::PersonPressEscape(dialog);
  });
  for (const std::string& statement : sqldb::Database::Log()) {
    EXPECT_EQ(statement.find("hl_vomrak_yyfx"), std::string::npos) << statement;
  }
  // The log is switched for the whole process, so it is turned off again for later tests.
  sqldb::Database::EnableLog(false);
  // The datastore is only read, and Cancel leaves it as it was.
  EXPECT_EQ(window->ids_yyfx.Get(), &held);
  EXPECT_EQ(held.RowCount(), 1);
}

// Keys are compared with their case: "dgxx" finds the same kind of object as DGXX, yet it loads
// nothing and keeps Add and Delete on, which DGXX turns off.
TEST_F(DetailOpeningTest, KeysOutsideTheTableShowTheirObjectAndLoadNothing) {
  struct Odd {
    const char* key;
    bool rows_commands;
  };
  LoadRecord(10, testing::kDefect);
  for (const Odd& odd : std::vector<Odd>{{"FSZ", true}, {"yyfx", true}, {"dgxx", true}, {"PJZ", true}}) {
    SCOPED_TRACE(odd.key);
    InDetailDialog(std::string("1001^") + odd.key + "^x", [&](w_vomrak_xxlr& dialog) {
      EXPECT_EQ(dialog.dw_1->DataObject(), std::string("D_VOMRAK_") + odd.key);
      EXPECT_TRUE(dialog.dw_1->HasDefinition());
      // Only the first new row: nothing was loaded.
      EXPECT_EQ(dialog.dw_1->RowCount(), 1);
      EXPECT_EQ(dialog.cb_add->enabled, odd.rows_commands);
      // Storing such a list reports success without creating a datastore, as the checks after the
      // loop confirm for the two lower-case keys.
      EXPECT_TRUE(dialog.wf_xmcl());
      rt::PersonPressEscape(dialog);
    });
  }
  EXPECT_FALSE(window->ids_yyfx.IsValid());
  EXPECT_FALSE(window->ids_dgxx.IsValid());
}

TEST_F(DetailOpeningTest, TheOpenParametersFieldsAreReadAsTheyCome) {
  LoadRecord(10, testing::kDefect);
  struct Parameter {
    const char* text;
    int32_t jlxh;
    const char* key;
    const char* title;
  };
  // A record number that is no number reads as 0, a fourth field is dropped and not joined to the
  // title, and an empty parameter leaves all three fields empty or 0.
  for (const Parameter& parameter : std::vector<Parameter>{{"abc^HZXX^", 0, "HZXX", ""},
                                                           {"1001^HZXX^患者信息^多余", 1001, "HZXX", "患者信息"},
                                                           {"", 0, "", ""}}) {
    SCOPED_TRACE(parameter.text);
    InDetailDialog(parameter.text, [&](w_vomrak_xxlr& dialog) {
      EXPECT_EQ(dialog.il_jlxh, parameter.jlxh);
      EXPECT_EQ(dialog.is_columnname, parameter.key);
      EXPECT_EQ(dialog.title, parameter.title);
      rt::PersonPressEscape(dialog);
    });
  }
  EXPECT_TRUE(person.runtime_errors().empty());
}

TEST_F(DetailOpeningTest, AListThatCannotBeReadShowsTheErrorAndIsNeverStoredBack) {
  LoadRecord(10, testing::kDefect);
  const size_t errors = person.database_errors().size();
  // Added after LoadRecord, so the fault hits the dialog's own read of the list.
  sqldb::Database::AddFault({.match = "FROM hl_vomrak_yyfx"});
  InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    EXPECT_TRUE(dialog.ib_retrievefailed);
    // Exactly one more error: the failed read is reported once and not tried again.
    EXPECT_EQ(person.database_errors().size(), errors + 1);
    // The person fills the row offered and confirms: nothing is stored.
    TypeInto(*dialog.dw_1, 1, "yydj", "首要原因");
    TypeInto(*dialog.dw_1, 1, "yydx", "护士");
    EXPECT_TRUE(dialog.cb_ok->enabled);
    EXPECT_TRUE(rt::PersonClick(dialog, "cb_ok"));
    // OK was enabled and the click went through, but the dialog refuses to close and shows an
    // error, so Escape is still needed to leave it.
    EXPECT_EQ(dialog.state(), rt::Window::State::Open);
    EXPECT_EQ(person.message_boxes().back().request.title, "错误");
    rt::PersonPressEscape(dialog);
  });
  // Neither a datastore nor an enabled Save button remains, so the main window has nothing from
  // this dialog to save.
  EXPECT_FALSE(window->ids_yyfx.IsValid());
  EXPECT_FALSE(window->cb_save->enabled);
}

}  // namespace
}  // namespace kestrova

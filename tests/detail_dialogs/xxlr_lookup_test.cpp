// The detail dialog's look-up: the pick list's request for codes and for
// patients, what a pick writes into the row, the patient that cannot be
// found, the use count and where the list appears.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

// Raises the dialog's look-up event directly, with the typed text, caption, column and use-count
// flag given by the test, and checks both the request the pick list receives and what a pick
// leaves in the grid. The answer to the list has to be queued with InPickList before LookUp,
// because the list opens and closes inside that call and the queued lambda runs there. Checks
// after LookUp therefore see the finished result. The grid's current row decides where a pick
// lands, and the state of cb_ok tells whether the dialog counts it as a change.
class DetailLookupTest : public testing::DialogTest {
 protected:
  // Raises the look-up on the open dialog as its key handler does.
  static void LookUp(w_vomrak_xxlr& dialog, const rt::Value& typed, const std::string& caption,
                     const std::string& column, int updatesycs = 0) {
    dialog.dw_1->TriggerEvent("ue_getgydm", {typed, rt::Value(caption), rt::Value(column),
                                             rt::Value::Integer(updatesycs)});
  }

  // The use count of the code `dmmc` of `dmlb` as another session sees it.
  long UseCount(const std::string& dmlb, const std::string& dmmc) {
    // NVL turns a stored null into 0, so a value still null after the select means that no row
    // matched. That becomes -1, which keeps a missing code apart from one that was never used.
    rt::Value count = rt::Value::Null(rt::Type::Long);
    app->host_session().SelectInto("SELECT NVL(sycs, 0) FROM gydmb WHERE dmlb = :a AND dmmc = :b",
                                   {rt::Value(dmlb), rt::Value(dmmc)}, {count});
    return count.IsNull() ? -1 : static_cast<long>(count.AsInt());
  }
};

// One look-up and the request it must produce. The texts are Values so that null and "" stay
// distinct, both as typed text and as the expected statement.
struct Statement {
  const char* key;        // the dialog's list
  rt::Value typed;
  const char* column;
  int updatesycs;
  rt::Value sql;          // the request's statement (null: none)
};

// The look-up puts the category in capitals ("xb" asks for 'XB') but keeps the typed text's case
// ("yb" gives LIKE 'yb%'), so capitals for typed text are up to whoever raises the event. A quote
// is doubled, null and "" both search with '%', and updatesycs 1 sorts by use count instead of
// pxxh.
TEST_F(DetailLookupTest, CodeListsAreAskedForByCategoryWithTheTypedTextQuoted) {
  const std::vector<Statement> cases = {
      {"YYFX", rt::Value("yb"), "YYDJ", 0,
       rt::Value("SELECT srm, dmmc FROM gydmb WHERE dmlb = 'YYDJ' AND srm LIKE 'yb%' ORDER BY pxxh, srm")},
      {"ZGCS", rt::Value("o'k"), "ZGCS", 1,
       rt::Value("SELECT srm, dmmc FROM gydmb WHERE dmlb = 'ZGCS' AND srm LIKE 'o''k%' ORDER BY sycs DESC")},
      {"TSZ", rt::Value::Null(rt::Type::String), "xb", 0,
       rt::Value("SELECT srm, dmmc FROM gydmb WHERE dmlb = 'XB' AND srm LIKE '%' ORDER BY pxxh, srm")},
      // A dependent category follows the row's parent value, and without
      // one there is no statement at all.
      {"DGXX", rt::Value(""), "DGSM", 0,
       rt::Value("SELECT srm, dmmc FROM gydmb WHERE dmlb = 'DGSM' AND srm LIKE '%' AND bz = '胃管' ORDER BY pxxh, srm")},
      {"HZPG", rt::Value("z"), "PGZ", 0, rt::Value::Null(rt::Type::String)},
  };
  LoadRecord(20, testing::kExtubation);
  for (const Statement& test : cases) {
    SCOPED_TRACE(test.column);
    InDetailDialog(std::string("1004^") + test.key + "^x", [&](w_vomrak_xxlr& dialog) {
      if (std::string(test.key) == "HZPG") {
        // The grid opens on its last row, so the parent value is cleared on GetRow() and not on
        // row 1; otherwise PGZ would still find a parent to depend on.
        dialog.dw_1->SetItem(dialog.dw_1->GetRow(), "pgfl", rt::Value::Null(rt::Type::String));
      }
      const size_t errors = person.database_errors().size();
      InPickList([&](host::w_select& list, const host::struct_call& request) {
        EXPECT_EQ(request.sql, test.sql);
        EXPECT_EQ(request.title, rt::Value(" 输入码, 说明"));
        EXPECT_EQ(request.displayfields, rt::Value("6,30"));
        EXPECT_EQ(request.returnfield, rt::Value::Integer(2));
        // Stays 1 even for HZPG, whose two stored rows leave the grid on row 2, so this is not the
        // grid's current row.
        EXPECT_EQ(request.row, rt::Value::Integer(1));
        list.Cancel();
      });
      LookUp(dialog, test.typed, "说明", test.column, test.updatesycs);
      EXPECT_EQ(person.database_errors().size(), errors);  // every statement runs
      EXPECT_FALSE(dialog.cb_ok->enabled);  // nothing picked
      rt::PersonPressEscape(dialog);
    });
  }
  // Each case queued one answer and all were used, so a list opens even when the request has no
  // statement.
  EXPECT_EQ(person.PendingModalActions(), 0u);
}

TEST_F(DetailLookupTest, APickWritesTheCodeNameIntoTheCurrentRow) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    // The dialog opens on the last row, here 2, and the pick goes to the current row.
    dialog.dw_1->SetRow(1);
    std::vector<std::string> codes;
    InPickList([&](host::w_select& list, const host::struct_call&) {
      for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
        codes.push_back(list.dw_1->GetItemString(row, 1).AsString());
      }
      list.PickRow(2);
      list.Confirm();
    });
    LookUp(dialog, rt::Value(""), "原因对象", "YYDX");
    // Must stop the test on failure, as codes[1] is read below. It holds the input code of list
    // row 2, since the vector counts from 0 and the rows from 1.
    ASSERT_EQ(codes.size(), 4u);
    const rt::Value picked = dialog.dw_1->GetItemString(1, "yydx");
    EXPECT_FALSE(picked.IsNull());
    EXPECT_NE(picked.AsString(), codes[1]);  // the name, not the input code
    EXPECT_EQ(dialog.dw_1->GetItemString(2, "yydx").AsString(), "管理");  // other rows keep theirs
    EXPECT_TRUE(dialog.cb_ok->enabled);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailLookupTest, APatientPickFillsSixColumnsAndHisDiagnosisOnOneLine) {
  // The doubled quote stores the name 王'小明, and the diagnosis holds a line break, so the row tests
  // both quoting and the joining of lines.
  Exec("INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000999', '住院', "
       "'00000123', '王''小明', '男', TO_DATE('1990-05-06', 'yyyy-mm-dd'), TO_DATE('2026-01-02', 'yyyy-mm-dd'), "
       "'高血压' || CHR(13) || CHR(10) || '糖尿病')");
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    InPickList([&](host::w_select& list, const host::struct_call& request) {
      EXPECT_EQ(request.sql,
                rt::Value("SELECT brfl, bah, brxm, xb, TO_CHAR(csrq, 'yyyy-mm-dd'), TO_CHAR(ryrq, 'yyyy-mm-dd'), "
                          "ryzd, brxh FROM hl_patient WHERE bah LIKE '%' || LPAD('123', 8, '0') "
                          "ORDER BY bah ASC, brxm ASC, ryrq DESC"));
      EXPECT_EQ(request.title, rt::Value(" 分类, 病案号, 病人姓名, 性别, 出生日期, 入院日期, 入院诊断 "));
      EXPECT_EQ(request.displayfields, rt::Value("8,10,10,4,10,10,20"));
      // The list returns its eighth column, brxh, while displayfields gives only seven widths. The
      // other cells are then filled from the patient with that key.
      EXPECT_EQ(request.returnfield, rt::Value::Integer(8));
      ASSERT_EQ(list.dw_1->RowCount(), 1);
      EXPECT_EQ(list.dw_1->GetItemString(1, 5).AsString(), "1990-05-06");
      list.PickRow(1);
      list.Confirm();
    });
    LookUp(dialog, rt::Value("123"), "病案号", "BAH", 1);  // the patient list keeps its order
    const rt::DataWindowControl& grid = *dialog.dw_1;
    EXPECT_EQ(grid.GetItemString(1, "bah").AsString(), "00000123");
    EXPECT_EQ(grid.GetItemString(1, "brxh").AsString(), "2026000999");
    EXPECT_EQ(grid.GetItemString(1, "xm").AsString(), "王'小明");
    EXPECT_EQ(grid.GetItemString(1, "xb").AsString(), "男");
    EXPECT_EQ(rt::DebugString(grid.GetItemDateTime(1, "csrq")), "1990-05-06 00:00:00");
    EXPECT_EQ(grid.GetItemString(1, "ryzd").AsString(), "高血压糖尿病");
    EXPECT_TRUE(dialog.cb_ok->enabled);
    // OK closes the dialog, so the grid is checked before it; the main window's datastore below
    // shows that the pick was handed over.
    rt::PersonClick(dialog, "cb_ok");
  });
  ASSERT_TRUE(window->ids_hz.IsValid());
  EXPECT_EQ(window->ids_hz->GetItemString(1, "brxh").AsString(), "2026000999");
}

TEST_F(DetailLookupTest, APatientThatCannotBeFoundAnyMoreIsNotWritten) {
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    InPickList([&](host::w_select& list, const host::struct_call&) {
      ASSERT_EQ(list.dw_1->RowCount(), 1);
      list.PickRow(1);
      // The patient leaves the patient table while the list is open.
      Exec("DELETE FROM hl_patient WHERE brxh = '2026000215'");
      // The list was filled before the delete and still offers the row. Confirming returns a key
      // that no longer has a patient, so the dialog must show a message and leave the row and OK
      // as they were.
      list.Confirm();
    });
    LookUp(dialog, rt::Value("23456"), "病案号", "BAH");
    EXPECT_EQ(person.message_boxes().back().request.title, "提示");
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "bah").AsString(), "00012345");
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "xm").AsString(), "韩建国");
    EXPECT_FALSE(dialog.cb_ok->enabled);
    rt::PersonPressEscape(dialog);
  });
}

TEST_F(DetailLookupTest, TheUseCountOfAPickIsRaisedAndCommittedAtOnceOnlyWhenAskedFor) {
  LoadRecord(10, testing::kDefect);
  const long before = UseCount("ZGCS", "完善交接班流程");
  ASSERT_GE(before, 0) << "the demo code";
  InDetailDialog("1001^ZGCS^整改措施", [&](w_vomrak_xxlr& dialog) {
    struct Pick {
      int updatesycs;
      bool pick;
      long raised;
    };
    // Only a confirmed pick with updatesycs 1 raises the count; a pick with 0 and a cancelled list
    // leave it alone. The count is read anew for each case because the first one changes it.
    for (const Pick& pick : std::vector<Pick>{{1, true, 1}, {0, true, 0}, {1, false, 0}}) {
      const long count = UseCount("ZGCS", "完善交接班流程");
      InPickList([&](host::w_select& list, const host::struct_call&) {
        if (!pick.pick) return list.Cancel();
        // The row is found by name because its position is not fixed: with updatesycs 1 the list
        // is sorted by use count, which this test itself changes.
        for (long row = 1; row <= list.dw_1->RowCount(); ++row) {
          if (list.dw_1->GetItemString(row, 2).AsString() == "完善交接班流程") list.PickRow(row);
        }
        list.Confirm();
      });
      LookUp(dialog, rt::Value(""), "整改措施", "ZGCS", pick.updatesycs);
      EXPECT_EQ(UseCount("ZGCS", "完善交接班流程"), count + pick.raised);
    }
    rt::PersonPressEscape(dialog);
  });
  // The dialog was left with Escape, yet the one raise remains, so it does not depend on OK.
  EXPECT_EQ(UseCount("ZGCS", "完善交接班流程"), before + 1);
}

TEST_F(DetailLookupTest, TheListAppearsBesideTheFieldOrItsLabelWithTheZoomOnXOnly) {
  host::gi_toolbarheight() = 50;
  LoadRecord(10, testing::kDefect);
  InDetailDialog("1001^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    struct Place {
      int zoom;
      bool picbutton;
      const char* anchor;
    };
    // With ib_picbutton set the list is placed by the label yydx_t, otherwise by the field itself.
    for (const Place& place : std::vector<Place>{{100, false, "yydx"}, {200, false, "yydx"}, {200, true, "yydx_t"}}) {
      SCOPED_TRACE(place.anchor);
      ASSERT_EQ(dialog.dw_1->Modify("datawindow.zoom=" + std::to_string(place.zoom)), "");
      dialog.ib_picbutton = place.picbutton;
      const int anchor_x = std::stoi(dialog.dw_1->Describe(std::string(place.anchor) + ".x"));
      const int anchor_y = std::stoi(dialog.dw_1->Describe(std::string(place.anchor) + ".y"));
      const int header = std::stoi(dialog.dw_1->Describe("datawindow.header.height"));
      InPickList([&](host::w_select& list, const host::struct_call& request) {
        // Describe gives the position without the zoom. An anchor at x 300 with zoom 200 therefore
        // adds 600 to the grid's x, while the same zoom leaves y unscaled.
        EXPECT_EQ(request.x, rt::Value::Integer(dialog.dw_1->x + anchor_x * place.zoom / 100));
        // The 50 is the toolbar height set at the top of the test, added to the header height and
        // a fixed gap of 30.
        EXPECT_EQ(request.y, rt::Value::Integer(dialog.dw_1->y + anchor_y + 50 + header + 30));
        list.Cancel();
      });
      LookUp(dialog, rt::Value(""), "原因对象", "YYDX");
    }
    rt::PersonPressEscape(dialog);
  });
}

}  // namespace
}  // namespace kestrova

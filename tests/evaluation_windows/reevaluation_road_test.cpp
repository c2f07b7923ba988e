// The road of a re-evaluation through the main window: a quality inspection
// scored below 91 opens in its rectification form, is re-evaluated in the
// editor, and the record's save stores the copy, its items and its
// evaluators, which the next opening reads back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/host/application.h"
#include "module/host/w_hlryxz.h"
#include "module/host/w_security.h"
#include "tests/evaluation_windows/reevaluation_fixture.h"

namespace kestrova::testing {
namespace {

using rt::Value;

// Both tests walk the same road with record 9002: the list opens the record, the button on its
// form opens the editor as a modal window, and the editor's answer goes into column fpdf of the
// form. Scripts for the modal windows are registered with person.InModal before the click that
// opens them, since that click returns only after they have closed. The database is read through
// Stored, so a check there covers what the window's own save wrote. The first test runs the road
// twice, for a first save and for an update; the second stops at the gate.
constexpr int32_t kInspection = 9002;

class ReevaluationRoadTest : public ReevaluationTest {
 protected:
  std::vector<std::string> Permissions() const override {
    return {"qx_hlzlpj", "qx_hlzlpj_yjjjrhl", "qx_hlzlpj_bljc", "qx_hlzlpj_hlzljc"};
  }

  // Opens record kInspection from the list of quality inspections.
  void OpenInspection() {
    ClickItem(510);
    const long row = RowOf(kInspection);
    // A fatal assertion leaves just this helper, not the test that called it, so the test checks
    // the opened form itself before it goes on.
    ASSERT_GT(row, 0);
    OpenRow(row);
  }

  // A stored value of the copy, as text; "<none>" when there is no row.
  std::string Stored(const std::string& sql) {
    // The target is a string, so queries convert dates, numbers and counts with TO_CHAR. Each
    // takes the record number as its one bound value.
    Value value = Value::Null(rt::Type::String);
    if (host::sqlca().SelectInto(sql, {Value(kInspection)}, {value}) != 0) return "<none>";
    return Text(value);
  }

  // Modal scripts have to be registered before this call, and fpdf can be checked as soon as it
  // returns.
  void ReEvaluate() { window->dw_1->TriggerEvent("buttonclicked", {Value(1), Value(0), Value("wb_fpdf")}); }
};

TEST_F(ReevaluationRoadTest, ACopyIsScoredHandedBackSavedWithTheRecordAndReadBack) {
  AddInspection(kInspection, "0202", "1");
  // The deduction is the middle value, read back below as csz2. 100 - 10 = 90 lies under 91, which
  // is why the rectification form is expected.
  AddItem("hl_hlzlpj_hlzljcmx", kInspection, "a011", "number", "NULL, -10, NULL");
  AddEvaluator("hl_vomrak_pjz", kInspection, 1, "10001");
  OpenInspection();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc_zgcs");

  // The picker opens from inside the editor, when tb_pjz is pressed, yet its script is registered
  // out here, ahead of the editor's.
  person.InModal("w_hlryxz", [](rt::Window& window) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(window);
    picker.Search("0900", "吴");
    picker.AddStaff(1);
    picker.Confirm();
  });
  person.InModal("w_hlzlpj_fp", [](rt::Window& window) {
    auto& editor = dynamic_cast<w_hlzlpj_fp&>(window);
    editor.dw_1->TriggerEvent("buttonclicked", {Value(1), Value(0), Value("tb_pjz")});
    editor.dw_1->SetItem(1, "pjrq", Value(rt::DateTime{*rt::Date::FromYmd(2026, 12, 20), rt::Time()}));
    editor.dw_1->SetColumn("a011");
    // Typed text stays pending in the cell until AcceptText puts it into the row, so both must
    // come before the click on cb_save.
    editor.dw_1->PersonType("-2");
    editor.dw_1->AcceptText();
    Click(*editor.cb_save);
  });
  ReEvaluate();
  // 100 - 2 = 98: the new deduction replaces the record's -10. Counting both would give 88.
  EXPECT_EQ(Text(rt::String(window->dw_1->GetItemDecimal(1, "fpdf"))), "98");
  // The editor has only handed its copy over at this point; the window has yet to store it, and
  // its save button must be on for that.
  ASSERT_TRUE(window->cb_save->enabled);

  window->cb_save->TriggerEvent("clicked");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_EQ(Stored("SELECT TO_CHAR(pjrq, 'yyyy-mm-dd') FROM hl_hlzlpj_hlzljc_fp WHERE jlxh = :j"),
            "2026-12-20");
  EXPECT_EQ(Stored("SELECT TO_CHAR(csz2) FROM hl_hlzlpj_hlzljcmx_fp WHERE jlxh = :j AND csdm = 'a011'"),
            "-2");
  // The picked 10002 is stored for the copy, not the record's own evaluator 10001.
  EXPECT_EQ(Stored("SELECT id FROM hl_vomrak_pjz_fp WHERE jlxh = :j"), "10002");

  // Opened again, the record shows its re-evaluation score, and the editor
  // reads the stored copy back, to be updated by the next save.
  OpenInspection();
  EXPECT_EQ(Text(rt::String(window->dw_1->GetItemDecimal(1, "fpdf"))), "98");
  person.InModal("w_hlzlpj_fp", [](rt::Window& window) {
    auto& editor = dynamic_cast<w_hlzlpj_fp&>(window);
    EXPECT_EQ(Text(rt::String(editor.dw_1->GetItemNumber(1, "flag"))), "1");
    EXPECT_EQ(Text(rt::String(editor.dw_1->GetItemNumber(1, "a011"))), "-2");
    EXPECT_NE(Text(editor.dw_1->GetItemString(1, "pjz")).find("吴晓梅"), std::string::npos);
    editor.dw_1->SetColumn("b011");
    editor.dw_1->PersonType("-5");
    editor.dw_1->AcceptText();
    Click(*editor.cb_save);
  });
  ReEvaluate();
  // The a011 deduction read back still counts: 100 - 2 - 5 = 93.
  EXPECT_EQ(Text(rt::String(window->dw_1->GetItemDecimal(1, "fpdf"))), "93");
  window->cb_save->TriggerEvent("clicked");
  EXPECT_FALSE(window->cb_save->enabled);
  EXPECT_EQ(Stored("SELECT TO_CHAR(csz2) FROM hl_hlzlpj_hlzljcmx_fp WHERE jlxh = :j AND csdm = 'b011'"),
            "-5");
  // One row after two saves shows that the second did not add the evaluator again.
  EXPECT_EQ(Stored("SELECT TO_CHAR(COUNT(*)) FROM hl_vomrak_pjz_fp WHERE jlxh = :j"), "1");
}

TEST_F(ReevaluationRoadTest, AStoredCopyMovedOutOfAClosedYearAsksForAnAuthorisation) {
  AddInspection(kInspection, "0202", "1");
  AddItem("hl_hlzlpj_hlzljcmx", kInspection, "a011", "number", "NULL, -10, NULL");
  AddInspectionCopy(kInspection, "2025-06-01 10:00:00");
  // By its items the copy would score 100 - 4 = 96, but the form expected below is still the one
  // for the record's own 90.
  AddItem("hl_hlzlpj_hlzljcmx_fp", kInspection, "a011", "number", "NULL, -4, NULL");
  AddEvaluator("hl_vomrak_pjz_fp", kInspection, 1, "10001");
  // After this year's carry-over day: the copy's 2025 lies in a closed year.
  app->login().today = Value(rt::DateTime{*rt::Date::FromYmd(2026, 3, 10), rt::Time()});
  OpenInspection();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlzlpj_hlzljc_zgcs");

  person.InModal("w_hlzlpj_fp", [this](rt::Window& window) {
    auto& editor = dynamic_cast<w_hlzlpj_fp&>(window);
    ASSERT_EQ(Text(rt::String(editor.dw_1->GetItemNumber(1, "flag"))), "1");
    editor.dw_1->SetColumn("pjrq");
    editor.dw_1->PersonType("2026-03-01");
    editor.dw_1->AcceptText();
    // Had the grid refused the typed date, the old 2025 date would still be in the cell and the
    // refusal below would prove nothing about a moved one.
    ASSERT_EQ(Text(rt::String(editor.dw_1->GetItemDateTime(1, "pjrq"), Value("yyyy-mm-dd"))),
              "2026-03-01");
    // Registered inside the editor's script because the click on cb_save opens w_security on top
    // of the editor. Cancelling it gives no authorisation.
    person.InModal("w_security",
                   [](rt::Window& security) { dynamic_cast<host::w_security&>(security).Cancel(); });
    Click(*editor.cb_save);
    EXPECT_EQ(editor.state(), rt::Window::State::Open);
    // The refused save leaves the editor open, so the script has to leave it for ReEvaluate to
    // return.
    Click(*editor.cb_exit);
  });
  ReEvaluate();
  ASSERT_FALSE(person.message_boxes().empty());
  EXPECT_EQ(person.message_boxes().back().request.title, "提示");
  EXPECT_EQ(person.message_boxes().back().request.text,
            "2025年的护理人员档案已进行年度结转，您无权修改！");
  // No copy is held for the record's save, so the stored date stays as it was.
  EXPECT_FALSE(window->ids_hlzlpj_hlzljc_fp.IsValid());
  EXPECT_EQ(Stored("SELECT TO_CHAR(pjrq, 'yyyy-mm-dd') FROM hl_hlzlpj_hlzljc_fp WHERE jlxh = :j"),
            "2025-06-01");
}

}  // namespace
}  // namespace kestrova::testing

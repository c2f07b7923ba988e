// The road of a defect report through the main window and its dialogs: a
// person starts a new report, enters its patient, the persons involved, the
// causes and the measures in the detail dialog and the staff picker, records
// the department's and the handling determinations in the handling-result
// dialog, and saves; the record read back shows the same lists and
// summaries.
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/host/w_hlryxz.h"
#include "module/host/w_xzryfl.h"
#include "tests/detail_dialogs/dialog_fixture.h"

namespace kestrova {
namespace {

using ::testing::ElementsAreArray;

class ReportRoadTest : public testing::DialogTest {
 protected:
  // The form's summary columns of the lists the road fills.
  std::map<std::string, std::string> Summaries() {
    std::map<std::string, std::string> texts;
    for (const char* column : {"hzxx", "fsz", "yyfx", "zgcs", "ksrydx", "clrydx"}) {
      texts[column] = FormText(column);
    }
    return texts;
  }

  // A person clicks the form's button `button`.
  void Press(const std::string& button) { window->dw_1->PersonClick(1, button); }

  // A person types `text` into the form's `column` and leaves the field.
  void TypeIntoForm(const std::string& column, const std::string& text) {
    ASSERT_EQ(window->dw_1->SetColumn(column), 1) << column;
    ASSERT_EQ(window->dw_1->PersonType(text), 1) << column;
    ASSERT_EQ(window->dw_1->AcceptText(), 1) << column;
  }

  long StoredRows(const std::string& table, int32_t jlxh) {
    rt::Value count = rt::Value::Null(rt::Type::Long);
    app->host_session().SelectInto("SELECT count(*) FROM " + table + " WHERE jlxh = :jlxh",
                                   {rt::Value(jlxh)}, {count});
    return count.IsNull() ? -1 : static_cast<long>(count.AsInt());
  }
};

TEST_F(ReportRoadTest, ADefectReportIsEnteredWithItsListsSavedAndReadBackAsEntered) {
  OpenAs("10001", "0900", "1", {"qx_hlqxsb", "qx_hlqxsb_cljg"});
  ClickItem(10);
  ASSERT_EQ(window->cb_new->TriggerEvent("clicked"), 0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  TypeIntoForm("fssj", "2026-12-30 08:00");
  TypeIntoForm("fxsj", "2026-12-30 08:30");
  TypeIntoForm("fsjg", "交接班时未核对输液卡，输错一袋补液，发现后立即更换。");
  TypeIntoForm("qxfl", "给药缺陷");
  TypeIntoForm("syyyfl", "未严格执行查对制度");
  TypeIntoForm("ksdx", "严重缺陷");
  TypeIntoForm("zgksrq", "2026-12-31");

  // The patient, picked by the end of the case number.
  person.InModal("w_vomrak_xxlr", [&](rt::Window& window) {
    auto& dialog = dynamic_cast<w_vomrak_xxlr&>(window);
    EXPECT_EQ(dialog.title, "患者信息");
    TypeInto(*dialog.dw_1, 1, "bah", "34567");
    PickRow(1);
    dialog.dw_1->PersonKey(rt::KeyCode::Enter);
    EXPECT_EQ(dialog.dw_1->GetItemString(1, "xm").AsString(), "马志强");
    rt::PersonClick(dialog, "cb_ok");
  });
  Press("wb_hzxx");

  // The persons involved, two nurses of cardiology from the staff picker.
  person.InModal("w_xzryfl", [](rt::Window& window) { dynamic_cast<host::w_xzryfl&>(window).ChooseInside(); });
  person.InModal("w_hlryxz", [](rt::Window& window) {
    auto& picker = dynamic_cast<host::w_hlryxz&>(window);
    ASSERT_GE(picker.Search("0101", ""), 2);
    picker.AddStaff(1);
    picker.AddStaff(2);
    EXPECT_EQ(picker.Confirm(), 1);
  });
  Press("tb_fsz");
  ASSERT_TRUE(window->ids_fsz.IsValid());
  ASSERT_EQ(window->ids_fsz->RowCount(), 2);

  // Causes and measures, typed.
  person.InModal("w_vomrak_xxlr", [&](rt::Window& window) {
    auto& dialog = dynamic_cast<w_vomrak_xxlr&>(window);
    TypeInto(*dialog.dw_1, 1, "yydj", "首要原因");
    TypeInto(*dialog.dw_1, 1, "yydx", "护士");
    TypeInto(*dialog.dw_1, 1, "yysm", "交接班时未核对");
    dialog.dw_1->PersonClick(1, "yydj");  // back in the first cell: the explanation is taken
    rt::PersonClick(dialog, "cb_add");
    TypeInto(*dialog.dw_1, 2, "yydj", "次要原因");
    TypeInto(*dialog.dw_1, 2, "yydx", "管理");
    rt::PersonClick(dialog, "cb_ok");
  });
  Press("wb_yyfx");
  person.InModal("w_vomrak_xxlr", [&](rt::Window& window) {
    auto& dialog = dynamic_cast<w_vomrak_xxlr&>(window);
    TypeInto(*dialog.dw_1, 1, "zgcs", "交接班双人核对输液卡");
    rt::PersonClick(dialog, "cb_ok");
  });
  Press("wb_zgcs");

  // The department's and the handling determinations of the two persons.
  for (const auto& [button, column] : {std::pair{"sb_ksrydx", "ksdx"}, std::pair{"sb_clrydx", "cldx"}}) {
    person.InModal("w_vomrak_cljg", [&, column = column](rt::Window& window) {
      auto& dialog = dynamic_cast<w_vomrak_cljg&>(window);
      ASSERT_EQ(dialog.dw_1->RowCount(), 2);
      TypeInto(*dialog.dw_1, 1, column, "一般缺陷");
      TypeInto(*dialog.dw_1, 2, column, "不构成缺陷");
      rt::PersonClick(dialog, "cb_save");
      EXPECT_EQ(dialog.state(), rt::Window::State::Closed);
    });
    Press(button);
  }
  EXPECT_TRUE(person.unanswered().empty());
  EXPECT_EQ(person.PendingModalActions(), 0u);
  EXPECT_TRUE(window->cb_save->enabled);
  const std::map<std::string, std::string> entered = Summaries();
  for (const auto& [column, text] : entered) EXPECT_FALSE(text.empty() || text == "<null>") << column;

  ASSERT_EQ(window->cb_save->TriggerEvent("clicked"), 0) << person.message_boxes().back().request.text;
  const int32_t jlxh = static_cast<int32_t>(window->dw_1->GetItemNumber(1, "jlxh").ToDecimal().value_or(0).Truncated());
  ASSERT_GT(jlxh, 0);
  EXPECT_EQ(StoredRows("hl_vomrak_hz", jlxh), 1);
  EXPECT_EQ(StoredRows("hl_vomrak_fsz", jlxh), 2);
  EXPECT_EQ(StoredRows("hl_vomrak_yyfx", jlxh), 2);
  EXPECT_EQ(StoredRows("hl_vomrak_zgcs", jlxh), 1);

  ClickItem(10);
  OpenRow(RowOf(jlxh));
  ASSERT_EQ(window->il_jlxh, jlxh);
  EXPECT_EQ(Summaries(), entered);

  InDetailDialog(std::to_string(jlxh) + "^YYFX^原因分析", [&](w_vomrak_xxlr& dialog) {
    EXPECT_THAT(Texts(*dialog.dw_1, "yydj"), ElementsAreArray({"首要原因", "次要原因"}));
    EXPECT_THAT(Texts(*dialog.dw_1, "yysm"), ElementsAreArray({"交接班时未核对", "<null>"}));
    rt::PersonPressEscape(dialog);
  });
  InDetailDialog(std::to_string(jlxh) + "^HZXX^患者信息", [&](w_vomrak_xxlr& dialog) {
    EXPECT_THAT(Texts(*dialog.dw_1, "brxh"), ElementsAreArray({"2026000388"}));
    rt::PersonPressEscape(dialog);
  });
  InHandlingDialog(std::to_string(jlxh) + "^CLRYDX^处理人员定性", [&](w_vomrak_cljg& dialog) {
    EXPECT_THAT(Texts(*dialog.dw_1, "ksdx"), ElementsAreArray({"一般缺陷", "不构成缺陷"}));
    EXPECT_THAT(Texts(*dialog.dw_1, "cldx"), ElementsAreArray({"一般缺陷", "不构成缺陷"}));
    rt::PersonPressEscape(dialog);
  });
}

}  // namespace
}  // namespace kestrova

// The main window's start-up, its close protocol and the host's edit
// commands on the record grid.
#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

constexpr std::string_view kUnsavedQuestion = "您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？";

}  // namespace

void w_vomrak::OnOpen() {
  // The period follows the database server's date, not the workstation's.
  rt::Value ldt_sysdate = rt::Value::Null(rt::Type::DateTime);
  host::sqlca().SelectInto("SELECT sysdate FROM dual", {}, {ldt_sysdate});
  uo_1->em_1->text = qc::TextOf(rt::String(ldt_sysdate, rt::Value("yyyy-01-01")));
  uo_1->em_2->text = qc::TextOf(rt::String(ldt_sysdate, rt::Value("yyyy-mm-dd")));
  backcolor = host::gl_wincolor();
  dw_zdy->visible = false;
  dw_1->of_settransobject(host::sqlca());
  wf_setdwbar(rt::Value(10));
  if (rt::IsTrue(host::gf_gnqxkz("qx_hlqxsb"))) {
    dw_bar->TriggerEvent("ue_itemclicked", {rt::Value(1), rt::Value(10), rt::Value(""),
                                            rt::Value(""), rt::Value("")});
  }
}

int32_t w_vomrak::OnCloseQuery() {
  if (cb_save->enabled) {
    if (host::msg("确认", rt::Value(kUnsavedQuestion), 2, 2, 1) != 1) return rt::DefaultEventResult();
    if (cb_save->TriggerEvent("clicked") < 0) return 1;
    return rt::DefaultEventResult();
  }
  if (host::msg("确认", rt::Value("您确认要退出vomrak吗？"), 2, 2, 1) == 2) return 1;
  return rt::DefaultEventResult();
}

void w_vomrak::OnEditCommand(host::EditCommand command) {
  switch (command) {
    case host::EditCommand::Copy:
      if (!dw_1->SelectedText().empty()) dw_1->Copy();
      break;
    case host::EditCommand::Cut:
      if (!dw_1->SelectedText().empty()) dw_1->Cut();
      break;
    case host::EditCommand::Paste:
      dw_1->Paste();
      break;
    case host::EditCommand::SelectAll:
      // The platform's select-all length: 0xC9FF read as a 16-bit integer.
      dw_1->SelectText(1, static_cast<int16_t>(0xC9FF));
      break;
  }
}

}  // namespace kestrova

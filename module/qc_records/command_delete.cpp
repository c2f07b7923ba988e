// The Delete command: the selected row of a list leaves the grid, to be
// deleted from its table by the next save; an inspection, whose list is a
// crosstab without an update table, is deleted from its table at once. Each
// deletion is told in a notice: a list's row as waiting for the save.
#include <string>
#include <string_view>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/notice.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

bool IsInspectionList(std::string_view dataobject) {
  return dataobject == "d_hlzlpj_hlzljccx" || dataobject == "d_hlzlpj_zxhlzljccx";
}

// Deletes the inspection's header row and commits. A DELETE or COMMIT that
// fails is rolled back and reported; false then.
bool DeleteInspection(const rt::Value& jlxh) {
  host::n_cst_tr& sqlca = host::sqlca();
  if (sqlca.Execute("DELETE FROM hl_hlzlpj_hlzljc WHERE jlxh = :ll_jlxh", {jlxh}) >= 0 &&
      sqlca.Commit() == 0) {
    return true;
  }
  sqlca.Rollback();
  host::msg("错误", rt::Value("\r\n数据删除不成功！"), 1, 1, 1);
  return false;
}

}  // namespace

rt::EventResult w_vomrak::OnDeleteClicked() {
  const long row = dw_1->GetSelectedRow(0);
  if (row < 1) return std::nullopt;
  const rt::Value dataobject(dw_1->DataObject());
  std::string ls_msg;
  if (!wf_qxcl(rt::Value("delete"), dataobject, row, ls_msg)) {
    host::msg("提示", rt::Value(ls_msg), 2, 1, 1);
    return -1;
  }
  // Only a plain yes deletes.
  if (host::msg("提示", rt::Value("\r\n 您确定要删除该记录吗？"), 2, 2, 2) != 1) return std::nullopt;
  if (IsInspectionList(dw_1->DataObject())) {
    if (DeleteInspection(rt::Long(dw_1->GetItemNumber(row, "jlxh")))) {
      cb_js->TriggerEvent("clicked");
      host::Notice("已删除");
    }
    return std::nullopt;
  }
  // The row taken out is the one the gate and the question judged, whatever
  // row was current.
  dw_1->SetRow(row);
  dw_1->TriggerEvent("yrb_deleterow");
  cb_delete->enabled = false;
  cb_save->enabled = true;
  host::Notice("已删除，保存后生效");
  return std::nullopt;
}

}  // namespace kestrova

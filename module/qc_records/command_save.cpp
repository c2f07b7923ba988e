// The Save command: the one way into the save road. Its result tells the
// commands that fire it whether the record was saved: 0 saved, -1 not. A
// save that went through is told in a notice, with the record's number
// when a record form was saved.
#include <string>

#include "module/host/msg.h"
#include "module/host/notice.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The notice of a save: the number of the record in the form, or the bare
// word for a list, whose saved rows have no one number.
std::string SavedNotice(host::u_vst_dw& dw) {
  if (!IsRecordForm(dw.DataObject()) || dw.RowCount() < 1) return "已保存";
  const rt::Value jlxh = rt::Long(dw.GetItemNumber(1, "jlxh"));
  if (jlxh.IsNull() || jlxh.AsInt() <= 0) return "已保存";
  return "已保存，记录号 " + std::to_string(jlxh.AsInt());
}

}  // namespace

rt::EventResult w_vomrak::OnSaveClicked() {
  if (dw_1->AcceptText() == -1) return -1;
  const rt::Value dataobject(dw_1->DataObject());
  std::string ls_msg;
  if (!wf_qxcl(rt::Value("update"), dataobject, 1, ls_msg)) {
    host::msg("提示", rt::Value(ls_msg), 2, 1, 1);
    return -1;
  }
  if (wf_update(dataobject) != 0) return -1;
  host::Notice(SavedNotice(*dw_1));
  return 0;
}

}  // namespace kestrova

// The Save command: the one way into the save road. Its result tells the
// commands that fire it whether the record was saved: 0 saved, -1 not.
#include <string>

#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

rt::EventResult w_vomrak::OnSaveClicked() {
  if (dw_1->AcceptText() == -1) return -1;
  const rt::Value dataobject(dw_1->DataObject());
  std::string ls_msg;
  if (!wf_qxcl(rt::Value("update"), dataobject, 1, ls_msg)) {
    host::msg("提示", rt::Value(ls_msg), 2, 1, 1);
    return -1;
  }
  return wf_update(dataobject) == 0 ? 0 : -1;
}

}  // namespace kestrova

// The re-evaluation editor's buttons: confirm (hand the copy back with its
// score), print and exit.
#include <string>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/print/print_setup.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The copy datastore of form `form` in the main window; nullptr for any
// other form, whose copy is not kept.
rt::Owner<rt::DataStore>* CopyOf(w_vomrak& window, const std::string& form) {
  if (form == "d_hlzlpj_yjjjr") return &window.ids_hlzlpj_yjjjr_fp;
  if (form == "d_hlzlpj_hlzljc") return &window.ids_hlzlpj_hlzljc_fp;
  return nullptr;
}

}  // namespace

rt::EventResult w_hlzlpj_fp::OnSaveClicked() {
  if (ib_readfailed) {
    host::msg("提示", rt::Value("复评数据读取不成功，不能保存！"), 2, 1, 1);
    return -1;
  }
  if (wf_checkdwvalue(*dw_1) == 0) return -1;
  std::string ls_msg;
  if (!wf_qxcl(rt::Value("update"), rt::Value(dw_1->DataObject()), 1, ls_msg)) {
    host::msg("提示", rt::Value(ls_msg), 2, 1, 1);
    return -1;
  }
  const rt::Value score = rt::String(dw_1->GetItemNumber(1, "compute_df"));
  HandBack();
  rt::CloseWithReturn(*this, score);
  return std::nullopt;
}

void w_hlzlpj_fp::HandBack() {
  w_vomrak& window = *w_vomrak_window();
  rt::Owner<rt::DataStore>* copy = CopyOf(window, dw_1->DataObject());
  if (copy == nullptr) return;
  rt::DataStore& stored = copy->Create(dw_1->DataObject());
  stored.SetTransObject(host::sqlca());
  if (dw_1->RowCount() > 0) stored.SetObjectData(dw_1->GetObjectData());
  // The picks travel with the copy: the main window saves them with it.
  if (ids_pjz.IsValid()) window.ids_pjz_fp = std::move(ids_pjz);
  if (ids_zbhs.IsValid()) window.ids_zbhs_fp = std::move(ids_zbhs);
}

void w_hlzlpj_fp::OnPrintClicked() {
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

void w_hlzlpj_fp::OnExitClicked() { rt::CloseWithReturn(*this, rt::Value("ESC")); }

}  // namespace kestrova

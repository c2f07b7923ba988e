// The handling-result dialog's commands: storing its rows back into the
// main window, export, save, print and cancel.
#include <string>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/detail_dialogs/list_store.h"
#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/host/application.h"
#include "module/host/change_directory.h"
#include "module/host/msg.h"
#include "module/host/uf_save_dw_as_excel.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/print/print_setup.h"

namespace kestrova {

namespace {

bool IsPersonKey(const std::string& key) { return key == "KSRYDX" || key == "CLRYDX"; }

}  // namespace

bool w_vomrak_cljg::wf_xmcl() {
  const bool persons = IsPersonKey(is_columnname);
  if (!persons && is_columnname != "CLYCPG") return true;
  if (ib_retrievefailed) {
    RefuseUnreadList();
    return false;
  }
  w_vomrak& main = *w_vomrak_window();
  wf_updatedatawindow(persons ? main.ids_fsz : main.ids_ycpg);
  return true;
}

void w_vomrak_cljg::wf_updatedatawindow(rt::Owner<rt::DataStore>& ads_datastore) {
  // The grid may show the "_ALL" variant; the datastore always gets the
  // list's own object, which the main window saves.
  if (IsPersonKey(is_columnname)) {
    ReplaceWithGridRows(ads_datastore, "D_VOMRAK_FSZ", *dw_1);
  } else if (is_columnname == "CLYCPG") {
    ReplaceWithGridRows(ads_datastore, "D_VOMRAK_YCPG", *dw_1);
  }
}

void w_vomrak_cljg::OnExportClicked() {
  // The export tells the person of its own outcome; the application folder
  // is the current directory again afterwards, whatever the export did.
  host::uf_save_dw_as_excel(*dw_1);
  host::ChangeDirectory(host::gnv_app().is_apppath);
}

void w_vomrak_cljg::OnSaveClicked() {
  if (dw_1->AcceptText() != 1) return;
  dw_1->Sort();
  if (wf_checkdwvalue(*dw_1) == 0) return;
  if (!wf_xmcl()) return;
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  std::string ls_returnvalue;
  lnvo_vomrak_xxlr.uf_getvalue(*dw_1, ls_returnvalue);
  w_vomrak& main = *w_vomrak_window();
  if (lnvo_vomrak_xxlr.uf_setvalue(*main.dw_1, is_columnname, rt::Value(ls_returnvalue),
                                   rt::Value::Integer(0))) {
    main.cb_save->enabled = true;
  }
  rt::Close(*this);
}

void w_vomrak_cljg::OnPrintClicked() {
  if (cb_save->enabled) {
    host::msg("提示", rt::Value("请先保存再打印！"), 2, 1, 1);
    return;
  }
  if (rt::PrintSetup() == 1) dw_1->Print();  // a failed print tells the person itself
}

rt::EventResult w_vomrak_cljg::OnCancelClicked() {
  if (!cb_save->enabled) {
    rt::CloseWithReturn(*this, rt::Value(0));
    return std::nullopt;
  }
  const int answer =
      host::msg("确认", rt::Value("您对护理人员技术档案所做的改动尚未保存!\r\n请问是否要保存？"), 2, 2, 1);
  if (answer == 1) {
    if (cb_save->TriggerEvent("clicked") < 0) return 1;
    return std::nullopt;
  }
  rt::CloseWithReturn(*this, rt::Value(0));
  return std::nullopt;
}

}  // namespace kestrova

// The custom retrieval command: the list shown retrieved again under one
// condition on its designed SELECT, kept for its record type.
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/query/condition_join.h"
#include "module/query/filter_condition.h"
#include "runtime/operators.h"

namespace kestrova {

rt::EventResult w_vomrak::OnCustomRetrievalClicked() {
  if (!ShowsQueryList() || !SaveBeforeQuery()) return std::nullopt;
  host::n_ccu_publicfunction inv_function;
  QueryScope scope;
  if (!uo_1->uf_getperiod(scope.start, scope.end)) return std::nullopt;
  if (!rt::IsTrue(rt::Lt(scope.start, scope.end))) {
    host::msg("错误", rt::Value("终止日期必须大于起始日期！"), 1, 1, 1);
    return std::nullopt;
  }
  scope.level = QueryLevel();
  const std::string list = dw_1->DataObject();
  const std::string before_select = dw_1->Describe("DataWindow.Table.Select");
  const std::string before_caption = dw_1->GetObjectProperty("st_tjtj", "Text");

  // The condition is made over a fresh copy of the list shown now, whose
  // designed SELECT is the one the condition is joined to.
  dw_zdy->SetDataObject(list);
  dw_zdy->of_settransobject(host::sqlca());
  is_oldselect = dw_zdy->Describe("DataWindow.Table.Select");
  dw_zdy->Retrieve(QueryArguments(scope));
  dw_zdy->SetFocus();
  std::string condition;
  std::string caption;
  std::string joined;
  if (!AskFilterCondition(*dw_zdy, condition, caption) || !JoinQueryCondition(is_oldselect, condition, joined)) {
    dw_1->SetFocus();
    return std::nullopt;
  }
  // Tried on the hidden copy first, so that a statement the list refuses
  // leaves the list shown as it is.
  const std::string refused = dw_zdy->Modify(SelectModification(joined));
  if (!refused.empty()) {
    ReportUnusedCondition(refused);
    dw_1->SetFocus();
    return std::nullopt;
  }

  dw_1->SetRedraw(false);
  inv_function.openbox("setup.avi", "系统正在检索数据，请稍候......");
  dw_1->visible = false;
  dw_1->SetDataObject(list);
  dw_1->visible = true;
  const bool put = dw_1->Modify(SelectModification(joined)).empty();
  dw_1->of_settransobject(host::sqlca());
  if (!put || dw_1->Retrieve(QueryArguments(scope)) < 0) {
    RestoreList(before_select, before_caption, scope);
    inv_function.delbox();
    dw_1->SetRedraw(true);
    ReportUnusedCondition("");
    dw_1->SetFocus();
    return std::nullopt;
  }

  dw_1->SetObjectProperty("st_tjtj", "Text", rt::Value(caption));
  if (const RecordType* type = FindRecordType(dw_bar->ii_iconid); type != nullptr && !type->list.empty()) {
    StoredQuery& stored = wf_stored_query(type->code);
    stored.is_select = joined;
    stored.is_tjxx = dw_1->GetObjectProperty("st_tjtj", "Text");
  }
  dw_1->TriggerEvent("constructor");
  ProtectListColumns();
  inv_function.delbox();
  dw_1->SetRedraw(true);
  dw_1->SetFocus();
  return std::nullopt;
}

}  // namespace kestrova

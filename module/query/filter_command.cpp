// The filter command: one more condition on the list shown, kept for its
// record type.
#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/query/condition_join.h"
#include "module/query/filter_condition.h"

namespace kestrova {

rt::EventResult w_vomrak::OnFilterClicked() {
  if (!ShowsQueryList() || !SaveBeforeQuery()) return std::nullopt;
  host::n_ccu_publicfunction inv_function;
  QueryScope scope;
  // The order of the two ends is not tested: a period that ends before it
  // starts retrieves an empty list.
  if (!uo_1->uf_getperiod(scope.start, scope.end)) return std::nullopt;
  scope.level = QueryLevel();
  const std::string select = dw_1->Describe("DataWindow.Table.Select");
  const std::string before_caption = dw_1->GetObjectProperty("st_tjtj", "Text");

  dw_1->SetFocus();
  std::string condition;
  std::string caption;
  std::string joined;
  if (!idw_active.IsValid() || !AskFilterCondition(*idw_active, condition, caption) ||
      !JoinQueryCondition(select, condition, joined)) {
    dw_1->SetFocus();
    return std::nullopt;
  }
  const std::string refused = dw_1->Modify(SelectModification(joined));
  if (!refused.empty()) {
    ReportUnusedCondition(refused);
    dw_1->SetFocus();
    return std::nullopt;
  }
  dw_1->of_settransobject(host::sqlca());
  inv_function.openbox("setup.avi", "系统正在检索数据，请稍候...");
  dw_1->SetRedraw(false);
  if (dw_1->Retrieve(QueryArguments(scope)) < 0) {
    // The list goes back to the statement and caption it had, so that
    // neither the list nor the stored query claims a filter not in effect.
    RestoreList(select, before_caption, scope);
    dw_1->SetRedraw(true);
    inv_function.delbox();
    ReportUnusedCondition("");
    dw_1->SetFocus();
    return std::nullopt;
  }

  dw_1->SetObjectProperty("st_tjtj", "Text", rt::Value(before_caption + " " + caption));
  dw_1->SetRedraw(true);
  if (const RecordType* type = FindRecordType(dw_bar->ii_iconid); type != nullptr && !type->list.empty()) {
    StoredQuery& stored = wf_stored_query(type->code);
    stored.is_select = joined;
    stored.is_tjxx = dw_1->GetObjectProperty("st_tjtj", "Text");
  }
  dw_1->SetRedraw(false);
  dw_1->TriggerEvent("ue_init");
  ProtectListColumns();
  dw_1->SetRedraw(true);
  inv_function.delbox();
  dw_1->SetFocus();
  return std::nullopt;
}

}  // namespace kestrova

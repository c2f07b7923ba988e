// The inspection query's custom retrieval: the list retrieved again for the
// period under one condition from the host's filter dialog, joined into the
// stored SELECT.
#include <optional>

#include "module/evaluation_windows/w_hlzlpj_hlzljccx_select.h"
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/query/condition_join.h"
#include "module/query/filter_condition.h"

namespace kestrova {

namespace {

// Tells the person that the condition was not put into effect.
void ReportUnusedCondition() { host::msg("错误", rt::Value("条件无法使用，列表未作改变！"), 1, 1, 1); }

}  // namespace

rt::EventResult w_hlzlpj_hlzljccx::OnCustomClicked() {
  const std::optional<Period> period = ReadPeriod();
  if (!period) return std::nullopt;
  std::string condition;
  std::string caption;
  if (!AskCondition(*period, condition, caption)) {
    dw_1->SetFocus();
    return std::nullopt;
  }
  std::string refusal;
  const std::optional<std::string> select = InspectionQuerySelect(is_oldselect, condition, &refusal);
  if (!select) {
    host::msg("提示", rt::Value(refusal), 2, 1, 1);
    dw_1->SetFocus();
    return std::nullopt;
  }

  const std::string before_select = dw_1->Describe("DataWindow.Table.Select");
  const std::string before_caption = dw_1->GetObjectProperty("st_tjtj", "Text");
  host::n_ccu_publicfunction inv_function;
  inv_function.openbox("setup.avi", "系统正在检索数据，请稍候......");
  ReloadList();
  dw_1->SetRedraw(false);
  const bool put = dw_1->Modify(SelectModification(*select)).empty();
  if (put) dw_1->SetObjectProperty("st_tjtj", "Text", rt::Value(caption));
  const bool retrieved = put && RetrieveList(*period) >= 0;
  if (!retrieved) RestoreList(before_select, before_caption, *period);
  dw_1->TriggerEvent("ue_init");
  ProtectColumns();
  dw_1->SetRedraw(true);
  dw_1->SetFocus();
  inv_function.delbox();
  if (!retrieved) ReportUnusedCondition();
  return std::nullopt;
}

bool w_hlzlpj_hlzljccx::AskCondition(const Period& period, std::string& condition, std::string& caption) {
  const std::string list = dw_1->DataObject();
  dw_zdy->SetDataObject(list);
  dw_zdy->of_settransobject(host::sqlca());
  dw_zdy->Retrieve(RetrievalArguments(period));
  return AskFilterCondition(*dw_zdy, condition, caption);
}

void w_hlzlpj_hlzljccx::RestoreList(const std::string& select, const std::string& caption,
                                    const Period& period) {
  ReloadList();
  const bool put =
      dw_1->Describe("DataWindow.Table.Select") == select || dw_1->Modify(SelectModification(select)).empty();
  // A list left on its stored SELECT shows no caption of a condition.
  if (put) dw_1->SetObjectProperty("st_tjtj", "Text", rt::Value(caption));
  RetrieveList(period);
}

}  // namespace kestrova

// The steps that the filter and the custom retrieval commands share: whether
// there is a list to narrow, the unsaved-changes question, the user level and the arguments of a list's
// retrievals, the filter dialog's answer, the putting back of the list after
// a condition that could not be used, and the read-only pass.
#include <array>
#include <cstdlib>
#include <string_view>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/query/condition_join.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

// The report lists whose permission widens a narrowing command's
// retrievals to the whole hospital (the user level becomes 1).
struct HospitalWideList {
  std::string_view list;
  std::string_view permission;
};

constexpr std::array<HospitalWideList, 7> kHospitalWideLists = {{
    {"d_hlqxsbcx", "qx_hlqxsbcx_qycx"},
    {"d_hljscwsbcx", "qx_hljscwsbcx_qycx"},
    {"d_ywbgsbcx", "qx_ywbgsbcx_qycx"},
    {"d_ddzcsbcx", "qx_ddzcsbcx_qycx"},
    {"d_hlsjsbcx", "qx_hlsjsbcx_qycx"},
    {"d_hltsjfsbcx", "qx_hltsjfsbcx_qycx"},
    {"d_hlycsbcx", "qx_hlycsbcx_qycx"},
}};

}  // namespace

bool w_vomrak::ShowsQueryList() const { return FindRecordTypeByList(dw_1->DataObject()) != nullptr; }

bool w_vomrak::SaveBeforeQuery() {
  if (!cb_save->enabled) return true;
  const int answer =
      host::msg("确认", rt::Value("您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？"), 2, 2, 1);
  if (answer != 1) return true;
  return cb_save->TriggerEvent("clicked") >= 0;
}

rt::Value w_vomrak::QueryLevel() {
  const std::string& list = dw_1->DataObject();
  for (const HospitalWideList& wide : kHospitalWideLists) {
    if (wide.list != list) continue;
    if (rt::IsTrue(host::gf_gnqxkz(wide.permission))) return rt::Value(rt::Decimal(1));
    break;
  }
  return host::login().yhzdj;
}

std::vector<rt::Value> w_vomrak::QueryArguments(const QueryScope& scope) const {
  const host::str_login& login = host::login();
  return {rt::Value(0), scope.level, login.ksdm, scope.start, scope.end, login.userid};
}

bool w_vomrak::JoinQueryCondition(const std::string& select, const std::string& condition,
                                  std::string& joined) {
  std::string refusal;
  std::optional<std::string> result = JoinCondition(select, condition, &refusal);
  if (!result) {
    host::msg("提示", rt::Value(refusal), 2, 1, 1);
    return false;
  }
  joined = std::move(*result);
  return true;
}

void w_vomrak::ReportUnusedCondition(const std::string& reason) {
  std::string text = "条件无法使用，列表未作改变！";
  if (!reason.empty()) text += "\r\n\r\n" + reason;
  host::msg("错误", rt::Value(text), 1, 1, 1);
}

void w_vomrak::RestoreList(const std::string& select, const std::string& caption,
                           const QueryScope& scope) {
  const std::string list = dw_1->DataObject();
  dw_1->SetDataObject(list);
  dw_1->of_settransobject(host::sqlca());
  const bool put = dw_1->Describe("DataWindow.Table.Select") == select ||
                   dw_1->Modify(SelectModification(select)).empty();
  // A list left on its design shows no caption of a condition.
  if (put && dw_1->Describe("st_tjtj.text") != "!") {
    dw_1->SetObjectProperty("st_tjtj", "Text", rt::Value(caption));
  }
  dw_1->Retrieve(QueryArguments(scope));
}

void w_vomrak::ProtectListColumns() {
  // A count that is no number protects nothing.
  const int count = std::atoi(dw_1->Describe("DataWindow.Column.Count").c_str());
  for (int i = 1; i <= count; ++i) dw_1->Modify("#" + std::to_string(i) + ".Protect = 1");
}

}  // namespace kestrova

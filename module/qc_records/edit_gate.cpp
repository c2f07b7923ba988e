// The edit gate: whether the signed-on user may save or delete the record
// in a row of the record grid. Every refusal is an ordinary answer (false
// and a text for the caller to show); the gate itself shows nothing and
// writes nothing.
#include <array>
#include <string>
#include <string_view>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/edit_gate_rules.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The kinds of DataWindow the gate tells apart.
enum class Family { kReportForm, kEvaluationForm, kReportList, kEvaluationList, kOther };

// An evaluation list and the permission that lets a user above level 1
// delete its rows.
struct EvaluationList {
  std::string_view list;
  std::string_view delete_permission;
};

constexpr std::array<EvaluationList, 4> kEvaluationLists = {{
    {"d_hlzlpj_zxhlzljccx", "qx_hlzlpj_zxhlzljc"},
    {"d_hlzlpj_yjjjrcx", "qx_hlzlpj_yjjjrhl_delete"},
    {"d_hlzlpj_bljccx", "qx_hlzlpj_bljc_delete"},
    {"d_hlzlpj_hlzljccx", "qx_hlzlpj_hlzljc_delete"},
}};

const EvaluationList* FindEvaluationList(std::string_view name) {
  for (const EvaluationList& list : kEvaluationLists) {
    if (list.list == name) return &list;
  }
  return nullptr;
}

Family FamilyOf(std::string_view name) {
  if (IsReportForm(name)) return Family::kReportForm;
  if (IsEvaluationForm(name)) return Family::kEvaluationForm;
  if (FindEvaluationList(name) != nullptr) return Family::kEvaluationList;
  const RecordType* type = FindRecordTypeByList(name);
  if (type != nullptr && IsReportType(type->code)) return Family::kReportList;
  return Family::kOther;
}

bool IsList(Family family) { return family == Family::kReportList || family == Family::kEvaluationList; }

// The date rule of a family; nullptr for a DataWindow without a date
// column (the template list, the list of type 502), which skips the date
// tests instead of judging a date it does not have.
const gate::DateRule* DateRuleOf(Family family) {
  switch (family) {
    case Family::kReportForm:
    case Family::kReportList:
      return &gate::kOccurrence;
    case Family::kEvaluationForm:
    case Family::kEvaluationList:
      return &gate::kEvaluationDate;
    case Family::kOther:
      return nullptr;
  }
  return nullptr;
}

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

// The department scope, with its exemptions for the pressure-ulcer
// reviewer and the special quality inspection.
bool DepartmentAllows(w_vomrak& window, Family family, long row, std::string& as_msg) {
  const std::string& shown = window.dw_1->DataObject();
  if (shown == "d_hlycsb" && Granted("qx_hlycsb_cljg_sh")) return true;
  if ((shown == "d_hlzlpj_hlzljc" || shown == "d_hlzlpj_hlzljc_zgcs" || shown == "d_hlzlpj_zxhlzljccx") &&
      Granted("qx_hlzlpj_zxhlzljc")) {
    return true;
  }
  if (!qc::LevelAboveOne()) return true;
  // A DataWindow without a department, or a list emptied by its deletions,
  // has no record department to judge.
  if (family == Family::kOther && (window.dw_1->ColumnNumber("ksdm") == 0 || row > window.dw_1->RowCount())) {
    return true;
  }
  if (gate::InUserScope(qc::TextOf(window.dw_1->GetItemString(row, "ksdm")))) return true;
  return gate::Refuse(as_msg, gate::kNoRight);
}

// The delete rights on a list row (the first test of a deletion).
bool ListDeleteAllows(w_vomrak& window, Family family, long row, std::string& as_msg) {
  if (family == Family::kReportList) {
    const rt::Value clbm = window.dw_1->GetItemString(row, "clbm", rt::DwBuffer::Primary, true);
    if (qc::LevelAboveOne() && qc::Filled(clbm)) return gate::Refuse(as_msg, gate::kNoRight);
    return true;
  }
  const EvaluationList* list = FindEvaluationList(window.dw_1->DataObject());
  const bool permitted = list != nullptr && Granted(list->delete_permission);
  if (!permitted && qc::LevelAboveOne()) return gate::Refuse(as_msg, gate::kNoRight);
  return true;
}

}  // namespace

bool w_vomrak::wf_qxcl(const rt::Value& as_flag, const rt::Value& as_dataobject, long al_row,
                       std::string& as_msg) {
  const Family family = FamilyOf(qc::TextOf(as_dataobject));
  if (IsList(family)) {
    if (!qc::IsText(as_flag, "delete")) return true;
    if (!ListDeleteAllows(*this, family, al_row, as_msg)) return false;
  }
  if (const gate::DateRule* rule = DateRuleOf(family)) {
    if (!gate::DatesAllow(*dw_1, al_row, rule->column, *rule, as_msg)) return false;
  }
  return DepartmentAllows(*this, family, al_row, as_msg);
}

}  // namespace kestrova

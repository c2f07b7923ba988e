// The re-evaluation editor's edit gate: whether the copy may be handed back
// to the main window. Every refusal is an answer (false and a text for the
// caller to show); the gate itself shows nothing and writes nothing.
#include <string>
#include <string_view>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/qc_records/edit_gate_rules.h"
#include "module/qc_records/form_values.h"

namespace kestrova {

namespace {

// The date rule of the copy's form: the evaluation date for the evaluation
// forms, else the occurrence time.
const gate::DateRule& RuleOf(const std::string& form) {
  for (std::string_view evaluation : {"d_hlzlpj_yjjjr", "d_hlzlpj_yjjjr_zgcs", "d_hlzlpj_bljc",
                                      "d_hlzlpj_hlzljc", "d_hlzlpj_hlzljc_zgcs"}) {
    if (form == evaluation) return gate::kEvaluationDate;
  }
  return gate::kOccurrence;
}

}  // namespace

bool w_hlzlpj_fp::wf_qxcl(const rt::Value& /*as_flag*/, const rt::Value& as_dataobject, long al_row,
                          std::string& as_msg) {
  // The copy's date is read from pjrq whatever the form; the rule gives the
  // wording and the column the refusal points at.
  const gate::DateRule& rule = RuleOf(qc::TextOf(as_dataobject));
  if (!gate::DatesAllow(*dw_1, al_row, "pjrq", rule, as_msg)) return false;
  if (qc::LevelAboveOne() && !gate::InUserScope(qc::TextOf(dw_1->GetItemString(al_row, "ksdm")))) {
    return gate::Refuse(as_msg, gate::kNoRight);
  }
  return true;
}

}  // namespace kestrova

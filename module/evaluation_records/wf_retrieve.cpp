// Loading a stored record into its form: the report forms retrieve their
// own SELECT with the level their handling permission gives; the evaluation
// forms, which have no SELECT, get their row by script.
#include <array>
#include <string_view>

#include "module/evaluation_records/evaluation_load.h"
#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/record_version.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

// The handling permission of each report form; with it the form opens as
// for a level-1 user. The near-miss form has no code of its own and takes
// the defect form's.
struct HandlingRight {
  std::string_view form;
  std::string_view code;
};

constexpr std::array<HandlingRight, 6> kHandlingRights = {{
    {"d_hlqxsb", "qx_hlqxsb_cljg"},
    {"d_hljscwsb", "qx_hlqxsb_cljg"},
    {"d_ywbgsb", "qx_ywbgsb_cljg"},
    {"d_ddzcsb", "qx_ddzcsb_cljg"},
    {"d_hlsjsb", "qx_hlsjsb_cljg"},
    {"d_hltsjfsb", "qx_hltsjfsb_cljg"},
}};

// The level a report form is opened with: 1 with its handling permission;
// for the pressure-ulcer form 1.1 with only the review permission.
rt::Value ReportLevel(std::string_view form, rt::Value level) {
  if (form == "d_hlycsb") {
    if (Granted("qx_hlycsb_cljg")) return rt::Value(rt::Decimal(1));
    if (Granted("qx_hlycsb_cljg_sh")) return rt::Value(*rt::Decimal::Parse("1.1"));
    return level;
  }
  for (const HandlingRight& right : kHandlingRights) {
    if (right.form == form) return Granted(right.code) ? rt::Value(rt::Decimal(1)) : level;
  }
  return level;
}

}  // namespace

rt::Value w_vomrak::wf_retrieve(const rt::Value& al_jlxh, const rt::Value& as_dataobject) {
  rt::Value level = host::login().yhzdj;
  const std::string_view form =
      as_dataobject.IsNull() ? std::string_view() : std::string_view(as_dataobject.AsString());
  // The version is read before the values: a save of another workstation
  // in between makes it older than them, never newer.
  qc::ReadRecordVersion(*this, form, al_jlxh);
  if (IsEvaluationForm(form)) {
    evaluation::LoadEvaluationForm(*this, form, al_jlxh);
    return level;
  }
  if (IsReportForm(form)) level = ReportLevel(form, level);
  dw_1->Retrieve(std::vector<rt::Value>{al_jlxh, level, host::login().ksdm});
  return level;
}

}  // namespace kestrova

// The loader's record mode: the one-record state of the buttons, the form
// and its sub-record summaries, and the edit locks that the user level, the
// user's permissions, the department scope and the signatures call for.
#include <array>
#include <string>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/msg.h"
#include "module/main_window/load_state.h"
#include "module/main_window/record_types.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

bool Granted(std::string_view code) { return rt::IsTrue(host::gf_gnqxkz(code)); }

// Row 1's value of a text column, a missing value as the empty text.
std::string TextOfRowOne(const rt::DataWindowBase& dw, std::string_view column) {
  rt::Value value = dw.GetItemString(1, column);
  return value.IsNull() ? std::string() : value.AsString();
}

// A level above 1; a missing level counts as above 1.
bool AboveOne(const rt::Value& level) {
  return level.IsNull() || rt::IsTrue(rt::Gt(level, rt::Value(1)));
}

bool IsRectificationForm(std::string_view form) {
  return form == "d_hlzlpj_yjjjr_zgcs" || form == "d_hlzlpj_hlzljc_zgcs";
}

}  // namespace

void w_vomrak::LoadRecord(LoadState& state, const rt::Value& al_jlxh) {
  il_jlxh = static_cast<int32_t>(al_jlxh.ToDecimal()->Truncated());
  cb_js->enabled = true;
  cb_zdyjs->enabled = false;
  cb_filter->enabled = false;
  cb_find->enabled = false;
  cb_new->enabled = true;
  uo_1->enabled = false;

  state.ldec_yhzdj = wf_retrieve(al_jlxh, rt::Value(state.ls_dataobject));
  if (dw_1->RowCount() < 1) {
    // The record was deleted since the list was shown: say so and show the
    // list of its type again instead of an empty form.
    host::msg("提示", rt::Value("该记录已不存在，可能已被删除！"), 1, 1, 1);
    il_jlxh = 0;
    const RecordType* type = FindRecordType(dw_bar->ii_iconid);
    dw_1->SetDataObject(type != nullptr ? type->list : std::string_view());
    dw_1->of_settransobject(host::sqlca());
    ApplyStoredQuery();
    state.ldec_yhzdj = host::login().yhzdj;
    LoadList(state);
    return;
  }
  state.lnvo_vomrak.uf_get_vomrakxx(rt::Value(state.ls_dataobject), al_jlxh);

  if (AboveOne(state.ldec_yhzdj) && IsEvaluationForm(dw_1->DataObject())) {
    ApplyEvaluationEditRights();
  } else if (AboveOne(state.ldec_yhzdj)) {
    ApplyDepartmentScope();
  } else {
    ShowSignature();
  }
}

void w_vomrak::LockAllColumns() {
  const int count = static_cast<int>(
      rt::Integer(rt::Value(dw_1->Describe("DataWindow.Column.Count"))).AsInt());
  for (int i = 1; i <= count; ++i) dw_1->Modify("#" + std::to_string(i) + ".TabSequence = 0");
}

void w_vomrak::ApplyEvaluationEditRights() {
  dw_1->visible = false;
  const std::string form = dw_1->DataObject();
  // The form alone decides: the inspection forms serve the inspections and
  // the special inspections alike, so either list opens a record under the
  // same rights. The special-inspection permission keeps only the plain
  // inspection form editable.
  struct EditRight {
    std::string_view form;
    std::string_view code;
  };
  constexpr std::array<EditRight, 6> chain = {{
      {"d_hlzlpj_hlzljc", "qx_hlzlpj_zxhlzljc"},
      {"d_hlzlpj_yjjjr", "qx_hlzlpj_yjjjrhl_edit"},
      {"d_hlzlpj_yjjjr_zgcs", "qx_hlzlpj_yjjjrhl_edit"},
      {"d_hlzlpj_bljc", "qx_hlzlpj_bljc_edit"},
      {"d_hlzlpj_hlzljc", "qx_hlzlpj_hlzljc_edit"},
      {"d_hlzlpj_hlzljc_zgcs", "qx_hlzlpj_hlzljc_edit"},
  }};
  bool editable = false;
  for (const EditRight& right : chain) {
    // Every test reached asks the host, whether or not its form matches.
    if (Granted(right.code) && form == right.form) {
      editable = true;
      break;
    }
  }
  if (!editable) {
    cb_new->enabled = false;
    LockAllColumns();
  }
  if (IsRectificationForm(form) && TextOfRowOne(*dw_1, "hszqm").empty()) {
    dw_1->Modify("zgksrq.TabSequence = 100");
    dw_1->Modify("zgjsrq.TabSequence = 100");
  }
  dw_1->visible = true;
}

void w_vomrak::ApplyDepartmentScope() {
  const std::string ls_ksdm = TextOfRowOne(*dw_1, "ksdm");
  const std::string ls_clbm = TextOfRowOne(*dw_1, "clbm");
  rt::Value ls_qbflksdm = rt::Value("");
  host::sqlca().SelectInto("SELECT qbflksdm FROM ksdmb WHERE ksdm = :ls_ksdm",
                           {rt::Value(ls_ksdm)}, {ls_qbflksdm});
  const std::string qbflksdm = ls_qbflksdm.IsNull() ? std::string() : ls_qbflksdm.AsString();
  const rt::Value& user_ksdm = host::login().ksdm;
  const std::string user = user_ksdm.IsNull() ? std::string() : user_ksdm.AsString();
  // In scope: the user's own department, or one whose list of sharing
  // departments names the user's between "|" delimiters, as the lists and
  // the save gate test it.
  const bool in_scope = !user.empty() && (ls_ksdm == user ||
                                          qbflksdm.find("|" + user + "|") != std::string::npos);
  if (in_scope) return;
  LockAllColumns();
  if (ls_clbm.empty() && dw_1->DataObject() == "d_hlycsb" && Granted("qx_hlycsb_cljg_sh")) {
    for (const char* column : {"ycfxd", "hlcs", "shbm", "shrq"}) {
      dw_1->Modify(std::string(column) + ".TabSequence = 100");
    }
  }
}

void w_vomrak::ShowSignature() {
  const std::string form = dw_1->DataObject();
  if (form == "d_hlzlpj_yjjjr" || form == "d_hlzlpj_bljc" || form == "d_hlzlpj_hlzljc") return;
  if (TextOfRowOne(*dw_1, "hszqm").empty()) return;
  dw_1->Modify("bb_hszqm.visible = 1");
  dw_1->Modify("bb_hszqm.text = '取消签名'");
  dw_1->Modify("wb_fpdf.visible = 1");
}

}  // namespace kestrova

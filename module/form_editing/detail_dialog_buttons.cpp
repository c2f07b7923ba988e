// The detail buttons of the record forms ("wb_" and a sub-record key): the
// detail dialog w_vomrak_xxlr edits the key's sub-record list and writes it
// back into this window itself; the cause analysis first needs the form's
// classifications. The re-evaluation button wb_fpdf of the rectification
// forms opens the re-evaluation editor w_hlzlpj_fp and takes its score.
#include <string>
#include <string_view>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The editor's answer when it was left without saving.
constexpr std::string_view kCancelled = "ESC";

// A classification the cause analysis needs: the form, the column and the
// notice when it is missing.
struct RequiredClass {
  std::string_view column;
  std::string_view notice;
  bool (*on_form)(std::string_view dataobject);
};

bool HasEventClass(std::string_view form) {
  return form == "d_ddzcsb" || form == "d_hlsjsb" || form == "d_hltsjfsb";
}

bool HasPrimaryCauseClass(std::string_view form) {
  return form == "d_hlqxsb" || form == "d_hljscwsb" || form == "d_ddzcsb" || form == "d_hlsjsb" ||
         form == "d_hlycsb";
}

constexpr RequiredClass kRequiredClasses[] = {
    {"SJFL", "请先选择事件分类！", HasEventClass},
    {"SYYYFL", "请先选择首要原因分类！", HasPrimaryCauseClass},
};

// The re-evaluation editor's open parameter for a rectification form; ""
// for any other form.
std::string ReEvaluationParameter(std::string_view form, int32_t jlxh) {
  const std::string record = std::to_string(jlxh) + "^";
  if (form == "d_hlzlpj_yjjjr_zgcs") return record + "d_hlzlpj_yjjjr^夜间节假日护理质量评价（复评）";
  if (form == "d_hlzlpj_hlzljc_zgcs") return record + "d_hlzlpj_hlzljc^护理质量检查质量评价（复评）";
  return "";
}

}  // namespace

// The "WB_" branch: 0 when it ends normally, with or without a dialog; the
// default result when the cause analysis misses a classification.
rt::EventResult w_vomrak::OnDetailButton(const std::string& button, int32_t al_jlxh) {
  const std::string name = rt::Upper(rt::Value(button)).AsString();
  if (name == "WB_FPDF") {
    ReEvaluate(al_jlxh);
    dw_1->SetFocus();
    return 0;
  }
  if (name == "WB_YYFX") {
    for (const RequiredClass& required : kRequiredClasses) {
      if (!required.on_form(dw_1->DataObject())) continue;
      const rt::Value value = dw_1->GetItemString(1, required.column);
      if (!value.IsNull() && !value.AsString().empty()) continue;
      host::msg("提示", rt::Value(required.notice), 2, 1, 1);
      dw_1->SetColumn(required.column);
      return std::nullopt;
    }
  }
  const std::string caption = dw_1->Describe(rt::Trim(rt::Value(button)).AsString() + ".text");
  rt::OpenWithParm("w_vomrak_xxlr", std::to_string(al_jlxh) + "^" + name.substr(3) + "^" + caption);
  dw_1->SetFocus();
  return 0;
}

void w_vomrak::ReEvaluate(int32_t al_jlxh) {
  const std::string parameter = ReEvaluationParameter(dw_1->DataObject(), al_jlxh);
  if (parameter.empty()) return;
  // An editor closed in any way but its save reads as left without saving.
  host::message().stringparm = rt::Value(kCancelled);
  rt::OpenWithParm("w_hlzlpj_fp", parameter);
  dw_1->SetFocus();

  const rt::Value answer = host::message().stringparm;
  if (!answer.IsNull() && (answer.AsString() == kCancelled || answer.AsString().empty())) return;
  // The editor has put a new re-evaluation copy into this window, which must
  // be saved whether or not the score moved.
  cb_save->enabled = true;
  const rt::Value score = rt::Dec(answer);
  if (score.IsNull()) return;
  rt::Value current = dw_1->GetItemDecimal(1, "fpdf");
  if (current.IsNull()) current = rt::Value(rt::Decimal(0));
  if (rt::IsTrue(rt::Ne(current, score))) dw_1->SetItem(1, "fpdf", score);
}

}  // namespace kestrova

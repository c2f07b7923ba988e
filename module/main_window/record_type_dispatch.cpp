// The outlook bar's item click: the one road by which dw_1 switches to the
// list of a record type or to one stored record of it in its form.
#include <string>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

constexpr std::string_view kUnsavedQuestion = "您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？";
bool IsEvaluationItem(int code) { return code >= 501 && code <= 520; }

// The post assessment window's parameter for the assessment of list row
// `row`: the sheet, the title, the nurse, the year and the quarter.
std::string PostAssessmentParameter(rt::DataWindowControl& list, long row) {
  auto text = [&](const char* column) {
    const rt::Value value = rt::String(list.GetItem(row, column));
    return value.IsNull() ? std::string() : value.AsString();
  };
  return "d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^" + text("id") + "^" + text("khnd") + "^" + text("khjd");
}

}  // namespace

void w_vomrak::RestorePreviousItem() {
  host::uo_outlookbar& bar = *dw_bar;
  const int previous = bar.ii_oldiconid;
  if (bar.ii_iconid == previous) return;
  wf_setdwbar(rt::Value(IsEvaluationItem(previous) ? kEvaluationGroup : previous));
  const long row = bar.Find("iconid = " + std::to_string(previous), 1, bar.RowCount());
  bar.SetObjectProperty("icontext", "Color",
                        rt::Value("0\tIF(GetRow() = " + std::to_string(row) +
                                  ",Rgb(255,128,128),Rgb(109,105,188))"));
  bar.ii_iconid = static_cast<int16_t>(previous);
}

void w_vomrak::OnItemClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(0));
  int iconid = static_cast<int>(args.Long(1));
  const bool record_mode = !args.String(2).empty();

  if (cb_save->enabled) {
    if (host::msg("确认", rt::Value(kUnsavedQuestion), 2, 2, 1) == 1) {
      if (cb_save->TriggerEvent("clicked") < 0) {
        RestorePreviousItem();
        dw_1->SetFocus();
        return;
      }
    } else {
      cb_save->enabled = false;
    }
  }

  dw_1->SetRedraw(false);
  std::string ls_dataobject;
  rt::Value ll_jlxh = rt::Value(0);
  const RecordType* type = FindRecordType(iconid);
  if (iconid == kEvaluationGroup) {
    wf_setdwbar(rt::Value(kEvaluationGroup));
    dw_1->SetRedraw(true);
    // The group opens on its first item; a user who may see none of the
    // evaluation types has nothing to open.
    if (dw_bar->RowCount() < 1) return;
    const rt::Value first = dw_bar->GetItemNumber(1, "iconid");
    dw_bar->TriggerEvent("ue_itemclicked",
                         {rt::Value(1), first, rt::Value(""), rt::Value(""), rt::Value("")});
    return;
  }
  if (type != nullptr && record_mode && iconid == 502) {
    // A stored post assessment opens in its own window, for the nurse and
    // the period of its row; the list then shows what was saved there.
    dw_1->SetRedraw(true);
    rt::OpenWithParm("w_hlzlpj", PostAssessmentParameter(*dw_1, row));
    dw_bar->TriggerEvent("ue_itemclicked",
                         {rt::Value(1), rt::Value(iconid), rt::Value(""), rt::Value(""), rt::Value("")});
    return;
  }
  if (type != nullptr) {
    if (iconid == 10) wf_setdwbar(rt::Value(10));
    if (iconid == 520) {
      ls_dataobject = type->list;
    } else if (record_mode) {
      ll_jlxh = dw_1->GetItemNumber(row, "jlxh");
      const bool scored = iconid == 501 || iconid == 510 || iconid == 515;
      const rt::Value score = scored ? dw_1->GetItemDecimal(row, "compute_df") : rt::Value();
      ls_dataobject = FormForScore(*type, score);
    } else {
      ls_dataobject = type->list;
    }
  }

  dw_1->visible = false;
  dw_1->SetDataObject(ls_dataobject);
  dw_1->visible = true;
  dw_1->SetRedraw(true);
  dw_1->of_settransobject(host::sqlca());
  dw_bar->ii_iconid = static_cast<int16_t>(iconid);
  wf_jsxx(ll_jlxh);
  dw_1->SetFocus();
}

}  // namespace kestrova

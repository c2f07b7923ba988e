// The New command: an empty form of the current record type in the record
// grid, with the department defaults, after the unsaved-changes question.
// A new post assessment (type 502) is entered in its own window, a new
// inspection template (type 520) in the host's template editor.
#include <string>
#include <string_view>

#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

constexpr std::string_view kUnsavedQuestion = "您对vomrak所做的改动尚未保存！\r\n\r\n请问是否要保存？";
constexpr std::string_view kTemplateList = "d_hlzlpj_hlzljcmbcx";
constexpr int kPostAssessment = 502;
constexpr int kTemplates = 520;
constexpr int kSpecialInspection = 515;

// What a medical-record inspection form hands on to the next new one.
struct CarriedValues {
  rt::Value ksdm = rt::Value::Null(rt::Type::String);
  rt::Value ksmc = rt::Value::Null(rt::Type::String);
  rt::Value blfl = rt::Value::Null(rt::Type::String);
  rt::Value pjrq = rt::Value::Null(rt::Type::DateTime);
};

CarriedValues ReadCarriedValues(host::u_vst_dw& dw) {
  CarriedValues carried;
  if (dw.DataObject() != "d_hlzlpj_bljc") return carried;
  carried.ksdm = rt::Value(qc::TextOf(dw.GetItemString(1, "ksdm")));
  carried.ksmc = dw.GetItemString(1, "ksmc");
  carried.blfl = dw.GetItemString(1, "blfl");
  carried.pjrq = dw.GetItemDateTime(1, "pjrq");
  return carried;
}

// The buttons of a list view, as the loader leaves them after a list; the
// delete button follows the selection.
void RestoreListButtons(w_vomrak& window) {
  window.cb_js->enabled = true;
  window.cb_zdyjs->enabled = true;
  window.cb_filter->enabled = true;
  window.cb_find->enabled = true;
  window.uo_1->enabled = true;
  window.cb_delete->enabled = window.dw_1->GetSelectedRow(0) > 0;
}

// Shows and retrieves the current record type's list again.
void ShowListAgain(w_vomrak& window) {
  window.dw_bar->TriggerEvent("ue_itemclicked", {rt::Value(1), rt::Value(window.dw_bar->ii_iconid),
                                                 rt::Value(""), rt::Value(""), rt::Value("")});
}

// The number of departments the user may see: every one at level 1,
// otherwise the own department and those that list it.
long VisibleDepartments() {
  const host::str_login& login = host::login();
  rt::Value count = rt::Value::Long(0);
  host::sqlca().SelectInto(
      "SELECT count(*) INTO :li_count FROM ksdmb WHERE ( DECODE( :level, 1, :dept, ksdmb.ksdm ) = :dept OR "
      "INSTR( ksdmb.qbflksdm, '|' || :dept || '|' ) > 0 )",
      {login.yhzdj, login.ksdm, login.ksdm, login.ksdm}, {count});
  return static_cast<long>(count.AsInt());
}

// The new row's defaults: the carried values on a medical-record
// inspection, else the user's department.
void FillDefaults(host::u_vst_dw& dw, const CarriedValues& carried) {
  if (dw.DataObject() == "d_hlzlpj_bljc") {
    dw.SetItem(1, "ksdm", carried.ksdm);
    dw.SetItem(1, "ksmc", carried.ksmc);
    dw.SetItem(1, "blfl", carried.blfl);
    const bool empty_date = qc::IsText(rt::String(carried.pjrq, rt::Value("yyyymmdd")), "19000101");
    dw.SetItem(1, "pjrq", empty_date ? rt::Value::Null(rt::Type::DateTime) : carried.pjrq);
    return;
  }
  const rt::Value& department = host::login().ksdm;
  rt::Value name = carried.ksmc;
  host::sqlca().SelectInto("SELECT ksmc INTO :ls_ksmc FROM ksdmb WHERE ksdm = :ls_ksdm", {department},
                           {name});
  dw.SetItem(1, "ksdm", department);
  dw.SetItem(1, "ksmc", name);
}

}  // namespace

rt::EventResult w_vomrak::OnNewClicked() {
  wf_setmicrohelp(host::gnv_app().is_copyright);
  dw_1->SetRedraw(false);
  if (cb_save->enabled) {
    if (host::msg("确认", rt::Value(kUnsavedQuestion), 2, 2, 1) == 1) {
      if (cb_save->TriggerEvent("clicked") < 0) {
        dw_1->SetRedraw(true);
        return 1;
      }
    } else {
      cb_save->enabled = false;
    }
  }
  // The lists of an abandoned record never reach the new one.
  wf_destroy_datastore();
  ids_hlzlpj_yjjjr_fp.Reset(nullptr);
  ids_hlzlpj_hlzljc_fp.Reset(nullptr);

  cb_js->enabled = false;
  cb_zdyjs->enabled = false;
  cb_filter->enabled = false;
  cb_find->enabled = false;
  cb_new->enabled = true;
  cb_delete->enabled = false;
  uo_1->enabled = false;
  const CarriedValues carried = ReadCarriedValues(*dw_1);

  const int type = dw_bar->ii_iconid;
  if (type == kPostAssessment) {
    rt::OpenWithParm("w_hlzlpj", std::string("d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^"));
    dw_1->SetFocus();
    // The assessment saved itself; its list shows it, with its buttons.
    ShowListAgain(*this);
    dw_1->SetRedraw(true);
    return std::nullopt;
  }
  if (type == kTemplates) {
    dw_1->SetRedraw(true);
    if (qc::LevelAboveOne()) {
      host::msg("提示", rt::Value("\r\n 您没有权限添加新记录！"), 2, 1, 1);
      RestoreListButtons(*this);
      return -1;
    }
    rt::OpenWithParm("w_ywcsmb_modify", rt::Value(0));
    const rt::Value answer = rt::Long(host::message().doubleparm);
    const int64_t template_number = answer.IsNull() ? 0 : answer.AsInt();
    if (template_number > 0) {
      ShowListAgain(*this);
      const long row = dw_1->Find("jlxh = " + std::to_string(template_number), 1, dw_1->RowCount());
      if (row > 0) {
        dw_1->ScrollToRow(row);
        dw_1->SelectRow(row, true);
        cb_delete->enabled = true;
      }
    } else {
      RestoreListButtons(*this);
    }
  } else if (const RecordType* record_type = FindRecordType(type);
             record_type != nullptr && !record_type->form.empty()) {
    dw_1->visible = false;
    dw_1->SetDataObject(record_type->form);
    dw_1->visible = true;
  }

  if (VisibleDepartments() <= 1) {
    dw_1->Modify("ksmc.TabSequence = 0");
    dw_1->Modify("cb_ksmc.visible = 0");
  }
  if (type == kSpecialInspection && rt::IsTrue(host::gf_gnqxkz("qx_hlzlpj_zxhlzljc"))) {
    dw_1->Modify("ksmc.TabSequence = 10");
  }
  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->of_settransobject(host::sqlca());
  if (dw_1->DataObject() != kTemplateList) {
    dw_1->TriggerEvent("yrb_addrow");
    FillDefaults(*dw_1, carried);
  }
  dw_1->SetRedraw(true);
  return std::nullopt;
}

}  // namespace kestrova

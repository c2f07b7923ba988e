// The loader's frame and its entry stage: the period check, the designed
// SELECT for the custom retrieval, the header user text, the stored query of
// a list and the busy box.
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/load_state.h"
#include "module/main_window/record_types.h"
#include "module/query/condition_join.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

// Writes the text of a text object of the DataWindow when it has one; a
// form without it is left as it is.
void SetTextObject(rt::DataWindowBase& dw, std::string_view object, const rt::Value& text) {
  if (dw.Describe(std::string(object) + ".text") == "!") return;
  dw.SetObjectProperty(object, "Text", text);
}

bool AboveZero(const rt::Value& number) {
  return !number.IsNull() && rt::IsTrue(rt::Gt(number, rt::Value(0)));
}

}  // namespace

bool w_vomrak::wf_jsxx(const rt::Value& al_jlxh) {
  LoadState state;
  if (!LoadEntry(state)) return false;
  try {
    if (AboveZero(al_jlxh)) {
      LoadRecord(state, al_jlxh);
    } else {
      LoadList(state);
    }
    PrepareForm();
  } catch (...) {
    // Whatever failed, the person is not left with a frozen grid under a
    // busy box: the error itself goes on to the runtime's report.
    dw_1->SetRedraw(true);
    state.inv_function.delbox();
    throw;
  }
  state.inv_function.delbox();
  return true;
}

bool w_vomrak::LoadEntry(LoadState& state) {
  // A bound that is no date refuses the period too (the calendar says
  // which), so that no list is ever retrieved with a null bound.
  if (!uo_1->uf_getperiod(state.ldt_begintime, state.ldt_endtime)) return false;
  if (!rt::IsTrue(rt::Lt(state.ldt_begintime, state.ldt_endtime))) {
    host::msg("错误", rt::Value("终止日期必须大于起始日期！"), 1, 1, 1);
    return false;
  }
  state.ldec_yhzdj = host::login().yhzdj;
  dw_1->SetRedraw(false);
  if (dw_1->RowCount() > 0) SetTextObject(*dw_1, "st_user", host::gnv_app().is_user);
  cb_delete->enabled = false;
  ApplyStoredQuery();
  state.ls_dataobject = dw_1->DataObject();
  state.inv_function.openbox("setup.avi", "系统正在检索数据，请稍候......");
  return true;
}

// Takes the designed SELECT of the DataWindow object in dw_1 (through the
// hidden grid, which gets a fresh copy of it) and puts the stored query of a
// list in place of it.
void w_vomrak::ApplyStoredQuery() {
  dw_zdy->SetDataObject(dw_1->DataObject());
  is_oldselect = dw_zdy->Describe("DataWindow.Table.Select");
  const RecordType* type = FindRecordTypeByList(dw_1->DataObject());
  if (type == nullptr) return;
  const StoredQuery& query = wf_stored_query(type->code);
  if (query.is_select.empty()) return;
  dw_1->Modify(SelectModification(query.is_select));
  SetTextObject(*dw_1, "st_tjtj", rt::Value(query.is_tjxx));
}

}  // namespace kestrova

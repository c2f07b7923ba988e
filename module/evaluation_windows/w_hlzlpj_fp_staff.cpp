// The re-evaluation editor's staff lists: the evaluators (PJZ) and duty
// nurses (ZBHS) of the copy, which the host's staff picker shows and hands
// back through the editor's yrb_getstaff and yrb_setstaff.
#include <string>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

namespace {

// The column key of a picker's list key: "PJZ_FP" serves "PJZ".
std::string ColumnKey(const std::string& list_key) {
  const std::string suffix = "_FP";
  if (list_key.size() > suffix.size() && list_key.ends_with(suffix)) {
    return list_key.substr(0, list_key.size() - suffix.size());
  }
  return list_key;
}

// Whether every row of a held staff list carries record number `jlxh`.
bool BelongsTo(const rt::DataStore& list, int32_t jlxh) {
  for (long row = 1; row <= list.RowCount(); ++row) {
    if (!rt::IsTrue(rt::Eq(list.GetItemNumber(row, "jlxh"), rt::Value(jlxh)))) return false;
  }
  return true;
}

// A fresh datastore of `source`'s DataWindow object holding its rows.
void CopyInto(rt::Owner<rt::DataStore>& target, rt::DataWindowBase& source) {
  target.Create(source.DataObject());
  target->SetTransObject(host::sqlca());
  if (source.RowCount() > 0) {
    source.RowsCopy(1, source.RowCount(), rt::DwBuffer::Primary, *target, 1, rt::DwBuffer::Primary);
  }
}

}  // namespace

rt::Owner<rt::DataStore>* w_hlzlpj_fp::StaffList(const std::string& key) {
  if (key == "PJZ") return &ids_pjz;
  if (key == "ZBHS") return &ids_zbhs;
  return nullptr;
}

void w_hlzlpj_fp::AdoptHeldStaff() {
  w_vomrak& window = *w_vomrak_window();
  const std::pair<rt::Owner<rt::DataStore>*, rt::Owner<rt::DataStore>*> lists[] = {
      {&window.ids_pjz_fp, &ids_pjz}, {&window.ids_zbhs_fp, &ids_zbhs}};
  for (const auto& [held, own] : lists) {
    if (!held->IsValid()) continue;
    if (BelongsTo(**held, il_jlxh)) {
      CopyInto(*own, **held);
    } else {
      held->Reset(nullptr);
    }
  }
}

// yrb_getstaff(as_key, adw_staff): the persons of the list into the picker.
rt::EventResult w_hlzlpj_fp::OnGetStaff(const rt::EventArgs& args) {
  rt::Owner<rt::DataStore>* list = StaffList(ColumnKey(args.String(0)));
  auto target = args.Object(1).As<rt::DataWindowControl>();
  if (list == nullptr || !target.IsValid()) return std::nullopt;
  if (list->IsValid()) {
    if ((*list)->RowCount() > 0) {
      (*list)->RowsCopy(1, (*list)->RowCount(), rt::DwBuffer::Primary, *target, 1, rt::DwBuffer::Primary);
    }
  } else if (il_jlxh > 0) {
    target->Retrieve(rt::Value::Long(il_jlxh));
  }
  return std::nullopt;
}

// yrb_setstaff(as_key, adw_staff): the persons confirmed in the picker
// become the list, its summary text the form's column; a changed text marks
// the copy as changed.
rt::EventResult w_hlzlpj_fp::OnSetStaff(const rt::EventArgs& args) {
  const std::string key = ColumnKey(args.String(0));
  rt::Owner<rt::DataStore>* list = StaffList(key);
  auto source = args.Object(1).As<rt::DataWindowControl>();
  if (list == nullptr || !source.IsValid()) return std::nullopt;
  CopyInto(*list, *source);
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  std::string ls_returnvalue;
  lnvo_vomrak_xxlr.uf_getvalue(**list, ls_returnvalue);
  if (lnvo_vomrak_xxlr.uf_setvalue(*dw_1, key, rt::Value(ls_returnvalue), rt::Value::Integer(0))) {
    cb_save->enabled = true;
  }
  return std::nullopt;
}

}  // namespace kestrova

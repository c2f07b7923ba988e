// The staff lists of the record shown, as the host's staff picker w_hlryxz
// reads and replaces them: the persons involved (FSZ) and the discoverers
// (FXZ) of a report, the evaluators (PJZ) and the duty nurses (ZBHS) of an
// evaluation. The picker raises this window's yrb_getstaff while it opens
// and yrb_setstaff when the person confirms.
#include <string>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

namespace {

// The window's list of staff key `key`, and the list of persons from outside
// the staff whose text the same form column shows after it; nullptr where
// the key has none.
struct StaffLists {
  rt::Owner<rt::DataStore>* staff = nullptr;
  rt::Owner<rt::DataStore>* outside = nullptr;
};

StaffLists ListsOf(w_vomrak& window, const std::string& key) {
  if (key == "FSZ") return {&window.ids_fsz, &window.ids_fsz_bwry};
  if (key == "FXZ") return {&window.ids_fxz, &window.ids_fxz_bwry};
  if (key == "PJZ") return {&window.ids_pjz, nullptr};
  if (key == "ZBHS") return {&window.ids_zbhs, nullptr};
  return {};
}

// The summary text of a list.
std::string SummaryOf(rt::DataWindowBase& list) {
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  std::string text;
  lnvo_vomrak_xxlr.uf_getvalue(list, text);
  return text;
}

}  // namespace

// yrb_getstaff(as_key, adw_staff): the persons the window keeps for the key,
// or else the stored ones of the record, into the picker's list.
rt::EventResult w_vomrak::OnGetStaff(const rt::EventArgs& args) {
  const StaffLists lists = ListsOf(*this, args.String(0));
  auto target = args.Object(1).As<rt::DataWindowControl>();
  if (lists.staff == nullptr || !target.IsValid()) return std::nullopt;
  rt::Owner<rt::DataStore>& held = *lists.staff;
  if (held.IsValid()) {
    if (held->RowCount() > 0) {
      held->RowsCopy(1, held->RowCount(), rt::DwBuffer::Primary, *target, 1, rt::DwBuffer::Primary);
    }
    return std::nullopt;
  }
  const rt::Value jlxh = rt::Long(dw_1->GetItemNumber(1, "jlxh"));
  if (!jlxh.IsNull() && jlxh.AsInt() > 0) {
    target->SetTransObject(host::sqlca());
    target->Retrieve(jlxh);
  }
  return std::nullopt;
}

// yrb_setstaff(as_key, adw_staff): the persons confirmed become the key's
// list, to be saved with the record; the form's column shows them, followed
// by the persons from outside the staff the record lists.
rt::EventResult w_vomrak::OnSetStaff(const rt::EventArgs& args) {
  const std::string key = args.String(0);
  const StaffLists lists = ListsOf(*this, key);
  auto source = args.Object(1).As<rt::DataWindowControl>();
  if (lists.staff == nullptr || !source.IsValid()) return std::nullopt;
  rt::DataStore& staff = lists.staff->Create(source->DataObject());
  staff.SetTransObject(host::sqlca());
  if (source->RowCount() > 0) {
    source->RowsCopy(1, source->RowCount(), rt::DwBuffer::Primary, staff, 1, rt::DwBuffer::Primary);
  }
  std::string text = SummaryOf(staff);
  if (lists.outside != nullptr && lists.outside->IsValid()) text += SummaryOf(**lists.outside);
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  lnvo_vomrak_xxlr.uf_setvalue(*dw_1, key, rt::Value(text), rt::Value::Integer(0));
  cb_save->enabled = true;
  return std::nullopt;
}

}  // namespace kestrova

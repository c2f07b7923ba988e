// The window's query state: the hidden grid of the custom retrieval and the
// reset of the current record type's stored query.
#include "module/host/application.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

namespace {

// The bar's current record type when it keeps a stored query, else nullptr.
const RecordType* CurrentListType(const host::uo_outlookbar& bar) {
  const RecordType* type = FindRecordType(bar.ii_iconid);
  return type != nullptr && !type->list.empty() ? type : nullptr;
}

}  // namespace

void w_vomrak::wf_dwdataobject(const rt::Value& as_type) {
  if (as_type.IsNull() || as_type.type() != rt::Type::String || as_type.AsString() != "自定义") return;
  const RecordType* type = CurrentListType(*dw_bar);
  if (type == nullptr) return;
  dw_zdy->SetDataObject(type->list);
  dw_zdy->SetFocus();
}

void w_vomrak::wf_init() {
  wf_setmicrohelp(host::gnv_app().is_copyright);
  dw_1->SetRedraw(false);
  dw_1->SelectRow(0, false);
  cb_save->enabled = false;
  cb_delete->enabled = false;
  il_jlxh = 0;
  if (const RecordType* type = CurrentListType(*dw_bar)) {
    StoredQuery& query = wf_stored_query(type->code);
    query.is_syntax.clear();
    query.is_select.clear();
    query.is_tjxx.clear();
  }
  dw_1->SetRedraw(true);
}

}  // namespace kestrova

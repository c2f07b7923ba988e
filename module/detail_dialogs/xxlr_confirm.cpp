// The detail dialog's OK: the value being typed is accepted, the list is
// checked, and only then is it stored back into the main window with its
// summary text. Nothing is handed over before every check has passed, so a
// refused list never reaches the main window's datastore.
#include <string>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/datawindow/datastore.h"

namespace kestrova {

namespace {

constexpr char kPrimaryCause[] = "首要原因";

// The staff list whose text the outside persons' text follows in the form.
struct StaffList {
  const char* outside_key;
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
  const char* data_object;
};
constexpr StaffList kStaffLists[] = {
    {"FSZ_BWRY", &w_vomrak::ids_fsz, "D_VOMRAK_FSZ"},
    {"FXZ_BWRY", &w_vomrak::ids_fxz, "D_VOMRAK_FXZ"},
};

const StaffList* StaffListOf(const std::string& key) {
  for (const StaffList& list : kStaffLists) {
    if (key == list.outside_key) return &list;
  }
  return nullptr;
}

}  // namespace

rt::EventResult w_vomrak_xxlr::OnOkClicked() {
  if (dw_1->AcceptText() != 1) return std::nullopt;
  dw_1->Sort();
  if (wf_checkdwvalue(*dw_1) == 0) return std::nullopt;
  const long li_count = dw_1->RowCount();
  if (is_columnname == "YYFX" && !CheckPrimaryCause(li_count)) return std::nullopt;
  if (is_columnname == "KFLY" && !CheckDeductions(li_count)) return -1;

  const StaffList* staff = StaffListOf(is_columnname);
  std::string ls_stafftext;
  if (staff != nullptr && !ReadStaffText(ls_stafftext)) return std::nullopt;

  if (!wf_xmcl()) return std::nullopt;

  w_vomrak& main = *w_vomrak_window();
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  int16_t li_append = 0;
  if (staff != nullptr) {
    // The staff text replaces whatever the column held, earlier outside
    // persons included; the outside persons' text is then appended.
    is_columnname = is_columnname.substr(0, 3);
    lnvo_vomrak_xxlr.uf_setvalue(*main.dw_1, is_columnname, rt::Value(ls_stafftext), rt::Value::Integer(0));
    li_append = 1;
  }
  if (is_columnname == "KFLY") WriteDeductionTotals();

  std::string ls_returnvalue;
  lnvo_vomrak_xxlr.uf_getvalue(*dw_1, ls_returnvalue);
  if (lnvo_vomrak_xxlr.uf_setvalue(*main.dw_1, is_columnname, rt::Value(ls_returnvalue),
                                   rt::Value::Integer(li_append))) {
    main.cb_save->enabled = true;
  }
  rt::Close(*this);
  return std::nullopt;
}

bool w_vomrak_xxlr::CheckPrimaryCause(long count) {
  int primary = 0;
  for (long row = 1; row <= count; ++row) {
    const rt::Value yydj = dw_1->GetItemString(row, "yydj");
    if (!yydj.IsNull() && yydj.AsString() == kPrimaryCause) ++primary;
  }
  if (primary > 1) {
    host::msg("错误", rt::Value("\r\n您只能输入一条首要原因，请仔细核对！"), 1, 1, 1);
    return false;
  }
  if (primary < 1) {
    host::msg("错误", rt::Value("\r\n您必须输入一条首要原因，请仔细核对！"), 1, 1, 1);
    return false;
  }
  return true;
}

bool w_vomrak_xxlr::CheckDeductions(long count) {
  for (long row = 1; row <= count; ++row) {
    const rt::Value ldec_kf = dw_1->GetItemDecimal(row, "kf");
    if (ldec_kf.IsNull() || *ldec_kf.ToDecimal() <= rt::Decimal(0)) continue;
    host::msg("错误", rt::Value("请输入准确的扣分值！"), 1, 1, 1);
    dw_1->SetFocus();
    dw_1->ScrollToRow(row);
    dw_1->SetColumn("kf");
    return false;
  }
  return true;
}

bool w_vomrak_xxlr::ReadStaffText(std::string& text) {
  const StaffList& staff = *StaffListOf(is_columnname);
  rt::Owner<rt::DataStore>& held = (*w_vomrak_window()).*(staff.datastore);
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  if (held.IsValid()) return lnvo_vomrak_xxlr.uf_getvalue(*held, text);
  // Without a staff datastore the staff list is read for this text only,
  // and the main window is left without one, as before.
  rt::DataStore stored(staff.data_object);
  stored.SetTransObject(host::sqlca());
  if (stored.Retrieve(rt::Value(il_jlxh)) < 0) return false;
  return lnvo_vomrak_xxlr.uf_getvalue(stored, text);
}

void w_vomrak_xxlr::WriteDeductionTotals() {
  rt::DataWindowControl& form = *w_vomrak_window()->dw_1;
  if (dw_1->RowCount() > 0) {
    form.SetItem(1, "kf", dw_1->GetItemDecimal(1, "kf_hj"));
    form.SetItem(1, "df", dw_1->GetItemDecimal(1, "df_hj"));
  } else {
    form.SetItem(1, "kf", rt::Value(rt::Decimal(0)));
    form.SetItem(1, "df", rt::Value(rt::Decimal(0)));
  }
}

}  // namespace kestrova

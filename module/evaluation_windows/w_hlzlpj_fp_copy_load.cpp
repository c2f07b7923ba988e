// The re-evaluation editor's two loads of the copy: from the main window's
// copy datastore when it holds this record's copy, else from the copy
// tables.
#include <string>

#include "module/codec/nvo_vomrak_xxlr.h"
#include "module/evaluation_records/item_kind.h"
#include "module/evaluation_records/read_failure.h"
#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

constexpr const char* kNightForm = "d_hlzlpj_yjjjr";
constexpr const char* kInspectionForm = "d_hlzlpj_hlzljc";

const char* const kNightDepartment =
    "SELECT a.ksdm, b.ksmc FROM hl_hlzlpj_yjjjr a, ksdmb b "
    "WHERE a.ksdm = b.ksdm (+) AND a.jlxh = :il_jlxh";
const char* const kNightHeader = "SELECT pbmc, pjrq FROM hl_hlzlpj_yjjjr_fp WHERE jlxh = :il_jlxh";
const char* const kNightItems =
    "SELECT b.csdm, b.cslx, b.csz1, b.csz2, b.csz3 FROM hl_hlzlpj_yjjjr_fp a, hl_hlzlpj_yjjjrmx_fp b "
    "WHERE a.jlxh = b.jlxh AND a.jlxh = :il_jlxh";

const char* const kInspectionHead =
    "SELECT a.ksdm, b.ksmc, a.mbjlxh, c.jcmc FROM hl_hlzlpj_hlzljc a, ksdmb b, hl_hlzlpj_hlzljcmb c "
    "WHERE a.ksdm = b.ksdm (+) AND a.mbjlxh = c.jlxh (+) AND a.jlxh = :il_jlxh";
const char* const kInspectionHeader = "SELECT a.pjrq FROM hl_hlzlpj_hlzljc_fp a WHERE a.jlxh = :il_jlxh";
const char* const kInspectionItems =
    "SELECT b.csdm, b.cslx, b.csz1, b.csz2, b.csz3 FROM hl_hlzlpj_hlzljc_fp a, hl_hlzlpj_hlzljcmx_fp b "
    "WHERE a.jlxh = b.jlxh AND a.jlxh = :il_jlxh";

// A text read from the database as the form shows it: null as "".
rt::Value Shown(const rt::Value& text) { return text.IsNull() ? rt::Value("") : text; }

// The copy's evaluation date as the form shows it: the empty date
// 1900-01-01, at any time of that day, as no date.
rt::Value ShownDate(const rt::Value& date) {
  if (rt::IsTrue(rt::Eq(rt::String(date, rt::Value("yyyymmdd")), rt::Value("19000101")))) {
    return rt::Value::Null(rt::Type::DateTime);
  }
  return date;
}

// The copy datastore of form `form` in the main window; nullptr for any
// other form.
rt::Owner<rt::DataStore>* HeldCopy(w_vomrak& window, const std::string& form) {
  if (form == kNightForm) return &window.ids_hlzlpj_yjjjr_fp;
  if (form == kInspectionForm) return &window.ids_hlzlpj_hlzljc_fp;
  return nullptr;
}

// Whether a held copy is the copy of record `jlxh`: the copy of another
// record, or one without rows, is never shown in its place.
bool BelongsTo(const rt::Owner<rt::DataStore>& held, int32_t jlxh) {
  if (!held.IsValid() || held->RowCount() == 0) return false;
  return rt::IsTrue(rt::Eq(held->GetItemNumber(1, "jlxh"), rt::Value(jlxh)));
}

}  // namespace

void w_hlzlpj_fp::LoadCopy(const std::string& form) {
  rt::Owner<rt::DataStore>* held = HeldCopy(*w_vomrak_window(), form);
  if (held == nullptr) return;
  if (BelongsTo(*held, il_jlxh)) {
    dw_1->SetObjectData((*held)->GetObjectData());
    return;
  }
  if (form == kNightForm) {
    LoadNightFromDatabase();
  } else {
    LoadInspectionFromDatabase();
    dw_1->Modify("ib_jcmc.visible = False");
  }
  // A stored copy stands as retrieved: its values become the row's original
  // ones, so that the edit gate tests its stored evaluation date as the date
  // from before the user's changes. A copy not stored yet has no such date.
  if (rt::IsTrue(rt::Eq(dw_1->GetItemNumber(1, "flag"), rt::Value(1)))) dw_1->ResetUpdate();
}

void w_hlzlpj_fp::LoadNightFromDatabase() {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value jlxh = rt::Value::Long(il_jlxh);
  rt::Value ls_ksdm = rt::Value::Null(rt::Type::String);
  rt::Value ls_ksmc = rt::Value::Null(rt::Type::String);
  if (sqlca.SelectInto(kNightDepartment, {jlxh}, {ls_ksdm, ls_ksmc}) == -1) ReadFailed(kNightDepartment);
  rt::Value ls_pbmc = rt::Value::Null(rt::Type::String);
  rt::Value ldt_pjrq = rt::Value::Null(rt::Type::DateTime);
  const long header = sqlca.SelectInto(kNightHeader, {jlxh}, {ls_pbmc, ldt_pjrq});
  if (header == -1) ReadFailed(kNightHeader);

  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->TriggerEvent("yrb_addrow");
  dw_1->SetItem(1, "jlxh", jlxh);
  dw_1->SetItem(1, "ksdm", Shown(ls_ksdm));
  dw_1->SetItem(1, "ksmc", Shown(ls_ksmc));
  dw_1->Modify("ksdm.TabSequence = 0");
  dw_1->Modify("ksmc.TabSequence = 0");
  dw_1->SetItem(1, "pbmc", Shown(ls_pbmc));
  dw_1->SetItem(1, "pjrq", ShownDate(ldt_pjrq));
  // The copy's header row is stored exactly when it was found: the main
  // window's save then updates it instead of inserting it a second time.
  dw_1->SetItem(1, "flag", rt::Value(header == 0 ? 1 : 0));
  LoadItems(kNightItems);
  dw_1->AcceptText();
  ShowStaffSummary("PJZ");
  ShowStaffSummary("ZBHS");
}

void w_hlzlpj_fp::LoadInspectionFromDatabase() {
  host::n_cst_tr& sqlca = host::sqlca();
  const rt::Value jlxh = rt::Value::Long(il_jlxh);
  rt::Value ls_ksdm("");
  rt::Value ls_ksmc("");
  rt::Value ll_mbjlxh = rt::Value::Long(0);
  rt::Value ls_jcmc("");
  if (sqlca.SelectInto(kInspectionHead, {jlxh}, {ls_ksdm, ls_ksmc, ll_mbjlxh, ls_jcmc}) == -1) {
    ReadFailed(kInspectionHead);
  }
  if (ll_mbjlxh.IsNull()) ll_mbjlxh = rt::Value::Long(0);
  rt::Value ldt_pjrq = rt::Value::Null(rt::Type::DateTime);
  const long header = sqlca.SelectInto(kInspectionHeader, {jlxh}, {ldt_pjrq});
  if (header == -1) ReadFailed(kInspectionHeader);

  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->TriggerEvent("yrb_addrow");
  dw_1->SetItem(1, "jlxh", jlxh);
  dw_1->SetItem(1, "ksdm", Shown(ls_ksdm));
  dw_1->SetItem(1, "ksmc", Shown(ls_ksmc));
  dw_1->SetItem(1, "pjrq", ShownDate(ldt_pjrq));
  dw_1->SetItem(1, "mbjlxh", ll_mbjlxh);
  dw_1->SetItem(1, "jcmc", Shown(ls_jcmc));
  dw_1->SetItem(1, "flag", rt::Value(header == 0 ? 1 : 0));
  // The template before the items, so that the stored deductions replace
  // the 0 the layout writes; a template the database refused has been
  // reported by the layout.
  if (!w_vomrak_window()->wf_set_hlzljcmb(ll_mbjlxh, *dw_1)) ib_readfailed = true;
  LoadItems(kInspectionItems);
  dw_1->AcceptText();
  ShowStaffSummary("PJZ");
}

void w_hlzlpj_fp::LoadItems(const std::string& sql) {
  host::n_cst_tr& sqlca = host::sqlca();
  rt::Cursor cursor = sqlca.DeclareCursor(sql);
  cursor.Open({rt::Value::Long(il_jlxh)});
  rt::Value ls_csdm = rt::Value::Null(rt::Type::String);
  rt::Value ls_cslx = rt::Value::Null(rt::Type::String);
  rt::Value ls_csz1 = rt::Value::Null(rt::Type::String);
  rt::Value ldec_csz2 = rt::Value::Null(rt::Type::Decimal);
  rt::Value ldt_csz3 = rt::Value::Null(rt::Type::DateTime);
  while (cursor.Fetch({ls_csdm, ls_cslx, ls_csz1, ldec_csz2, ldt_csz3}) == 0) {
    if (ls_csdm.IsNull()) continue;
    switch (evaluation::KindOfType(ls_cslx)) {
      case evaluation::ItemKind::Text:
        dw_1->SetItem(1, ls_csdm.AsString(), ls_csz1);
        break;
      case evaluation::ItemKind::Number:
        dw_1->SetItem(1, ls_csdm.AsString(), ldec_csz2);
        break;
      case evaluation::ItemKind::Date:
        dw_1->SetItem(1, ls_csdm.AsString(), ldt_csz3);
        break;
      case evaluation::ItemKind::None:
        break;
    }
  }
  if (sqlca.sqlcode() != 100) ReadFailed(sql);
  cursor.Close();
}

void w_hlzlpj_fp::ShowStaffSummary(const std::string& key) {
  rt::Owner<rt::DataStore>* list = StaffList(key);
  rt::Owner<rt::DataStore> stored;
  if (!list->IsValid()) {
    stored.Create("D_VOMRAK_" + key + "_FP");
    stored->SetTransObject(host::sqlca());
    // A refused retrieval reports itself through the database error report.
    if (stored->Retrieve(rt::Value::Long(il_jlxh)) < 0) ib_readfailed = true;
    list = &stored;
  }
  nvo_vomrak_xxlr lnvo_vomrak_xxlr;
  std::string ls_returnvalue;
  lnvo_vomrak_xxlr.uf_getvalue(**list, ls_returnvalue);
  lnvo_vomrak_xxlr.uf_setvalue(*dw_1, key, rt::Value(ls_returnvalue), rt::Value::Integer(0));
}

void w_hlzlpj_fp::ReadFailed(const std::string& sql) {
  evaluation::ReportReadFailure(sql);
  ib_readfailed = true;
}

}  // namespace kestrova

/*
 * Searches staff into one grid and collects the rows double-clicked there in a second grid, which
 * goes to the opener on confirmation. The open event has to run first: it sets the key and record
 * number, and the key picks the second grid's DataWindow object. The opener receives dw_chosen
 * itself in both events, so it works directly on the picker's rows, and it is looked up anew each
 * time instead of being remembered.
 */
#include "module/host/w_hlryxz.h"

#include <algorithm>
#include <array>
#include <memory>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/host/shown_text.h"
#include "runtime/builtins.h"
#include "runtime/datawindow/definition.h"
#include "runtime/environment.h"
#include "runtime/names.h"
#include "runtime/runtime_error.h"

namespace host {

namespace {

// The staff lists the picker edits.
constexpr std::array<std::string_view, 6> kKeys = {"FSZ",  "FXZ",    "PJZ",
                                                   "ZBHS", "PJZ_FP", "ZBHS_FP"};

// The staff of the host's staff table, by department (its code, or part of
// its name) and by part of the name; an empty argument binds as null and
// searches everything. The typed texts only ever travel as bound values.
constexpr std::string_view kStaffList = R"json({
  "name": "d_hlryxz_staff",
  "processing": "grid",
  "select": "SELECT a.id, a.xm, a.ksdm, b.ksmc, a.hsjb, a.nj, a.xzzw, a.jszc FROM hl_hlryjbxx a LEFT OUTER JOIN ksdmb b ON a.ksdm = b.ksdm WHERE (:as_ks IS NULL OR a.ksdm = :as_ks OR INSTR(b.ksmc, :as_ks) > 0) AND (:as_xm IS NULL OR INSTR(a.xm, :as_xm) > 0) ORDER BY a.ksdm, a.id",
  "arguments": [{"name": "as_ks", "type": "string"}, {"name": "as_xm", "type": "string"}],
  "bands": {"header": {"height": 64}, "detail": {"height": 64}},
  "columns": [
    {"name": "id", "dbname": "hl_hlryjbxx.id", "type": "char(10)", "x": 0, "width": 240},
    {"name": "xm", "dbname": "hl_hlryjbxx.xm", "type": "char(50)", "x": 240, "width": 300},
    {"name": "ksdm", "dbname": "hl_hlryjbxx.ksdm", "type": "char(10)", "visible": 0},
    {"name": "ksmc", "dbname": "ksdmb.ksmc", "type": "char(50)", "x": 540, "width": 400},
    {"name": "hsjb", "dbname": "hl_hlryjbxx.hsjb", "type": "char(50)", "x": 940, "width": 160},
    {"name": "nj", "dbname": "hl_hlryjbxx.nj", "type": "number", "x": 1100, "width": 160},
    {"name": "xzzw", "dbname": "hl_hlryjbxx.xzzw", "type": "char(50)", "x": 1260, "width": 300},
    {"name": "jszc", "dbname": "hl_hlryjbxx.jszc", "type": "char(50)", "x": 1560, "width": 300}
  ],
  "texts": [
    {"name": "id_t", "text": "工号", "band": "header", "x": 0, "width": 240},
    {"name": "xm_t", "text": "姓名", "band": "header", "x": 240, "width": 300},
    {"name": "ksmc_t", "text": "科室", "band": "header", "x": 540, "width": 400},
    {"name": "hsjb_t", "text": "层级", "band": "header", "x": 940, "width": 160},
    {"name": "nj_t", "text": "年资", "band": "header", "x": 1100, "width": 160},
    {"name": "xzzw_t", "text": "职务", "band": "header", "x": 1260, "width": 300},
    {"name": "jszc_t", "text": "职称", "band": "header", "x": 1560, "width": 300}
  ]
})json";

// Which staff-list column takes which column of a staff row.
struct Transfer {
  const char* chosen;
  const char* staff;
};
// Only the department name changes its column name on the way, from ksmc to ksmc2. Each staff name
// must be a column of kStaffList, while a chosen name may be absent from a key's DataWindow
// object, because AddStaff skips it then.
constexpr std::array<Transfer, 8> kTransfers = {{{"ksmc2", "ksmc"},
                                                 {"id", "id"},
                                                 {"xm", "xm"},
                                                 {"hsjb", "hsjb"},
                                                 {"nj", "nj"},
                                                 {"xzzw", "xzzw"},
                                                 {"jszc", "jszc"},
                                                 {"ksdm", "ksdm"}}};

// Parses kStaffList anew on each call. A mistake made while editing that text shows up here as a
// run-time error with the parser's message, when a picker opens.
std::shared_ptr<const rt::dw::Definition> StaffDefinition() {
  std::string error;
  auto parsed = rt::dw::Definition::Parse(kStaffList, &error);
  if (parsed == nullptr) throw rt::RuntimeError(rt::ErrorKind::CallFailed, "w_hlryxz: " + error);
  return parsed;
}

}  // namespace

w_hlryxz::w_hlryxz() {
  SetClassName("w_hlryxz");
  title = "选择护理人员";
  width = 2000;
  height = 1600;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_ks = CreateControl<rt::StaticText>("st_ks");
    st_ks->text = "科室";
    sle_ks = CreateControl<rt::SingleLineEdit>("sle_ks");
    st_xm = CreateControl<rt::StaticText>("st_xm");
    st_xm->text = "姓名";
    sle_xm = CreateControl<rt::SingleLineEdit>("sle_xm");
    for (const rt::Ref<rt::SingleLineEdit>& field : {sle_ks, sle_xm}) {
      // Either field searches with both texts, so a change to one keeps the restriction set by the
      // other.
      field->ExtendEvent("modified", [this] { RunSearch(); });
    }
    dw_staff = CreateControl<u_vst_dw>("dw_staff");
    dw_staff->ExtendEvent("doubleclicked", [this](rt::EventCall& call) -> rt::EventResult {
      // AddStaff checks the row's range itself, so a double click that carries row 0 adds nothing.
      AddStaff(call.args().Long(2));
      return std::nullopt;
    });
    dw_chosen = CreateControl<u_vst_dw>("dw_chosen");
    dw_chosen->ExtendEvent("doubleclicked", [this](rt::EventCall& call) -> rt::EventResult {
      RemoveChosen(call.args().Long(2));
      return std::nullopt;
    });
    cb_ok->ExtendEvent("clicked", [this] { Confirm(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] { ReadParameter(); });
}

// The parameter "12^fsz^A" gives jlxh_ 12, key_ "FSZ" and a title ending in "－A". The key is
// checked before either grid is set up, and each grid gets its definition first, then its
// transaction, then its rows.
void w_hlryxz::ReadParameter() {
  n_ccu_publicfunction inv_function;
  const rt::Value parameter = message().stringparm;
  jlxh_ = static_cast<int32_t>(rt::Long(inv_function.uf_getparameter(parameter, 1, "^")).AsInt());
  // Upper case here lets a key written in small letters match kKeys.
  key_ = ShownText(rt::Upper(inv_function.uf_getparameter(parameter, 2, "^")));
  const std::string caption = ShownText(inv_function.uf_getparameter(parameter, 3, "^"));
  // This check also limits the DataWindow object name built from the key below to six possible
  // names.
  if (std::find(kKeys.begin(), kKeys.end(), key_) == kKeys.end()) {
    throw rt::RuntimeError(rt::ErrorKind::InvalidArgument, "w_hlryxz: no staff list " + key_);
  }
  if (!caption.empty()) title = "选择护理人员－" + caption;

  dw_staff->SetDefinition(StaffDefinition(), "d_hlryxz_staff");
  dw_staff->of_settransobject(sqlca());
  // The department has to be in the field before RunSearch, which reads its arguments from the two
  // fields.
  sle_ks->text = ShownText(login().ksdm);
  RunSearch();

  // The key goes into the object name in lower case: "PJZ_FP" loads "d_vomrak_pjz_fp".
  if (dw_chosen->SetDataObject("d_vomrak_" + rt::LowerName(key_)) != 1) {
    throw rt::RuntimeError(rt::ErrorKind::CallFailed, "w_hlryxz: the DataWindow object d_vomrak_" +
                                                          rt::LowerName(key_) + " is missing");
  }
  dw_chosen->of_settransobject(sqlca());
  rt::Ref<rt::Window> opener = Opener();
  // The opener is asked before the database because its list may hold changes not yet saved.
  // Without that script, a record number of 0 leaves the grid empty.
  if (opener.IsValid() && opener->HasScript("yrb_getstaff")) {
    opener->TriggerEvent("yrb_getstaff", {rt::Value(key_), rt::Ref<rt::PowerObject>(*dw_chosen)});
  } else if (jlxh_ > 0) {
    dw_chosen->Retrieve(rt::Value(jlxh_));
  }
}

// The arguments go by position and must keep the order of kStaffList: as_ks, then as_xm. Trimming
// makes a field of blanks count as empty, so it does not restrict the search.
long w_hlryxz::RunSearch() {
  return dw_staff->Retrieve(rt::Value(rt::Trim(rt::Value(sle_ks->text))),
                            rt::Value(rt::Trim(rt::Value(sle_xm->text))));
}

// Writes the texts into the fields first, so that the window shows what was searched and a later
// search starts from the same values.
long w_hlryxz::Search(std::string_view department, std::string_view name) {
  sle_ks->text = std::string(department);
  sle_xm->text = std::string(name);
  return RunSearch();
}

// Persons are told apart by id alone, so two people with the same name can both be chosen. The
// duplicate check runs before the insert, so a refusal leaves dw_chosen as it was.
int w_hlryxz::AddStaff(long row) {
  if (row < 1 || row > dw_staff->RowCount()) return -1;
  const std::string id = ShownText(dw_staff->GetItemString(row, "id"));
  for (long chosen = 1; chosen <= dw_chosen->RowCount(); ++chosen) {
    if (ShownText(dw_chosen->GetItemString(chosen, "id")) != id) continue;
    msg("提示", "【" + ShownText(dw_staff->GetItemString(row, "xm")) + "】已在所选人员中！", 2, 1, 1);
    return -1;
  }
  // Row 0 means append, so the persons stay in the order they were added. The jlxh and pxxh of the
  // new row are filled in by Confirm.
  const long added = dw_chosen->InsertRow(0);
  for (const Transfer& transfer : kTransfers) {
    // Column number 0 means that this key's list has no such column, and the value is left out.
    if (dw_chosen->ColumnNumber(transfer.chosen) == 0) continue;
    dw_chosen->SetItem(added, transfer.chosen, dw_staff->GetItem(row, transfer.staff));
  }
  dw_chosen->ScrollToRow(added);
  return 1;
}

// Leaves the pxxh of the remaining rows as it is; Confirm numbers them afresh.
int w_hlryxz::RemoveChosen(long row) {
  if (row < 1 || row > dw_chosen->RowCount()) return -1;
  return dw_chosen->DeleteRow(row);
}

int w_hlryxz::Confirm() {
  rt::Ref<rt::Window> opener = Opener();
  // Tested before any row is changed, so a refusal leaves the chosen rows untouched.
  if (!opener.IsValid() || !opener->HasScript("yrb_setstaff")) {
    msg("错误", "当前窗口不能接收所选的护理人员！", 1, 1, 1);
    return -1;
  }
  for (long row = 1; row <= dw_chosen->RowCount(); ++row) {
    dw_chosen->SetItem(row, "jlxh", rt::Value(jlxh_));
    // Numbering waits until now because adding and removing shift the rows: with three persons
    // chosen and the second taken out, the remaining two get 1 and 2.
    dw_chosen->SetItem(row, "pxxh", rt::Value(static_cast<int32_t>(row)));
  }
  // Has to come before Close, since the opener reads the rows from this window's own grid.
  opener->TriggerEvent("yrb_setstaff", {rt::Value(key_), rt::Ref<rt::PowerObject>(*dw_chosen)});
  rt::Close(*this);
  return 1;
}

void w_hlryxz::Cancel() { rt::Close(*this); }

// Walks the open windows from the last one back, passing over the picker itself and any window not
// in the Open state. With a main window, a record window and the picker listed in that order, the
// record window is the answer.
rt::Ref<rt::Window> w_hlryxz::Opener() const {
  std::vector<rt::Ref<rt::Window>> windows = rt::Env().OpenWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->IsValid() || it->Peek() == this) continue;
    if ((*it)->state() == rt::Window::State::Open) return *it;
  }
  return rt::Ref<rt::Window>();
}

}  // namespace host

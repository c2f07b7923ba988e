// The re-evaluation form's code look-up: Enter in a code column (or the
// column's picture button) opens the host's pick list of departments or
// common codes and writes the pick into the form.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "module/evaluation_windows/w_hlzlpj_fp.h"
#include "module/form_editing/change_mark.h"
#include "module/form_editing/field_placement.h"
#include "module/form_editing/pick_list_statement.h"
#include "module/form_editing/use_count.h"
#include "module/host/application.h"
#include "module/host/struct_call.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The look-up keys of the form: the department, and the common-code
// categories named like their columns.
constexpr std::array<std::string_view, 12> kLookupKeys = {"KSMC", "QXFL", "SYYYFL", "SHYZCD", "QXXZ", "KSDX",
                                                          "CLDX", "CLBM", "CLYJ",   "SJFL",   "PBMC", "BLFL"};

bool IsLookupKey(std::string_view key) {
  for (std::string_view known : kLookupKeys) {
    if (known == key) return true;
  }
  return false;
}

// Whether a cell's text holds a name rather than an input code: input
// codes are plain letters and digits, names begin with a Chinese character.
bool HoldsName(const rt::Value& text) {
  return qc::Filled(text) && static_cast<unsigned char>(text.AsString()[0]) > 127;
}

// The departments a user may pick: every one for level 1, else the user's
// scope (a user without a level counts as above 1).
std::optional<std::string> DepartmentScope() {
  if (!qc::LevelAboveOne()) return std::nullopt;
  return qc::TextOf(host::login().ksdm);
}

// The request of the pick list of key `key` for the typed code `typed`.
// The department list answers the department's code, so that a name two
// departments share cannot pick the wrong one.
PickList ListOf(const std::string& key, const std::string& typed, const std::string& header, bool by_use) {
  if (key == "KSMC") {
    PickListScope scope;
    scope.department = DepartmentScope();
    return BuildPickList(key, typed, header, scope);
  }
  PickList list{"", "6,30", " 输入码, " + header, 2};
  list.sql = "SELECT srm, dmmc FROM gydmb WHERE dmlb = " + SqlLiteral(key) + " AND srm LIKE " +
             SqlLiteral(typed + "%") + (by_use ? " ORDER BY sycs DESC" : " ORDER BY pxxh, srm");
  return list;
}

}  // namespace

// ue_keydown(key, keyflags): Enter in a look-up column looks up the code
// typed into it, or every code when the column's picture button asked.
// 1 when the pending edit is refused.
rt::EventResult w_hlzlpj_fp::OnKeyDown(const rt::EventArgs& args) {
  if (args.Long(0) != static_cast<int64_t>(rt::KeyCode::Enter)) return std::nullopt;
  if (dw_1->AcceptText() == -1) return 1;
  const long ll_row = dw_1->GetRow();
  const std::string ls_columnname = rt::Upper(rt::Value(dw_1->GetColumnName())).AsString();
  const std::string ls_columntext = dw_1->Describe(ls_columnname + "_t.text");
  if (!IsLookupKey(ls_columnname)) return std::nullopt;
  rt::Value ls_srm = rt::Upper(rt::Trim(dw_1->GetItemString(ll_row, ls_columnname)));
  if (HoldsName(ls_srm) && !ib_picbutton) return std::nullopt;
  if (ls_srm.IsNull()) ls_srm = rt::Value("");
  if (ib_picbutton) ls_srm = rt::Value("%");
  dw_1->TriggerEvent("ue_getgydm",
                     {ls_srm, rt::Value(ls_columntext), rt::Value(ls_columnname), rt::Value::Integer(0)});
  ib_picbutton = false;
  return std::nullopt;
}

// ue_getgydm(as_srm, as_columntext, as_columnname, ai_updatesycs): the pick
// list of key as_columnname beside its column; a pick goes into row 1 and is
// marked; with ai_updatesycs 1 the codes most used come first and the pick
// is counted.
void w_hlzlpj_fp::OnGetGydm(const rt::EventArgs& args) {
  const rt::Decimal zoom = GridZoom(*dw_1);
  const int32_t header_height = HeaderHeight(*dw_1);
  const std::string key = args.String(2);
  const bool by_use = rt::IsTrue(rt::Eq(args.value(3), rt::Value(1)));
  const PickList list = ListOf(key, qc::TextOf(args.value(0)), args.String(1), by_use);

  host::struct_call ss_call;
  ss_call.displayfields = rt::Value(list.displayfields);
  ss_call.sql = rt::Value(list.sql);
  const int32_t anchor_x = DescribedNumber(*dw_1, (ib_picbutton ? "cb_" + key : key) + ".x");
  const int32_t anchor_y = DescribedNumber(*dw_1, key + (ib_picbutton ? "_t.y" : ".y"));
  const rt::Decimal x = rt::Decimal(WorkSpaceX()) + rt::Decimal(dw_1->x) + rt::Decimal(anchor_x) * zoom;
  ss_call.x = rt::Value::Integer(static_cast<int32_t>(x.Round(0).Truncated()));
  ss_call.y = rt::Value::Integer(
      anchor_y > height ? ii_y : WorkSpaceY() + dw_1->y + host::gi_toolbarheight() + ii_y + header_height);
  ss_call.returnfield = rt::Value::Integer(list.returnfield);
  ss_call.title = rt::Value(list.title);
  ss_call.row = rt::Value::Integer(1);
  host::message().stringparm = rt::Value("");
  rt::OpenWithParm("w_select", ss_call);
  const rt::Value answer = host::message().stringparm;

  if (qc::Filled(answer)) TakePick(key, answer);
  if (by_use) RaiseUseCount(key, answer);
}

void w_hlzlpj_fp::TakePick(const std::string& key, const rt::Value& answer) {
  if (key == "KSMC") {
    // The list answers the department's code; a department gone since the
    // list was read cannot be taken.
    rt::Value ksmc = rt::Value::Null(rt::Type::String);
    host::sqlca().SelectInto("SELECT ksmc FROM ksdmb WHERE ksdm = :ls_ksdm", {answer}, {ksmc});
    if (!qc::Filled(ksmc)) return;
    dw_1->SetItem(1, key, ksmc);
    dw_1->SetItem(1, "ksdm", answer);
  } else {
    dw_1->SetItem(1, key, answer);
  }
  cb_save->enabled = true;
  MarkChanged(*dw_1, key);
}

}  // namespace kestrova

// The key handling of the record grid dw_1 (its event ue_keydown): Enter in
// a code column looks up the code typed into it.
#include <array>
#include <string>
#include <string_view>

#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

namespace {

// The text code columns, by their look-up keys: codes typed as their input
// code (srm).
constexpr std::array<std::string_view, 18> kTextCodeColumns = {
    "QXFL", "JSCWFL", "DYS",  "YCFXD", "HLCS", "SYYYFL", "SHYZCD", "QXXZ", "KSDX",
    "CLDX", "SHBM",   "CLBM", "CLYJ",  "SJFL", "KSMC",   "PBMC",   "BLFL", "JCMC"};
// The one numeric code column: the risk-factor score.
constexpr std::string_view kScoreColumn = "WXYZPF";

bool IsTextCodeColumn(std::string_view key) {
  for (std::string_view column : kTextCodeColumns) {
    if (column == key) return true;
  }
  return false;
}

// Whether a column's text holds a name rather than an input code: input
// codes are plain letters and digits, names begin with a Chinese character.
bool HoldsName(const rt::Value& text) {
  return !text.IsNull() && !text.AsString().empty() &&
         static_cast<unsigned char>(text.AsString()[0]) > 127;
}

}  // namespace

// ue_keydown(key, keyflags): Enter (whatever modifier keys are held) in a
// code column of the current row looks up the code typed into it; from a
// column's picture button (ib_picbutton) every code of the column is
// listed. 1 when the grid refuses the pending edit.
rt::EventResult w_vomrak::OnGridKeyDown(const rt::EventArgs& args) {
  if (args.Long(0) != static_cast<int64_t>(rt::KeyCode::Enter)) return std::nullopt;
  if (dw_1->AcceptText() == -1) return 1;

  const long ll_row = dw_1->GetRow();
  const std::string ls_columnname = rt::Upper(rt::Value(dw_1->GetColumnName())).AsString();
  const std::string ls_columntext = dw_1->Describe(ls_columnname + "_t.text");
  rt::Value ls_srm;
  if (IsTextCodeColumn(ls_columnname)) {
    ls_srm = rt::Upper(rt::Trim(dw_1->GetItemString(ll_row, ls_columnname)));
  } else if (ls_columnname == kScoreColumn) {
    ls_srm = rt::String(dw_1->GetItemNumber(ll_row, ls_columnname));
  } else {
    return std::nullopt;
  }
  if (HoldsName(ls_srm) && !ib_picbutton) return std::nullopt;
  if (ls_srm.IsNull()) ls_srm = rt::Value("");
  if (ib_picbutton) ls_srm = rt::Value("%");

  dw_1->TriggerEvent("ue_getgydm", {ls_srm, rt::Value(ls_columntext), rt::Value(ls_columnname),
                                    rt::Value::Integer(0)});
  ib_picbutton = false;
  return std::nullopt;
}

}  // namespace kestrova

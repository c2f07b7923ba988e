// The code look-up of the record grid dw_1 (its event ue_getgydm): a code
// column of the form is filled from the host's pick list w_select, opened
// beside the field with the candidates of the column's look-up key.
#include <string>

#include "module/form_editing/change_mark.h"
#include "module/form_editing/field_placement.h"
#include "module/form_editing/pick_list_statement.h"
#include "module/form_editing/use_count.h"
#include "module/host/application.h"
#include "module/host/gf_gnqxkz.h"
#include "module/host/struct_call.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// A text of row 1 of the form; null reads as "".
std::string FormText(host::u_vst_dw& grid, std::string_view column) {
  rt::Value value = grid.GetItemString(1, column);
  return value.IsNull() ? "" : value.AsString();
}

// The parent category of the primary-cause codes: the form's own category
// of the event.
std::string PrimaryCauseParent(host::u_vst_dw& grid) {
  const std::string& form = grid.DataObject();
  if (form == "d_hlqxsb") return FormText(grid, "QXFL");
  if (form == "d_hljscwsb") return FormText(grid, "JSCWFL");
  if (form == "d_ywbgsb") return "意外拔管";
  if (form == "d_ddzcsb" || form == "d_hlsjsb" || form == "d_hltsjfsb") {
    return FormText(grid, "SJFL");
  }
  return "";
}

// The template category of the record type shown.
std::string TemplateCategory(int iconid) {
  if (iconid == 510) return "护理质量检查";
  if (iconid == 515) return "专项护理质量检查";
  return "";
}

// The departments the list is limited to: the user's scope, except for a
// user of level 1 and for a special inspection by a user who may inspect
// every department.
std::optional<std::string> DepartmentScope(const w_vomrak& window) {
  const host::str_login& user = host::login();
  if (rt::IsTrue(rt::Eq(user.yhzdj, rt::Value(1)))) return std::nullopt;
  if (window.dw_bar->ii_iconid == 515 && rt::IsTrue(host::gf_gnqxkz("qx_hlzlpj_zxhlzljc"))) {
    return std::nullopt;
  }
  return user.ksdm.IsNull() ? "" : user.ksdm.AsString();
}

PickListScope ScopeOf(w_vomrak& window, const std::string& key, bool by_use) {
  PickListScope scope;
  scope.by_use = by_use;
  if (key == "KSMC") scope.department = DepartmentScope(window);
  if (key == "SYYYFL") scope.parent = PrimaryCauseParent(*window.dw_1);
  if (key == "SJFL") scope.parent = FormText(*window.dw_1, "FL");
  if (key == "JCMC") scope.parent = TemplateCategory(window.dw_bar->ii_iconid);
  return scope;
}

// The request of the pick list, placed beside the field: beside the
// column's button when the look-up comes from it, at the grid's left edge
// for the harm severity, whose list is wide.
void Place(const w_vomrak& window, const std::string& key, host::struct_call& request) {
  const FieldPlacement placement = PlacementOf(window);
  host::u_vst_dw& grid = *window.dw_1;
  const int32_t point_x = DescribedNumber(grid, (window.ib_picbutton ? "cb_" + key : key) + ".x");
  const int32_t point_y = DescribedNumber(grid, key + (window.ib_picbutton ? "_t.y" : ".y"));
  const int32_t x = key == "SHYZCD" ? placement.workspace_x + placement.grid_x
                                    : PlaceX(placement, point_x);
  request.x = rt::Value::Integer(x);
  request.y = rt::Value::Integer(PlaceY(placement, point_y, kPickListLift));
}

// A picked template: its number and name into the form, and the template
// laid onto it.
void TakeTemplate(w_vomrak& window, const rt::Value& answer) {
  const rt::Value number = rt::Long(answer);
  if (number.IsNull() || number.AsInt() <= 0) return;
  rt::Value name = rt::Value("");
  host::sqlca().SelectInto("SELECT a.jcmc FROM hl_hlzlpj_hlzljcmb a WHERE a.jlxh = :ll_msg",
                           rt::SqlInputs{number}, rt::SqlTargets{name});
  if (name.IsNull()) name = rt::Value("");
  window.dw_1->SetItem(1, "mbjlxh", number);
  window.dw_1->SetItem(1, "jcmc", name);
  window.wf_set_hlzljcmb(number, *window.dw_1);
}

// The value a pick writes into column `key`; for KSMC the department's
// name, read by the code the pick answered. Null when nothing is written.
rt::Value PickedValue(const std::string& key, const rt::Value& answer) {
  if (key == "WXYZPF") return rt::Dec(answer);
  if (key != "KSMC") return answer;
  rt::Value name = rt::Value::Null(rt::Type::String);
  host::sqlca().SelectInto("SELECT ksmc FROM ksdmb WHERE ksdm = :ls_ksdm", rt::SqlInputs{answer},
                           rt::SqlTargets{name});
  return name;
}

// A picked code: the value into the form, what it invalidates cleared, the
// record marked as changed.
void TakeCode(w_vomrak& window, const std::string& key, const rt::Value& answer) {
  host::u_vst_dw& grid = *window.dw_1;
  // A department that is no longer there cannot be taken.
  const rt::Value value = PickedValue(key, answer);
  if (value.IsNull()) return;
  grid.SetItem(1, key, value);
  window.wf_clear(grid, rt::Value(grid.DataObject()), rt::Value(key));
  if (key == "KSMC") grid.SetItem(1, "ksdm", answer);
  window.cb_save->enabled = true;
  MarkChanged(grid, key);
}

}  // namespace

// ue_getgydm(as_srm, as_columntext, as_columnname, ai_updatesycs): the look-up
// of key as_columnname for the typed code as_srm, headed by as_columntext;
// with ai_updatesycs 1 the codes most used come first and the pick is
// counted.
rt::EventResult w_vomrak::OnGridGetGydm(const rt::EventArgs& args) {
  const std::string key = args.String(2);
  const bool by_use = rt::IsTrue(rt::Eq(args.value(3), rt::Value(1)));
  const PickList list = BuildPickList(key, args.String(0), args.String(1), ScopeOf(*this, key, by_use));

  host::struct_call ss_call;
  ss_call.sql = rt::Value(list.sql);
  ss_call.title = rt::Value(list.title);
  ss_call.displayfields = rt::Value(list.displayfields);
  ss_call.returnfield = rt::Value::Integer(list.returnfield);
  ss_call.row = rt::Value::Integer(1);
  Place(*this, key, ss_call);
  rt::OpenWithParm("w_select", ss_call);

  const rt::Message& answer = host::message();
  if (key == "JCMC") {
    TakeTemplate(*this, answer.doubleparm);
    return std::nullopt;
  }
  const rt::Value picked = answer.stringparm;
  if (picked.IsNull() || picked.AsString().empty()) return std::nullopt;
  TakeCode(*this, key, picked);
  if (std::optional<std::string> category = CodeCategory(key); by_use && category) {
    RaiseUseCount(*category, picked);
  }
  return std::nullopt;
}

}  // namespace kestrova

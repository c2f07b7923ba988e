// Clicks on the record grid dw_1: a click selects one list row or, on a
// record form, records where the form was clicked; a double click sorts by a
// column's header, opens a list row's record in its form, or edits an
// inspection template.
#include <array>
#include <string>
#include <string_view>

#include "module/form_editing/field_placement.h"
#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/datawindow/sort_criteria.h"
#include "runtime/units.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

constexpr std::string_view kNoObject = "datawindow";
constexpr std::string_view kTemplateList = "d_hlzlpj_hlzljcmbcx";

// The report and evaluation lists whose rows open their record.
constexpr std::array<std::string_view, 11> kRecordLists = {
    "d_hlqxsbcx",       "d_hljscwsbcx",     "d_ywbgsbcx",        "d_ddzcsbcx",
    "d_hlsjsbcx",       "d_hltsjfsbcx",     "d_hlycsbcx",        "d_hlzlpj_yjjjrcx",
    "d_hlzlpj_bljccx", "d_hlzlpj_hlzljccx", "d_hlzlpj_zxhlzljccx"};

bool IsRecordList(std::string_view dataobject) {
  for (std::string_view list : kRecordLists) {
    if (list == dataobject) return true;
  }
  return false;
}

// The criteria of `tag` whose column the grid has, as sort criteria; a tag
// that is no sort criteria (a form's "NOTNULL", "!" for no tag) gives none.
std::string ApplicableCriteria(const rt::DataWindowBase& grid, const std::string& tag) {
  std::string criteria;
  std::optional<std::vector<rt::dw::SortCriterion>> split = rt::dw::SplitSortCriteria(tag);
  if (!split) return criteria;
  for (const rt::dw::SortCriterion& criterion : *split) {
    if (!rt::dw::IsPlainName(criterion.expression)) continue;
    if (grid.ColumnNumber(criterion.expression) == 0) continue;
    if (!criteria.empty()) criteria += ", ";
    criteria += std::string(criterion.expression) + (criterion.descending ? " D" : " A");
  }
  return criteria;
}

// Whether the signed-on user may add templates, as New allows it: a user of
// level 1 (a missing level counts as above 1).
bool MayEditTemplates() {
  const rt::Value& level = host::login().yhzdj;
  return rt::IsTrue(rt::Le(level, rt::Value(1)));
}

}  // namespace

// clicked(xpos, ypos, row, dwo): on a list, row `row` becomes the one
// selected row, or is deselected when it was, and the delete button follows;
// on a record form, ii_y takes the click's height below the header band at
// 100 % zoom. 1 off every object and row, and on a list.
rt::EventResult w_vomrak::OnGridClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(2));
  if (args.String(3) == kNoObject || row <= 0) return 1;
  if (IsRecordForm(dw_1->DataObject())) {
    const rt::Value zoom = rt::Value(GridZoom(*dw_1));
    const rt::Value pixels = rt::ConvertTo(rt::Type::Long, rt::Divide(args.value(1), zoom));
    ii_y = static_cast<int16_t>(rt::PixelsToUnitsY(static_cast<int32_t>(pixels.AsInt())) -
                                HeaderHeight(*dw_1));
    return std::nullopt;
  }
  cb_delete->enabled = dw_1->ToggleRowSelection(row);
  return 1;
}

// doubleclicked(xpos, ypos, row, dwo): a header text sorts the grid; a row of
// a report or evaluation list opens its record; a row of the template list
// edits its template. 1 off every object and row.
rt::EventResult w_vomrak::OnGridDoubleClicked(const rt::EventArgs& args) {
  const std::string object = args.String(3);
  const long row = static_cast<long>(args.Long(2));
  SortByHeader(object);
  if (object == kNoObject || row <= 0) return 1;
  const std::string dataobject = dw_1->DataObject();
  if (IsRecordList(dataobject)) {
    dw_bar->TriggerEvent("ue_itemclicked",
                         {rt::Value::Long(row), rt::Value::Integer(dw_bar->ii_iconid),
                          rt::Value(dataobject), rt::Value(""), rt::Value("")});
  } else if (dataobject == kTemplateList) {
    EditTemplate(row);
  }
  return std::nullopt;
}

void w_vomrak::SortByHeader(const std::string& object) {
  const size_t header = object.find("_t");
  if (header == std::string::npos) return;
  const std::string criteria =
      ApplicableCriteria(*dw_1, dw_1->Describe(object.substr(0, header) + ".tag"));
  if (criteria.empty()) return;
  dw_1->SetSort(criteria);
  dw_1->Sort();
  dw_1->SetSort("");
}

void w_vomrak::EditTemplate(long al_row) {
  if (!MayEditTemplates()) {
    host::msg("提示", rt::Value("\r\n 您没有权限添加新记录！"), 2, 1, 1);
    return;
  }
  const rt::Value ll_jlxh = rt::Long(dw_1->GetItemNumber(al_row, "jlxh"));
  // An editor closed without saving must not leave an earlier number.
  host::message().doubleparm = rt::Value(0.0);
  rt::OpenWithParm("w_ywcsmb_modify", ll_jlxh);
  const rt::Value saved = rt::Long(host::message().doubleparm);
  if (saved.IsNull() || saved.AsInt() <= 0) return;
  dw_bar->TriggerEvent("ue_itemclicked", {rt::Value::Long(1), rt::Value::Integer(dw_bar->ii_iconid),
                                          rt::Value(""), rt::Value(""), rt::Value("")});
  const long ll_row = dw_1->Find("jlxh = " + rt::String(saved).AsString(), 1, dw_1->RowCount());
  if (ll_row <= 0) return;
  dw_1->ScrollToRow(ll_row);
  dw_1->SelectRow(ll_row, true);
  cb_delete->enabled = true;
}

}  // namespace kestrova

// The handling-result dialog's look-up, dw_1's ue_getgydm, and its key
// handler: Enter in a determination, stage or outcome cell offers the codes
// of its category; a pick is written into the current row and colours the
// column.
#include <string>

#include "module/detail_dialogs/code_lookup.h"
#include "module/form_editing/use_count.h"
#include "module/detail_dialogs/w_vomrak_cljg.h"
#include "module/host/application.h"
#include "module/host/struct_call.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

namespace {

// The code category a column's codes are read from: both determinations
// use the defect grade scale, the handling-side stage the stages of the
// assessment itself.
std::string CategoryOf(const std::string& column) {
  if (column == "KSDX" || column == "CLDX") return "QXXZ";
  if (column == "YCFQ2") return "YCFQ";
  return rt::Upper(rt::Value(column)).AsString();
}

bool IsLookupColumn(const std::string& column) {
  return column == "KSDX" || column == "CLDX" || column == "YCFQ2" || column == "YCZG";
}

}  // namespace

void w_vomrak_cljg::OnGetGydm(const rt::EventArgs& args) {
  const LookupGrid grid = ReadLookupGrid(*dw_1);
  const std::string as_srm = args.String(0);  // a null text counts as ""
  const std::string as_columntext = args.String(1);
  const std::string as_columnname = args.String(2);
  const rt::Value& ai_updatesycs = args.value(3);
  const std::string category = CategoryOf(as_columnname);

  host::struct_call ss_call;
  ss_call.sql = WithCodeOrder(rt::Value(CodeListSql(category, as_srm)), ai_updatesycs);
  ss_call.displayfields = rt::Value("6,30");
  ss_call.title = rt::Value(" 输入码, " + as_columntext);
  ss_call.returnfield = rt::Value::Integer(2);
  ss_call.row = rt::Value::Integer(1);
  ss_call.x = rt::Value::Integer(
      PickListX(*this, *dw_1, DescribeWhole(*dw_1, as_columnname + ".x"), grid.zoom));
  ss_call.y = rt::Value::Integer(WorkSpaceY() + dw_1->y + DescribeWhole(*dw_1, as_columnname + ".y") +
                                 host::gi_toolbarheight() + grid.header_height);

  const rt::Value ls_return = AskPickList(ss_call);
  if (!ls_return.IsNull() && !ls_return.AsString().empty()) {
    dw_1->SetItem(grid.row, as_columnname, ls_return);
    wf_checkxf(*dw_1, *dw_1, grid.row, rt::Value(as_columnname), rt::Value(as_columntext), ls_return, 2);
    cb_save->enabled = true;
    dw_1->Modify(as_columnname + ".color = " + std::to_string(host::gl_fontcolor3()));
  }
  // The use is counted where the code was read from, so that the codes a
  // person picks often come first in that list.
  if (CountsUse(ai_updatesycs)) RaiseUseCount(category, ls_return);
}

rt::EventResult w_vomrak_cljg::OnKeyDown(const rt::EventArgs& args) {
  if (args.Long(0) != static_cast<int64_t>(rt::KeyCode::Enter)) return std::nullopt;
  if (dw_1->AcceptText() == -1) return 1;
  const long row = dw_1->GetRow();
  const std::string column = rt::Upper(rt::Value(dw_1->GetColumnName())).AsString();
  const std::string header = dw_1->Describe(column + "_t.text");
  if (!IsLookupColumn(column)) return std::nullopt;
  rt::Value search = SearchText(*dw_1, row, column);
  if (BeginsOutsideAscii(search)) return std::nullopt;  // a picked code name, no input code
  if (search.IsNull()) search = rt::Value("");
  dw_1->TriggerEvent("ue_getgydm",
                     {search, rt::Value(header), rt::Value(column), rt::Value::Integer(0)});
  return std::nullopt;
}

}  // namespace kestrova

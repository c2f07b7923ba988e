#include "module/detail_dialogs/code_lookup.h"

#include "module/form_editing/pick_list_statement.h"
#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

std::string CodeListSql(std::string_view category, std::string_view typed) {
  return "SELECT srm, dmmc FROM gydmb WHERE dmlb = " + SqlLiteral(category) + " AND srm LIKE " +
         SqlLiteral(std::string(typed) + "%");
}

std::string DependentCodeListSql(std::string_view category, std::string_view typed,
                                 std::string_view parent) {
  return CodeListSql(category, typed) + " AND bz = " + SqlLiteral(parent);
}

bool CountsUse(const rt::Value& ai_updatesycs) {
  return ai_updatesycs.ToDecimal() == rt::Decimal(1);
}

rt::Value WithCodeOrder(const rt::Value& sql, const rt::Value& ai_updatesycs) {
  if (sql.IsNull()) return sql;
  const std::string& text = sql.AsString();
  if (text.find("ORDER BY") != std::string::npos) return sql;
  return rt::Value(text + (CountsUse(ai_updatesycs) ? " ORDER BY sycs DESC" : " ORDER BY pxxh, srm"));
}

int32_t DescribeWhole(const rt::DataWindowBase& dw, std::string_view property) {
  return static_cast<int32_t>(rt::Long(rt::Value(dw.Describe(property))).AsInt());
}

LookupGrid ReadLookupGrid(const rt::DataWindowControl& dw) {
  LookupGrid grid;
  grid.zoom = *rt::Dec(rt::Value(dw.Describe("datawindow.zoom"))).ToDecimal() / rt::Decimal(100);
  grid.header_height = DescribeWhole(dw, "datawindow.header.height");
  grid.row = dw.GetRow();
  return grid;
}

int32_t PickListX(const rt::Window& window, const rt::DataWindowControl& dw, int32_t anchor_x,
                  const rt::Decimal& zoom) {
  const rt::Decimal x = rt::Decimal(window.WorkSpaceX()) + rt::Decimal(dw.x) + rt::Decimal(anchor_x) * zoom;
  return static_cast<int32_t>(x.Round(0).Truncated());
}

rt::Value AskPickList(host::struct_call& request) {
  rt::OpenWithParm("w_select", request);
  return host::message().stringparm;
}

bool BeginsOutsideAscii(const rt::Value& text) {
  if (text.IsNull() || text.AsString().empty()) return false;
  return static_cast<unsigned char>(text.AsString().front()) > 127;
}

rt::Value SearchText(const rt::DataWindowControl& dw, long row, const std::string& column) {
  return rt::Upper(rt::Trim(dw.GetItemString(row, column)));
}

}  // namespace kestrova

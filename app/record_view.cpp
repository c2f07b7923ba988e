#include "app/record_view.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "module/codec/nvo_vomrak.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace app {

namespace {

struct ReportTable {
  std::string_view table;
  std::string_view form;
};

// The seven report tables and the forms that show their records.
constexpr std::array<ReportTable, 7> kReportTables = {{
    {"hl_hlqxsb", "d_hlqxsb"},
    {"hl_hljscwsb", "d_hljscwsb"},
    {"hl_ywbgsb", "d_ywbgsb"},
    {"hl_ddzcsb", "d_ddzcsb"},
    {"hl_hlsjsb", "d_hlsjsb"},
    {"hl_hltsjfsb", "d_hltsjfsb"},
    {"hl_hlycsb", "d_hlycsb"},
}};

// The form of the report table that holds record `jlxh`, or "" when none
// does.
std::string FormOf(int32_t jlxh) {
  for (const ReportTable& report : kReportTables) {
    rt::Value count = rt::Value::Null(rt::Type::Long);
    const std::string sql = "SELECT count(*) FROM " + std::string(report.table) + " WHERE jlxh = :jlxh";
    if (host::sqlca().SelectInto(sql, {rt::Value(jlxh)}, {count}) == 0 && !count.IsNull() &&
        count.AsInt() > 0) {
      return std::string(report.form);
    }
  }
  return "";
}

// Prints each column of row 1 that has a label (its "<column>_t" text).
void PrintForm(host::u_vst_dw& form, std::ostream& out) {
  const int columns = form.ColumnCount();
  for (int j = 1; j <= columns; ++j) {
    const std::string name = form.Describe("#" + std::to_string(j) + ".name");
    const std::string label = form.Describe(name + "_t.text");
    if (label == "!" || form.Describe("#" + std::to_string(j) + ".visible") == "0") continue;
    rt::Value value = form.GetItemString(1, j);
    out << label << "：" << (value.IsNull() ? "" : value.AsString()) << "\n";
  }
}

}  // namespace

int ShowReport(int32_t jlxh, std::ostream& out) {
  const std::string form = FormOf(jlxh);
  if (form.empty()) {
    out << "没有记录号为 " << jlxh << " 的上报记录。\n";
    return 1;
  }
  rt::Ref<kestrova::w_vomrak> window = rt::Open("w_vomrak").As<kestrova::w_vomrak>();
  host::u_vst_dw& dw_1 = *window->dw_1;
  if (dw_1.SetDataObject(form) != 1) {
    out << "表单 " << form << " 不在数据窗口库中。\n";
    return 1;
  }
  dw_1.SetTransObject(host::sqlca());
  // Level 1 sees every department, as the nursing department does.
  if (dw_1.Retrieve(rt::Value(jlxh), rt::Value(rt::Decimal(1)), host::login().ksdm) < 1) {
    out << "记录 " << jlxh << " 读取失败。\n";
    return 1;
  }
  kestrova::nvo_vomrak loader;
  loader.uf_get_vomrakxx(rt::Value(form), rt::Value(jlxh));
  out << "记录号 " << jlxh << "（" << form << "）\n";
  PrintForm(dw_1, out);
  window->wf_destroy_datastore();
  return 0;
}

}  // namespace app

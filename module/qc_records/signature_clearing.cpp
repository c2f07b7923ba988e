// The withdrawal of a report's signature and handling result when the
// department determination or the signature changes: the changed report has
// to be signed and handled again.
#include <string>
#include <string_view>

#include "module/main_window/record_types.h"
#include "module/main_window/w_vomrak.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

void w_vomrak::wf_clear(rt::DataWindowControl& adw_1, const rt::Value& as_dataobject,
                        const rt::Value& as_columnname) {
  const std::string form = qc::TextOf(rt::Lower(as_dataobject));
  if (as_dataobject.IsNull() || !IsReportForm(form)) return;
  const std::string column = qc::TextOf(rt::Upper(as_columnname));
  if (column != "KSDX" && column != "HSZQM") return;
  const rt::Value no_text = rt::Value::Null(rt::Type::String);
  const rt::Value no_moment = rt::Value::Null(rt::Type::DateTime);
  adw_1.SetItem(1, "hszqm", no_text);
  if (form == "d_hlqxsb") adw_1.SetItem(1, "cldx", no_text);
  adw_1.SetItem(1, "clbm", no_text);
  adw_1.SetItem(1, "clyj", no_text);
  adw_1.SetItem(1, "hszqmrq", no_moment);
  adw_1.SetItem(1, "clrq", no_moment);
}

}  // namespace kestrova

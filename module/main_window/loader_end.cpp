// The loader's end: the grid's set-up for what it now holds, label colours
// of a form or protection of a list, and the release of everything the load
// produced for its summaries.
#include <string>

#include "module/host/application.h"
#include "module/main_window/load_state.h"
#include "module/main_window/record_types.h"
#include "runtime/builtins.h"

namespace kestrova {

void w_vomrak::PrepareForm() {
  const bool record_form = IsRecordForm(dw_1->DataObject());
  dw_1->TriggerEvent(record_form ? "CONSTRUCTOR" : "ue_init");
  const int count = static_cast<int>(
      rt::Integer(rt::Value(dw_1->Describe("DataWindow.Column.Count"))).AsInt());
  const std::string label_colour = std::to_string(host::gl_fontcolor4());
  for (int n = 1; n <= count; ++n) {
    const std::string column = "#" + std::to_string(n);
    const bool read_only = dw_1->Describe(column + ".tabsequence") == "0";
    if (dw_1->Describe(column + ".visible") == "0") continue;
    if (record_form && read_only) {
      dw_1->Modify(dw_1->Describe(column + ".name") + "_t.color = " + label_colour);
    } else if (!record_form && !read_only) {
      dw_1->Modify(column + ".Protect = 1");
    }
  }
  wf_destroy_datastore();
  // The re-evaluation copies belong to the record they were made for; a
  // load ends them too, so that one record's copy is never shown or saved
  // with another.
  ids_hlzlpj_yjjjr_fp.Reset(nullptr);
  ids_hlzlpj_hlzljc_fp.Reset(nullptr);
  cb_save->enabled = false;
  dw_1->SetRedraw(true);
}

}  // namespace kestrova

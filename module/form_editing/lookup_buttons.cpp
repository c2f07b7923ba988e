// The look-up buttons of the record forms: "cb_" and a code column lists
// every code of the column through the key handler, as Enter in the column
// would; "ib_jcmc" looks an inspection template up for the inspection name.
#include <string>

#include "module/form_editing/change_mark.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/datawindow_control.h"

namespace kestrova {

// The "CB_" branch. The button must be named "cb_" and its column: the
// column is taken from the name, and the look-up finds the button again by
// it to place its pick list. 0.
rt::EventResult w_vomrak::OnCodeButton(const std::string& button) {
  ib_picbutton = true;
  dw_1->SetColumn(button.substr(3));
  dw_1->TriggerEvent("ue_keydown", {rt::Value::Long(static_cast<int32_t>(rt::KeyCode::Enter)),
                                    rt::Value::Long(0)});
  return 0;
}

// The "IB_" branch: 1 when the grid refuses the pending edit; else 0, with
// the record marked as changed whether a template was picked or not.
rt::EventResult w_vomrak::OnTemplateButton(const std::string& button) {
  if (dw_1->AcceptText() == -1) return 1;
  const std::string column = rt::Upper(rt::Value(button.substr(3))).AsString();
  const std::string header = dw_1->Describe(column + "_t.text");
  if (column == "JCMC") {
    dw_1->TriggerEvent("ue_getgydm", {rt::Value("%"), rt::Value(header), rt::Value(column),
                                      rt::Value::Integer(0)});
  }
  cb_save->enabled = true;
  MarkChanged(*dw_1, column);
  return 0;
}

}  // namespace kestrova

// The handling-result buttons of the defect and pressure-ulcer reports
// ("sb_" and a sub-record key): the handling-result dialog w_vomrak_cljg
// edits the key's list and writes it back into this window itself.
#include <string>

#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

// The "SB_" branch: the dialog opens with record number, key and the
// button's caption as its title. 0.
rt::EventResult w_vomrak::OnHandlingResultButton(const std::string& button, int32_t al_jlxh) {
  const std::string title = dw_1->Describe(rt::Trim(rt::Value(button)).AsString() + ".text");
  const std::string key = rt::Upper(rt::Value(button.substr(3))).AsString();
  rt::OpenWithParm("w_vomrak_cljg", std::to_string(al_jlxh) + "^" + key + "^" + title);
  dw_1->SetFocus();
  return 0;
}

}  // namespace kestrova

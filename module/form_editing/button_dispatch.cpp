// The in-form buttons of the record grid dw_1 (its event buttonclicked): one
// script serves every button of every form and hands the click on by the
// first three letters of the button's name, in any letter case.
#include <string>

#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

// buttonclicked(row, actionreturncode, dwo): `dwo` names the button. 0 when
// the button's branch ran to its end or no branch serves the button.
rt::EventResult w_vomrak::OnGridButtonClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(0));
  const std::string button = args.String(2);
  // The form's record number, for the windows the buttons open: a form has
  // one row, and a record never saved has none yet.
  const rt::Value number = rt::Long(dw_1->GetItemNumber(1, "jlxh"));
  const int32_t al_jlxh = number.IsNull() ? 0 : static_cast<int32_t>(number.AsInt());
  const std::string prefix = rt::Upper(rt::Left(rt::Value(button), rt::Value(3))).AsString();

  if (prefix == "BB_") return OnSignatureButton(button, al_jlxh);
  if (prefix == "CAL") return OnDateButton(row, button);
  if (prefix == "CB_") return OnCodeButton(button);
  if (prefix == "IB_") return OnTemplateButton(button);
  if (prefix == "SB_") return OnHandlingResultButton(button, al_jlxh);
  if (prefix == "TB_") return OnStaffButton(button, al_jlxh);
  if (prefix == "WB_") return OnDetailButton(button, al_jlxh);
  return 0;
}

}  // namespace kestrova

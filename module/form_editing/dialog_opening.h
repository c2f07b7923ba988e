// Opening the module's own dialogs from the form's buttons.
//
// The detail dialog w_vomrak_xxlr, the handling-result dialog w_vomrak_cljg
// and the re-evaluation editor w_hlzlpj_fp are module windows that register
// themselves with the window registry when they are part of the module.
// A button whose dialog is not registered opens nothing and shows nothing:
// the form offers the button before the dialog is there, and a click must
// not end in a run-time error.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Opens the dialog class `class_name` with the open parameter `parameter`
// (message.stringparm) and waits until it has closed. False, with nothing
// opened, when the class is not registered.
bool OpenDialog(std::string_view class_name, const std::string& parameter);

}  // namespace kestrova

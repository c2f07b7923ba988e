/*
 * Asks the window registry for the class before opening it, so the result tells the caller whether
 * a dialog ran.
 */
#include "module/form_editing/dialog_opening.h"

#include "runtime/environment.h"
#include "runtime/window.h"

namespace kestrova {

bool OpenDialog(std::string_view class_name, const std::string& parameter) {
  if (!rt::Env().registry().Has(class_name)) return false;
  rt::OpenWithParm(class_name, parameter);
  return true;
}

}  // namespace kestrova

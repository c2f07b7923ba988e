#include "module/detail_dialogs/dialog_parameter.h"

#include "module/host/n_ccu_publicfunction.h"
#include "runtime/builtins.h"

namespace kestrova {

DialogParameter ReadDialogParameter(const rt::Value& stringparm) {
  host::n_ccu_publicfunction inv_function;
  DialogParameter parameter;
  parameter.jlxh = static_cast<int32_t>(
      rt::Long(inv_function.uf_getparameter(stringparm, rt::Value(1), "^")).AsInt());
  parameter.column_name = inv_function.uf_getparameter(stringparm, rt::Value(2), "^").AsString();
  parameter.title = inv_function.uf_getparameter(stringparm, rt::Value(3), "^").AsString();
  return parameter;
}

}  // namespace kestrova

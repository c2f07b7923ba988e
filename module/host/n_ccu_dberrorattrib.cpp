/*
 * Starts the error number at 0 and both texts empty rather than null.
 */
#include "module/host/n_ccu_dberrorattrib.h"

namespace host {

n_ccu_dberrorattrib::n_ccu_dberrorattrib()
    : il_sqldbcode(rt::Value::Long(0)), is_sqlerrtext(""), is_errormsg("") {
  SetClassName("n_ccu_dberrorattrib");
}

}  // namespace host

// The locals that the stages of the main window's loader share.
#pragma once

#include <string>

#include "module/codec/nvo_vomrak.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/value.h"

namespace kestrova {

struct w_vomrak::LoadState {
  rt::Value ldt_begintime = rt::Value::Null(rt::Type::DateTime);
  rt::Value ldt_endtime = rt::Value::Null(rt::Type::DateTime);
  // The user level the load runs with; null counts as above 1.
  rt::Value ldec_yhzdj = rt::Value::Null(rt::Type::Decimal);
  std::string ls_dataobject;
  host::n_ccu_publicfunction inv_function;
  nvo_vomrak lnvo_vomrak;
};

}  // namespace kestrova

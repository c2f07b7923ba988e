/*
 * Triggers the dialog event on the grid, then splits the text left in the shared message at "^":
 * condition first, caption second.
 */
#include "module/query/filter_condition.h"

#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"

namespace kestrova {

bool AskFilterCondition(rt::DataWindowControl& grid, std::string& condition, std::string& caption) {
  host::message().stringparm = rt::Value("");
  host::gi_filter() = 1;
  grid.TriggerEvent("yrb_filterdlg");
  const rt::Value answer = host::message().stringparm;
  // A null or empty answer counts as a cancel and leaves both outputs as the caller passed them.
  if (answer.IsNull() || answer.AsString().empty()) return false;
  const host::n_ccu_publicfunction inv_function;
  condition = inv_function.uf_getparameter(answer, rt::Value(1), "^").AsString();
  caption = inv_function.uf_getparameter(answer, rt::Value(2), "^").AsString();
  return true;
}

}  // namespace kestrova

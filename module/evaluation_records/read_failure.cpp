/*
 * Hands the statement, with the code and text sqlca holds, to the front end.
 */
#include "module/evaluation_records/read_failure.h"

#include <string>

#include "module/host/application.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace kestrova::evaluation {

void ReportReadFailure(std::string_view sql) {
  // Call this before another statement runs on sqlca and replaces its error.
  host::n_cst_tr& sqlca = host::sqlca();
  rt::Env().frontend().ReportDatabaseError(rt::DatabaseErrorReport{
      static_cast<int>(sqlca.sqldbcode()), sqlca.sqlerrtext(), std::string(sql), "w_vomrak"});
}

}  // namespace kestrova::evaluation

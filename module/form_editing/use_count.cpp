/*
 * Runs one UPDATE with bound values on the second session and ends its transaction before
 * returning, by commit or by rollback.
 */
#include "module/form_editing/use_count.h"

#include "module/host/application.h"

namespace kestrova {

void RaiseUseCount(std::string_view category, const rt::Value& name) {
  if (name.IsNull() || name.AsString().empty()) return;
  host::n_cst_tr& session = host::sqlca2();
  const long sqlcode =
      session.Execute("UPDATE gydmb SET sycs = NVL(sycs, 0) + 1 WHERE dmlb = :dmlb AND dmmc = :dmmc",
                      rt::SqlInputs{rt::Value(category), name});
  // Zero and positive codes both go on to the commit.
  if (sqlcode < 0) {
    session.of_rollback();
    return;
  }
  session.of_commit();
}

}  // namespace kestrova

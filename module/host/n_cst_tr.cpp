/*
 * Turns every nonzero result of the base transaction's calls into -1.
 */
#include "module/host/n_cst_tr.h"

namespace host {

int n_cst_tr::of_commit() { return Commit() == 0 ? 0 : -1; }

int n_cst_tr::of_rollback() { return Rollback() == 0 ? 0 : -1; }

}  // namespace host

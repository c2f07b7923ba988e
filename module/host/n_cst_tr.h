// The host's transaction class n_cst_tr, of sqlca and sqlca2.
#pragma once

#include "runtime/transaction.h"

namespace host {

class n_cst_tr : public rt::Transaction {
 public:
  // Commits the session's work: 0 when committed, -1 when the commit failed
  // (sqlcode, sqldbcode and sqlerrtext then say why). Never positive.
  int of_commit();
  // Rolls the session's work back; answers 0, or -1 on failure.
  int of_rollback();
};

}  // namespace host

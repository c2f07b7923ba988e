// The process-wide state of the embedded database, kept in one place.
//
// These are test hooks: the server clock that tests set apart from the
// machine's, the injected faults and the statement log. Every Database of the
// process shares them, as every session shares one database server. Nothing
// else in the embedded database is global.
#pragma once

#include "sqldb/faults.h"
#include "sqldb/server_clock.h"
#include "sqldb/statement_log.h"

namespace sqldb {

struct TestHooks {
  ServerClock clock;
  FaultList faults;
  StatementLog log;

  // The one registry of the process.
  static TestHooks& Instance();
};

}  // namespace sqldb

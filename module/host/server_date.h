// The database server's today, as the host's windows propose it.
#pragma once

#include "runtime/value.h"

namespace host {

// The server's current date (sysdate without its time of day), read on the
// host's own session; the workstation's date when the server time cannot
// be read.
rt::Value ServerToday();

}  // namespace host

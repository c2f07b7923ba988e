// The reason a person reads under a message about a database refusal.
#pragma once

#include <string>

namespace host {

// The host's words for a database error: its own text ("ORA-01400: cannot
// insert NULL into ..."); for a resource another workstation holds
// (ORA-00054: the save waited for another workstation's write and gave up),
// first what that means and what to do, then the text.
std::string RefusalReason(long sqldbcode, const std::string& sqlerrtext);

}  // namespace host

// What a role lacks when the server refuses it a statement for want of a
// right (ORA-01031 on this backend): the GRANT that a database administrator
// runs, named in the error's text, so that a role made by hand and given
// too little says what it needs.
#pragma once

#include <string>
#include <string_view>

namespace sqldb::postgres {

// The statement that gives `role` what a workstation's role holds on the
// object that the server's message `refusal` names ("permission denied for
// table hl_hlqxsb"): the rows of a table or view, the numbers of a
// sequence, the call of a function, the connection to a database. "" when
// the message names none of these, or a schema, whose refusal does not say
// whether its use or the making of objects in it was refused.
std::string MissingGrant(std::string_view refusal, std::string_view role);

}  // namespace sqldb::postgres

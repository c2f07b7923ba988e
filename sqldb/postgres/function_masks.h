// Oracle's TO_CHAR masks written as the server's to_char masks.
//
// The server's to_char prints nearly every Oracle element alike; what
// differs is how a mask is written: Oracle's FM turns padding off (and on
// again) for the rest of the mask, where the server's FM affects the next
// element only; Oracle spells elements in any case, the server in fixed
// spellings; Oracle refuses a letter that is no element, the server prints
// it. The statement's rewrite turns a literal mask into the server's once,
// so that the server's own to_char formats every row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sqldb::postgres {

// The server's mask for an Oracle date mask; nullopt when Oracle refuses
// the mask (ORA-01821).
std::optional<std::string> ServerDateMask(std::string_view oracle_mask);

// The server's mask for an Oracle number mask (IsNumberMask): the group
// separator and decimal point as "," and ".", whatever the server's locale.
std::string ServerNumberMask(std::string_view oracle_mask);

}  // namespace sqldb::postgres

// Oracle date format masks, for TO_CHAR(date, mask) and TO_DATE(text, mask).
//
// Elements (any case): YYYY SYYYY YYY YY Y RRRR RR Q MM MON MONTH WW IW DDD
// DD D DY DAY J HH HH12 HH24 MI SS SSSSS AM PM A.M. P.M.; FM turns padding
// off and on; "quoted text" and punctuation stand for themselves, and so do
// digits. The case of MON, MONTH, DY, DAY and AM gives the case of the text.
// Reading is lenient, as without Oracle's FX modifier: blanks before a
// number are skipped and any punctuation matches any punctuation.
#pragma once

#include <string>
#include <string_view>

#include "sqldb/database.h"
#include "sqldb/julian.h"

namespace sqldb::sqlite {

// Writes a moment by the mask; an error for an element it does not know.
Error FormatDate(const CivilTime& moment, std::string_view mask, std::string* out);

// Reads a moment written by the mask. Fields the mask does not give take
// the year and month of `now` and the first day, midnight. Errors are
// Oracle's (not a valid month, day of month out of range, ...).
Error ParseDate(std::string_view text, std::string_view mask, const CivilTime& now, CivilTime* out);

}  // namespace sqldb::sqlite

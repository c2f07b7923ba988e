// Oracle number format masks, for TO_CHAR(number, mask).
//
// Elements: 9 (a digit, blank when a leading zero), 0 (a digit, zero kept),
// "," and G (group separator), "." and D (decimal point), a leading S (sign
// + or -), a trailing MI (minus after the number), a leading $ and FM
// (no padding). Without S or MI one position before the number holds the
// sign: a blank for a positive number, so TO_CHAR(6, '00') is " 06". A
// number too wide for the mask prints as "#" signs.
#pragma once

#include <string>
#include <string_view>

#include "sqldb/database.h"

namespace sqldb {

// True when the mask is made of number elements only.
bool IsNumberMask(std::string_view mask);

// Writes `value` by the mask; an error for a mask that is no number mask.
Error FormatNumber(double value, std::string_view mask, std::string* out);

}  // namespace sqldb

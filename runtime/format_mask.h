// Display masks of numbers and dates, as String(value, format) and the
// DataWindow's display formats apply them.
//
// A mask is a picture: its mask letters are replaced by parts of the value
// and every other character is copied as it stands ("yyyy年mm月dd日",
// "yyyy-01-01", "#分"). The keyword "[general]" (in any letter case) stands
// for the value's ordinary text.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace rt {

// Formats a number. Digit positions: "0" always shows a digit, "#" shows a
// digit only where it is significant (so "#" shows nothing for 0); a ","
// among the whole-number positions groups thousands; a "." separates the
// fraction, whose position count the value is rounded to (half away from
// zero). "-" leads a negative number. Examples: 1234.5 with "#,##0.00" is
// "1,234.50"; 10 with "0.0" is "10.0"; 5 with "##分" is "5分".
std::string FormatNumber(const Decimal& value, std::string_view mask);

// Formats a moment. Letters: "yyyy" and "yy" the year, "mm"/"m" the month,
// "dd"/"d" the day, "hh"/"h" the hour 00 to 23, "mm"/"m" the minute where it
// follows an hour or precedes a second, "ss"/"s" the second, "fff..." the
// fraction of the second (one to six places). Examples: "yyyy-mm-dd hh:mm",
// "mmddhhmmss", "hh:mm:ss".
std::string FormatDateTime(const DateTime& value, std::string_view mask);

// True when `mask` is the "[general]" keyword in any letter case.
bool IsGeneralMask(std::string_view mask);

}  // namespace rt

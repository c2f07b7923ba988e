// The number format a spreadsheet gives a date cell, from the display
// format a DataWindow column shows its moments with.
//
// A display format's mask letters (format_mask.h) have the same meaning in
// a spreadsheet's number format: "yyyy", "yy", "mm"/"m" (the minute after
// an hour or before a second, else the month), "dd"/"d", "hh"/"h" and
// "ss"/"s"; a fraction of the second "fff" becomes ".000"'s digits. The
// separators "-", "/", ":", "." and the blank stand as they are; every other
// character ("年", "月", "日") is quoted, as the spreadsheet reads it as a
// literal only then. A column without a format, or with "[general]", shows
// its date as "yyyy-mm-dd" and a moment as "yyyy-mm-dd hh:mm:ss".
#pragma once

#include <string>
#include <string_view>

namespace host {

// The spreadsheet's number format for a column of display format
// `display_format`; `with_time` for a date-time column.
std::string SheetDateFormat(std::string_view display_format, bool with_time);

}  // namespace host

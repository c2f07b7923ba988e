/*
 * Translates a display mask character by character: mask letters and separators pass through in
 * lower case, while other characters gather into a run that is quoted once a mask character, a
 * separator or the end closes it.
 */
#include "module/host/sheet_date_format.h"

#include <cctype>

#include "runtime/format_mask.h"

namespace host {
namespace {

bool IsMaskLetter(char c) {
  switch (c) {
    case 'y': case 'Y': case 'm': case 'M': case 'd': case 'D':
    case 'h': case 'H': case 's': case 'S': return true;
    default: return false;
  }
}

bool IsSeparator(char c) { return c == '-' || c == '/' || c == ':' || c == '.' || c == ' '; }

}  // namespace

std::string SheetDateFormat(std::string_view display_format, bool with_time) {
  if (display_format.empty() || display_format == "?" || display_format == "!" ||
      rt::IsGeneralMask(display_format)) {
    return with_time ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd";
  }
  std::string format;
  std::string literal;  // the quoted run being gathered
  auto close_literal = [&] {
    if (literal.empty()) return;
    format += "\"" + literal + "\"";
    literal.clear();
  };
  // "YYYY年m月" becomes yyyy"年"m"月". Quote marks in the mask are dropped, since close_literal adds
  // its own.
  for (char c : display_format) {
    if (IsMaskLetter(c) || IsSeparator(c) || c == 'f' || c == 'F') {
      close_literal();
      format += (c == 'f' || c == 'F') ? '0' : static_cast<char>(std::tolower(c));
    } else if (c != '"') {
      literal += c;  // the bytes of a character beyond ASCII stay together
    }
  }
  // A mask that ends in a literal has no later character to close its run.
  close_literal();
  return format;
}

}  // namespace host

// n_ccu_publicfunction: the host's utility functions (a script's local
// inv_function, made at its declaration and ended with the script).
#pragma once

#include <string_view>

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class n_ccu_publicfunction : public rt::PowerObject {
 public:
  n_ccu_publicfunction();

  // Field n (from 1) of `text` split at `separator`; "" for a field the text
  // does not have, for n below 1 and for a null text.
  rt::Value uf_getparameter(const rt::Value& text, const rt::Value& n,
                            std::string_view separator) const;
  // A period's end read from a "yyyy-mm-dd" text: mode 1 (the start) that
  // day at 00:00:00, mode 2 (the end) at 23:59:59. Null for a text that is
  // no date, a null text, or another mode.
  rt::Value uf_stringtodatetime(const rt::Value& text, int mode) const;
  // Shows the host's busy box with the text (the animation file is the
  // host's and is not read headless) until delbox. 1.
  int openbox(std::string_view file, std::string_view text);
  // Removes the busy box. 1.
  int delbox();
};

}  // namespace host

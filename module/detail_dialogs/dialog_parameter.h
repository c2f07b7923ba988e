// What the main window hands a detail dialog as it opens it: the message's
// stringparm "record number^list key^title" (for example
// "1001^HZXX^患者信息").
#pragma once

#include <cstdint>
#include <string>

#include "runtime/value.h"

namespace kestrova {

struct DialogParameter {
  // The record's number; 0 for a record not saved yet.
  int32_t jlxh = 0;
  // The list's key exactly as given ("HZXX", "KSRYDX", ...).
  std::string column_name;
  // The dialog's title.
  std::string title;
};

// Splits the open parameter at its "^" delimiters.
DialogParameter ReadDialogParameter(const rt::Value& stringparm);

}  // namespace kestrova

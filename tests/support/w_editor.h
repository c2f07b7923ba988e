// A window for tests of the edit commands: it writes down every edit
// command (yrb_cut, yrb_copy, yrb_paste, yrb_selectall) it receives, in the
// order they came.
#pragma once

#include <string>
#include <vector>

#include "module/host/w_base.h"
#include "runtime/object.h"

namespace kestrova::testing {

class w_editor : public host::w_base {
 public:
  w_editor() {
    SetClassName("w_editor");
    for (const char* event : {"yrb_cut", "yrb_copy", "yrb_paste", "yrb_selectall"}) {
      ExtendEvent(event, [this, event](rt::EventCall&) -> rt::EventResult {
        commands.push_back(event);
        return std::nullopt;
      });
    }
  }
  std::vector<std::string> commands;
};

}  // namespace kestrova::testing

// The message object of the 4GL runtime.
//
// One per Environment. Opening a window with a parameter leaves the
// parameter here before the window's scripts run; closing a response window
// with a return value leaves the value here before the opener's open call
// returns; the host's answering windows leave their answers here. An event
// whose script sets no result answers `returnvalue`.
#pragma once

#include <cstdint>

#include "runtime/ref.h"
#include "runtime/value.h"

namespace rt {

class PowerObject;

struct Message {
  // A text (null allowed); "" at start.
  Value stringparm = Value("");
  // A number (null allowed); 0 at start.
  Value doubleparm = Value(0.0);
  Ref<PowerObject> powerobjectparm;
  int32_t returnvalue = 0;
};

}  // namespace rt

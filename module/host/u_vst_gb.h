// u_vst_gb: the host's group box, drawn around a grid or a row of buttons.
#pragma once

#include "runtime/control.h"

namespace host {

class u_vst_gb : public rt::GroupBox {
 public:
  u_vst_gb();
};

}  // namespace host

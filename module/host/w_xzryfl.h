// w_xzryfl: the host's question which kind of person a staff button means.
//
// A staff button of a report form opens it as a response window with
// OpenWithParm(w_xzryfl, x + "^" + y), the button's lower left corner in the
// opener's units; the window places itself there. Its two buttons choose
// staff within the establishment (cb_bnry, answer "BNRY") or persons outside
// it (cb_bwry, answer "BWRY"); cb_cancel (Esc) chooses nothing.
//
// The answer, left in message.stringparm when the window closes however it
// closes: "BNRY", "BWRY", or "" when nothing was chosen.
#pragma once

#include <string>

#include "module/host/u_ownbtn.h"
#include "module/host/w_dialog.h"
#include "runtime/value.h"

namespace host {

class w_xzryfl : public w_dialog {
 public:
  w_xzryfl();

  rt::Ref<u_ownbtn> cb_bnry;
  rt::Ref<u_ownbtn> cb_bwry;

  // ---- A person's actions -----------------------------------------------------

  // Closes answering "BNRY".
  void ChooseInside();
  // Closes answering "BWRY".
  void ChooseOutside();
  // Closes without a choice.
  void Cancel();

 private:
  // Closes answering `answer`.
  void CloseWith(const char* answer);

  rt::Value answer_ = rt::Value("");
};

}  // namespace host

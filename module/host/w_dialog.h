// w_dialog: the host's dialog base class, a response window on w_base.
//
// Its create makes four controls, which head the control list of every
// dialog: cb_ok, cb_cancel (the window's cancel button: Esc clicks it),
// cb_help (hidden) and p_sign (a hidden picture). Their host clicked scripts
// do nothing, so the dialog stays open until its own script closes it.
// While the window opens, yrb_preopen is raised right before open (the open
// parameter is still in message.stringparm) and yrb_postopen after it.
#pragma once

#include <cstdint>
#include <string>

#include "module/host/u_ownbtn.h"
#include "module/host/w_base.h"
#include "runtime/control.h"

namespace host {

class w_dialog : public w_base {
 public:
  w_dialog();

  rt::Ref<u_ownbtn> cb_ok;
  rt::Ref<u_ownbtn> cb_cancel;
  rt::Ref<u_ownbtn> cb_help;
  rt::Ref<rt::Picture> p_sign;

 protected:
  // Raises yrb_preopen.
  void Opening() override;
  // Lays out one line of the dialog at `y`: the caption, then the field
  // beside it.
  static void LayField(rt::StaticText& caption, std::string text, rt::Control& field, int32_t y);
};

}  // namespace host

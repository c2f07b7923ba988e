// w_dberror: the host's database error window.
//
// Opened with OpenWithParm(w_dberror, n_ccu_dberrorattrib) after a failed
// save; a response window that shows the message (st_message) and the
// database's number and text (st_detail) until the person closes it with
// cb_ok or Esc. Nothing is answered.
#pragma once

#include "module/host/w_dialog.h"
#include "runtime/control.h"

namespace host {

class w_dberror : public w_dialog {
 public:
  w_dberror();

  rt::Ref<rt::StaticText> st_message;
  rt::Ref<rt::StaticText> st_detail;
};

}  // namespace host

#include "module/host/w_base.h"

namespace host {

w_base::w_base() { SetClassName("w_base"); }

void w_base::wf_setmicrohelp(const rt::Value& text) {
  microhelp_ = (text.IsNull() || text.type() != rt::Type::String) ? "" : text.AsString();
}

int w_base::wf_setcenter() {
  x = (kScreenWidth - width) / 2;
  y = (kScreenHeight - height) / 2;
  return 1;
}

int w_base::wf_checkxf(rt::DataWindowControl& event_dw, rt::DataWindowControl& window_dw, long row,
                       const rt::Value& column, const rt::Value& header, const rt::Value& value,
                       int16_t mode) {
  return 1;
}

void w_base::RaiseEditCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Copy:
      TriggerEvent("yrb_copy");
      return;
    case EditCommand::Cut:
      TriggerEvent("yrb_cut");
      return;
    case EditCommand::Paste:
      TriggerEvent("yrb_paste");
      return;
    case EditCommand::SelectAll:
      TriggerEvent("yrb_selectall");
      return;
  }
}

void w_base::Opened() { TriggerEvent("yrb_postopen"); }

}  // namespace host

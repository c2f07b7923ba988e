/*
 * Shows a database error taken from the message object that opened the window. The controls are
 * made in the create event and filled in the open event. Both buttons share one handler, which
 * just closes the window.
 */
#include "module/host/w_dberror.h"

#include <string>

#include "module/host/application.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/host/refusal_reason.h"
#include "module/host/shown_text.h"
#include "runtime/builtins.h"

namespace host {

w_dberror::w_dberror() {
  SetClassName("w_dberror");
  title = "数据库错误";
  width = 2000;
  height = 900;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_message = CreateControl<rt::StaticText>("st_message");
    st_detail = CreateControl<rt::StaticText>("st_detail");
    auto close = [this](rt::EventCall&) -> rt::EventResult {
      rt::Close(*this);
      return std::nullopt;
    };
    cb_ok->ExtendEvent("clicked", close);
    cb_cancel->ExtendEvent("clicked", close);
    return std::nullopt;
  });
  ExtendEvent("open", [this](rt::EventCall&) -> rt::EventResult {
    auto error = message().powerobjectparm.As<n_ccu_dberrorattrib>();
    // Opened without an error object, the window still appears, with both texts unfilled.
    if (!error.IsValid()) return std::nullopt;
    st_message->text = ShownText(error->is_errormsg);
    const rt::Value code = error->il_sqldbcode;
    // RefusalReason takes a plain number, so a null code is passed as 0, while the shown code is
    // formatted from the value itself.
    const long number = code.IsNull() ? 0 : static_cast<long>(rt::Long(code).AsInt());
    st_detail->text =
        "错误代码：" + ShownText(code) + "\r\n" + RefusalReason(number, ShownText(error->is_sqlerrtext));
    return std::nullopt;
  });
}

}  // namespace host

#include "module/host/w_dberror.h"

#include <string>

#include "module/host/application.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "runtime/builtins.h"

namespace host {

namespace {

std::string Text(const rt::Value& value) {
  rt::Value text = rt::String(value);
  return text.IsNull() ? "" : text.AsString();
}

}  // namespace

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
    if (!error.IsValid()) return std::nullopt;
    st_message->text = Text(error->is_errormsg);
    st_detail->text = "错误代码：" + Text(error->il_sqldbcode) + "\r\n" + Text(error->is_sqlerrtext);
    return std::nullopt;
  });
}

}  // namespace host

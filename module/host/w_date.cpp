/*
 * Lets a person type or pick a day and hands it back as text through the message object. The open
 * event needs a str_calendar as its parameter; it places the window and proposes the server's day.
 * Confirm and Cancel both settle answer_ first and then close, and the close event copies answer_
 * into the message.
 */
#include "module/host/w_date.h"

#include <string>

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/server_date.h"
#include "module/host/str_calendar.h"
#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace host {

namespace {

constexpr char kMask[] = "yyyy-mm-dd";

// A position of the request in whole units; a null position (a null term
// in the caller's sum) places the window at 0.
int32_t Position(const rt::Value& value) {
  const rt::Value whole = rt::Long(value);
  return whole.IsNull() ? 0 : static_cast<int32_t>(whole.AsInt());
}

}  // namespace

w_date::w_date() {
  SetClassName("w_date");
  title = "请选择日期";
  width = 800;
  height = 400;
  // The base constructor has registered its create script earlier, so cb_ok and cb_cancel exist by
  // the time this one positions them.
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    em_date = CreateControl<rt::EditMask>("em_date");
    em_date->mask = kMask;
    em_date->x = 40;
    em_date->y = 40;
    em_date->width = 400;
    em_date->height = 72;
    cb_ok->x = 40;
    cb_cancel->x = 400;
    cb_ok->y = cb_cancel->y = 200;
    cb_ok->ExtendEvent("clicked", [this] { Confirm(); });
    cb_cancel->ExtendEvent("clicked", [this] { Cancel(); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    auto request = message().powerobjectparm.As<str_calendar>();
    if (!request.IsValid()) {
      throw rt::RuntimeError(rt::ErrorKind::InvalidArgument, "w_date opens with a str_calendar");
    }
    x = Position(request->x);
    y = Position(request->y);
    today_ = ServerToday();
    em_date->text = rt::String(today_, rt::Value(kMask)).AsString();
    // The person starts on the date, not on a button.
    em_date->SetFocus();
  });
  // Copying the answer here covers each way of closing; without a confirmed date answer_ is still
  // "".
  ExtendEvent("close", [this] { message().stringparm = answer_; });
}

void w_date::TypeDate(std::string_view text) { em_date->text = std::string(text); }

void w_date::PickDate(const rt::Date& day) { TypeDate(rt::String(rt::Value(day), rt::Value(kMask)).AsString()); }

rt::Value w_date::TypedDate() const { return rt::ToDate(rt::Value(em_date->text)); }

int w_date::Confirm() {
  const rt::Value date = TypedDate();
  if (date.IsNull()) {
    msg("提示", "请输入正确的日期！", 2, 1, 1);
    return -1;
  }
  // The answer must be set before Close, because the close event reads it while the window closes.
  // If the close does not succeed, it is put back to "" so that a later cancel does not return
  // this date.
  answer_ = rt::String(date, rt::Value(kMask));
  if (rt::Close(*this) == 1) return 1;
  answer_ = rt::Value("");
  return -1;
}

void w_date::Cancel() {
  answer_ = rt::Value("");
  rt::Close(*this);
}

}  // namespace host

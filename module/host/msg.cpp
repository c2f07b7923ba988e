/*
 * Turns the three integers into a message box request and shows it through the front end.
 * MsgRequest does the mapping without showing anything, so the request can be examined by itself.
 */
#include "module/host/msg.h"

#include <string>

#include "runtime/environment.h"

namespace host {

namespace {

rt::Icon IconOf(int a) {
  switch (a) {
    case 1:
      return rt::Icon::StopSign;
    case 3:
      return rt::Icon::Question;
    case 4:
      return rt::Icon::Exclamation;
    default:
      return rt::Icon::Information;
  }
}

rt::Buttons ButtonsOf(int b) {
  switch (b) {
    case 2:
      return rt::Buttons::YesNo;
    case 3:
      return rt::Buttons::OkCancel;
    case 4:
      return rt::Buttons::YesNoCancel;
    default:
      return rt::Buttons::Ok;
  }
}

}  // namespace

rt::MessageBoxRequest MsgRequest(std::string_view title, std::string_view text, int a, int b,
                                 int c) {
  rt::MessageBoxRequest request;
  request.title = std::string(title);
  request.text = std::string(text);
  request.icon = IconOf(a);
  request.buttons = ButtonsOf(b);
  // The default must be a button the box has: b = 2 gives two buttons, so c = 2 is kept while c =
  // 3 or 0 becomes 1.
  request.default_button = (c >= 1 && c <= rt::ButtonCount(request.buttons)) ? c : 1;
  return request;
}

int msg(std::string_view title, const rt::Value& text, int a, int b, int c) {
  std::string_view shown;
  // A value that is not a string also shows as empty text, like a null.
  if (!text.IsNull() && text.type() == rt::Type::String) shown = text.AsString();
  return rt::Env().frontend().MessageBox(MsgRequest(title, shown, a, b, c));
}

}  // namespace host

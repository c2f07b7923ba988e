// The host's message box msg(title, text, a, b, c).
//
// The three integers choose the box: `a` its picture (1 stop sign, 2
// information, 3 question, 4 exclamation), `b` its buttons (1 OK, 2 Yes and
// No, 3 OK and Cancel, 4 Yes, No and Cancel) and `c` the default button. The
// answer is the number of the button chosen, 1 for the first; a box left
// with Esc or the close box answers its last button (2 for Yes and No, the
// "no"). Values out of range give the information picture, one OK button
// and the first button as default.
#pragma once

#include <string_view>

#include "runtime/frontend.h"
#include "runtime/value.h"

namespace host {

// The text is a script value (a literal, a joined text); a null text shows
// as "".
int msg(std::string_view title, const rt::Value& text, int a, int b, int c);

// The request msg makes of the front end for the three integers.
rt::MessageBoxRequest MsgRequest(std::string_view title, std::string_view text, int a, int b, int c);

}  // namespace host

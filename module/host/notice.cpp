/*
 * Copies the text into a string of its own and forwards it to the front end.
 */
#include "module/host/notice.h"

#include <string>

#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {

void Notice(std::string_view text) { rt::Env().frontend().Notice(std::string(text)); }

}  // namespace host

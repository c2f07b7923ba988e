// The log-on record `login` (structure str_login).
//
// Filled by the host's log-on and read by the module: the user's staff
// number, name, level and department, and the log-on moment. It is an object
// so that it can travel as a window's object parameter (OpenWithParm(w_login,
// login)).
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class str_login : public rt::PowerObject {
 public:
  str_login();

  rt::Value userid;    // string: the staff number
  rt::Value username;  // string: the signer's name
  rt::Value yhzdj;     // decimal: the user level, 1 sees every department
  rt::Value ksdm;      // string: the user's department code
  rt::Value today;     // datetime: the log-on moment
};

}  // namespace host

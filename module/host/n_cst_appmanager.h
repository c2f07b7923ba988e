// The application manager `gnv_app`: texts of the host application.
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class n_cst_appmanager : public rt::PowerObject {
 public:
  n_cst_appmanager();

  rt::Value is_user;       // string: the user text written into lists' st_user
  rt::Value is_copyright;  // string: the standard status-line text
  rt::Value is_apppath;    // string: the application's folder (may be null)
};

}  // namespace host

// n_ccu_dberrorattrib: what the host's database error window shows.
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace host {

class n_ccu_dberrorattrib : public rt::PowerObject {
 public:
  n_ccu_dberrorattrib();

  rt::Value il_sqldbcode;   // long: the database's error number
  rt::Value is_sqlerrtext;  // string: the database's error text
  rt::Value is_errormsg;    // string: the message for the user
  rt::Ref<rt::PowerObject> ipo_inerror;  // the DataWindow or datastore that failed
};

}  // namespace host

/*
 * Starts its three texts as empty strings, not nulls.
 */
#include "module/host/n_cst_appmanager.h"

namespace host {

n_cst_appmanager::n_cst_appmanager() : is_user(""), is_copyright(""), is_apppath("") {
  SetClassName("n_cst_appmanager");
}

}  // namespace host

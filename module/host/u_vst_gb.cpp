/*
 * Sets only the class name; the rest comes from the group box.
 */
#include "module/host/u_vst_gb.h"

namespace host {

u_vst_gb::u_vst_gb() { SetClassName("u_vst_gb"); }

}  // namespace host

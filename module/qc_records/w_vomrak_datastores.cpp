// The end of the sub-record datastores' life: after a load and after a
// successful save none of the saved lists or summary views may outlive the
// operation, so that the next save rewrites exactly the lists a dialog or
// the re-evaluation editor has produced since.
#include "module/main_window/w_vomrak.h"

namespace kestrova {

void w_vomrak::wf_resetupdate_datastore() {
  rt::Owner<rt::DataStore>* const saved_lists[] = {
      &ids_hz,   &ids_fsz,  &ids_fsz_bwry, &ids_fxz,    &ids_fxz_bwry, &ids_tsz,
      &ids_yyfx, &ids_zgcs, &ids_dgxx,     &ids_hzpg,   &ids_pjz,      &ids_zbhs,
      &ids_pjz_fp, &ids_zbhs_fp, &ids_ycpg, &ids_kfly};
  for (rt::Owner<rt::DataStore>* list : saved_lists) {
    if (list->IsValid()) (*list)->ResetUpdate();
  }
}

void w_vomrak::wf_destroy_datastore() {
  rt::Owner<rt::DataStore>* const lists_and_views[] = {
      &ids_hz,     &ids_fsz,     &ids_fsz_bwry, &ids_fxz,    &ids_fxz_bwry, &ids_tsz,   &ids_yyfx,
      &ids_zgcs,   &ids_dgxx,    &ids_hzpg,     &ids_pjz,    &ids_zbhs,     &ids_pjz_fp, &ids_zbhs_fp,
      &ids_ksrydx, &ids_clrydx,  &ids_ycpg,     &ids_clycpg, &ids_kfly};
  for (rt::Owner<rt::DataStore>* list : lists_and_views) {
    if (list->IsValid()) list->Destroy();
  }
}

}  // namespace kestrova

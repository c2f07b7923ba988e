// The detail dialog's lists: which main-window datastore each key's grid
// is loaded from and stored back into.
#include <array>
#include <string_view>

#include "module/detail_dialogs/list_store.h"
#include "module/detail_dialogs/w_vomrak_xxlr.h"
#include "module/main_window/w_vomrak.h"

namespace kestrova {

namespace {

struct DetailList {
  std::string_view data_object;  // compared exactly with dw_1's DataWindow object
  rt::Owner<rt::DataStore> w_vomrak::*datastore;
};

constexpr std::array<DetailList, 10> kDetailLists = {{
    {"D_VOMRAK_HZXX", &w_vomrak::ids_hz},
    {"D_VOMRAK_FSZ_BWRY", &w_vomrak::ids_fsz_bwry},
    {"D_VOMRAK_FXZ_BWRY", &w_vomrak::ids_fxz_bwry},
    {"D_VOMRAK_TSZ", &w_vomrak::ids_tsz},
    {"D_VOMRAK_YYFX", &w_vomrak::ids_yyfx},
    {"D_VOMRAK_ZGCS", &w_vomrak::ids_zgcs},
    {"D_VOMRAK_DGXX", &w_vomrak::ids_dgxx},
    {"D_VOMRAK_HZPG", &w_vomrak::ids_hzpg},
    {"D_VOMRAK_KFLY", &w_vomrak::ids_kfly},
    {"D_VOMRAK_YCPG", &w_vomrak::ids_ycpg},
}};

// The list of a DataWindow object, or nullptr when it is none of the ten.
const DetailList* FindList(std::string_view data_object) {
  for (const DetailList& list : kDetailLists) {
    if (list.data_object == data_object) return &list;
  }
  return nullptr;
}

}  // namespace

void w_vomrak_xxlr::wf_sjcl() {
  if (const DetailList* list = FindList(dw_1->DataObject())) {
    rt::Owner<rt::DataStore>& datastore = (*w_vomrak_window()).*(list->datastore);
    if (datastore.IsValid()) {
      if (datastore->RowCount() > 0) dw_1->SetObjectData(datastore->GetObjectData());
    } else if (dw_1->Retrieve(rt::Value(il_jlxh)) < 0) {
      ib_retrievefailed = true;
    }
  }
  dw_1->ScrollToRow(dw_1->RowCount());
}

bool w_vomrak_xxlr::wf_xmcl() {
  const DetailList* list = FindList(dw_1->DataObject());
  if (list == nullptr) return true;
  if (ib_retrievefailed) {
    RefuseUnreadList();
    return false;
  }
  wf_updatedatawindow((*w_vomrak_window()).*(list->datastore));
  return true;
}

void w_vomrak_xxlr::wf_updatedatawindow(rt::Owner<rt::DataStore>& ads_datastore) {
  ReplaceWithGridRows(ads_datastore, dw_1->DataObject(), *dw_1);
}

}  // namespace kestrova

/*
 * Replaces a main-window list datastore with the rows of a dialog's grid, and holds the refusal
 * message that `w_vomrak_xxlr::wf_xmcl` shows instead when the list's retrieve failed.
 */
#include "module/detail_dialogs/list_store.h"

#include "module/host/application.h"
#include "module/host/msg.h"

namespace kestrova {

void ReplaceWithGridRows(rt::Owner<rt::DataStore>& target, std::string_view data_object,
                         const rt::DataWindowBase& grid) {
  rt::DataStore& datastore = target.Create();
  datastore.SetDataObject(data_object);
  datastore.SetTransObject(host::sqlca());
  if (grid.RowCount() > 0) datastore.SetObjectData(grid.GetObjectData());
}

void RefuseUnreadList() {
  host::msg("错误", rt::Value("\r\n列表数据未能读出，本次录入不能保存！请取消后重新打开。"), 1, 1, 1);
}

}  // namespace kestrova

// The handling-result dialog's window: its controls, opening and the
// loading of its list.
#include "module/detail_dialogs/w_vomrak_cljg.h"

#include <string>
#include <utility>

#include "module/detail_dialogs/dialog_parameter.h"
#include "module/host/application.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The top of the window's row of buttons.
constexpr int32_t kButtonRowTop = 16;

// The main window's datastore a key's rows come from, or nullptr for a key
// that is none of the three.
rt::Owner<rt::DataStore>* SourceOf(const std::string& key) {
  if (key == "KSRYDX" || key == "CLRYDX") return &w_vomrak_window()->ids_fsz;
  if (key == "CLYCPG") return &w_vomrak_window()->ids_ycpg;
  return nullptr;
}

// Names each person of the grid whose staff number has no row in the staff
// table by that number, as the determination views do: the persons list
// keeps such a person without a name, and the name is required. A name the
// grid refused would stay empty, and the save's required-value check would
// then say so.
void NameOutsidePersons(rt::DataWindowBase& grid) {
  for (long row = 1; row <= grid.RowCount(); ++row) {
    if (grid.GetItemString(row, "xm").IsNull()) grid.SetItem(row, "xm", grid.GetItemString(row, "id"));
  }
}

}  // namespace

w_vomrak_cljg::w_vomrak_cljg() {
  SetClassName("w_vomrak_cljg");
  windowtype = rt::WindowType::Response;
  width = 2939;
  height = 1460;
  controlmenu = false;
  maxbox = false;
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("open", [this] { OnOpen(); });
}

void w_vomrak_cljg::CreateControls() {
  cb_export1 = CreateControl<host::u_ownbtn>("cb_export1");
  cb_export1->Lay("导出", "", 1006, kButtonRowTop, 30);
  cb_export1->ExtendEvent("clicked", [this] { OnExportClicked(); });
  cb_save = CreateControl<host::u_ownbtn>("cb_save");
  cb_save->Lay("保存(&S)", "pic\\ico\\save.ico&", 18, kButtonRowTop, 10);
  cb_save->enabled = false;
  // The dialog's default button: Enter in the grid, where it opens no pick
  // list, saves the rows.
  cb_save->default_ = true;
  cb_save->ExtendEvent("clicked", [this] { OnSaveClicked(); });
  cb_print = CreateControl<host::u_ownbtn>("cb_print");
  cb_print->Lay("打印(&P)", "pic\\ico\\print.ico&", 512, kButtonRowTop, 20);
  cb_print->ExtendEvent("clicked", [this] { OnPrintClicked(); });
  cb_cancel = CreateControl<host::u_ownbtn>("cb_cancel");
  cb_cancel->Lay("取消(ESC)", "pic\\ico\\exit.ico&", 1500, kButtonRowTop, 40);
  cb_cancel->cancel = true;
  cb_cancel->ExtendEvent("clicked", [this](rt::EventCall&) { return OnCancelClicked(); });

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->x = 5;
  dw_1->y = 128;
  dw_1->width = 2926;
  dw_1->height = 1248;
  dw_1->taborder = 60;
  dw_1->OverrideEvent("ue_getgydm", [this](rt::EventCall& call) -> rt::EventResult {
    OnGetGydm(call.args());
    return std::nullopt;
  });
  dw_1->ExtendEvent("ue_keydown", [this](rt::EventCall& call) { return OnKeyDown(call.args()); });
  dw_1->ExtendEvent("editchanged", [this] { cb_save->enabled = true; });
}

void w_vomrak_cljg::DestroyControls() {
  const rt::Ref<rt::Control> controls[] = {cb_export1, cb_save, cb_print, cb_cancel, dw_1};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

void w_vomrak_cljg::OnOpen() {
  wf_setcenter();
  dw_1->SetRedraw(false);
  DialogParameter parameter = ReadDialogParameter(host::message().stringparm);
  il_jlxh = parameter.jlxh;
  is_columnname = std::move(parameter.column_name);
  title = std::move(parameter.title);

  dw_1->SetDataObject("D_VOMRAK_" + is_columnname);
  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->of_settransobject(host::sqlca());
  wf_sjcl();
  ColourRows();
  dw_1->ScrollToRow(0);
  dw_1->SetFocus();
  dw_1->SetRedraw(true);
}

void w_vomrak_cljg::ColourRows() {
  const int count = static_cast<int>(
      rt::Integer(rt::Value(dw_1->Describe("DataWindow.Column.Count"))).AsInt());
  for (int i = 1; i <= count; ++i) {
    const std::string column = "#" + std::to_string(i);
    dw_1->Modify(column + ".background.mode='0'");
    dw_1->Modify(column + ".background.color = '0\tIf( getrow()=currentRow()," +
                 std::to_string(host::gl_editcolor2()) + "," + std::to_string(host::gl_editcolor1()) +
                 ")'");
  }
}

void w_vomrak_cljg::wf_sjcl() {
  if (rt::Owner<rt::DataStore>* source = SourceOf(is_columnname)) {
    if (source->IsValid()) {
      if ((*source)->RowCount() > 0) dw_1->SetObjectData((*source)->GetObjectData());
      if (source == &w_vomrak_window()->ids_fsz) NameOutsidePersons(*dw_1);  // the persons
    } else {
      dw_1->SetDataObject(dw_1->DataObject() + "_ALL");
      dw_1->TriggerEvent("CONSTRUCTOR");
      dw_1->of_settransobject(host::sqlca());
      if (dw_1->Retrieve(rt::Value(il_jlxh)) < 0) ib_retrievefailed = true;
    }
  }
  dw_1->ScrollToRow(dw_1->RowCount());
}

}  // namespace kestrova

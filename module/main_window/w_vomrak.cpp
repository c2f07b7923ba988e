/*
 * Assembles the main window and routes its events to the member functions that do the work. The
 * constructor sets only the window's own properties and registers handlers; the controls come into
 * being when the create event runs CreateControls, and go when destroy runs DestroyControls. The
 * open handler already uses the grid, the bar and the period control, so create has to run before
 * it. The stored queries live in an array of the window, reached by record type.
 */
#include "module/main_window/w_vomrak.h"

#include <algorithm>
#include <utility>
#include <string_view>

#include "runtime/environment.h"
#include "runtime/runtime_error.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// A picture button of the window as its class sets it; y, height and the
// properties left out are the host button's.
struct ButtonLayout {
  // An empty text leaves the button's caption as it was; cb_print and cb_delete use this.
  std::string_view text;
  // In the calls below, an optional icon path, an ampersand and a description; the ampersand stays
  // even without an icon.
  std::string_view tag;
  int32_t x;
  int32_t width;  // 0: the host button's width
  int32_t taborder;
  bool bringtotop;
  bool enabled;
};

void Lay(host::u_ownbtn& button, const ButtonLayout& layout) {
  if (!layout.text.empty()) button.text = std::string(layout.text);
  button.tag = std::string(layout.tag);
  button.x = layout.x;
  if (layout.width != 0) button.width = layout.width;
  button.taborder = layout.taborder;
  button.bringtotop = layout.bringtotop;
  button.enabled = layout.enabled;
}

}  // namespace

// The control members are still unset when this returns, so code here must not touch them
// directly. The handlers reach them through this, at the time an event fires.
w_vomrak::w_vomrak() {
  SetClassName("w_vomrak");
  x = 5;
  y = 248;
  width = 3680;
  height = 1940;
  title = "vomrak";
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("open", [this] { OnOpen(); });
  ExtendEvent("yrb_postopen", [this] { dw_bar->of_paint(); });
  // OnCloseQuery answers 1 when saving fails or the user declines to leave; that value has to be
  // passed on for the close to be stopped.
  ExtendEvent("closequery", [this](rt::EventCall&) -> rt::EventResult { return OnCloseQuery(); });
  ExtendEvent("yrb_getstaff", [this](rt::EventCall& call) { return OnGetStaff(call.args()); });
  ExtendEvent("yrb_setstaff", [this](rt::EventCall& call) { return OnSetStaff(call.args()); });
  ExtendEditCommands([this](host::EditCommand command) { OnEditCommand(command); });
}

// Creation follows the declaration order in the class, while the tab order is set separately
// through taborder. Positions are fixed numbers that depend on each other: uo_1 starts at x 370,
// the width of dw_bar, and ends at y 112 + 100 = 212, where dw_1 begins; dw_1 ends at 212 + 1644 =
// 1856, the height of dw_bar. Moving one control means checking its neighbours.
void w_vomrak::CreateControls() {
  cb_find = CreateControl<host::u_ownbtn>("cb_find");
  Lay(*cb_find, {"查找", "&查找定位记录", 1335, 219, 150, true, true});
  cb_export = CreateControl<host::u_ownbtn>("cb_export");
  Lay(*cb_export, {"导出", "&导出vomrak", 2592, 0, 70, false, true});
  cb_new = CreateControl<host::u_ownbtn>("cb_new");
  Lay(*cb_new, {"新建(&A)", "pic\\ico\\new.ico&新建vomrak（快捷键：ALT+A）", 1559, 0, 20, false, true});

  // Nothing here hides this grid; OnOpen sets visible to false.
  dw_zdy = CreateControl<host::u_vst_dw>("dw_zdy");
  dw_zdy->x = 366;
  dw_zdy->y = 928;
  dw_zdy->width = 585;
  dw_zdy->height = 96;
  dw_zdy->taborder = 130;
  dw_zdy->bringtotop = true;
  dw_zdy->titlebar = true;
  dw_zdy->title = "自定义数据窗口（隐藏）";

  cb_filter = CreateControl<host::u_ownbtn>("cb_filter");
  Lay(*cb_filter, {"过滤", "&过滤vomrak", 1111, 219, 50, true, true});
  cb_zdyjs = CreateControl<host::u_ownbtn>("cb_zdyjs");
  Lay(*cb_zdyjs, {"自定义(&F)", "pic\\ico\\find.ico&自定义检索vomrak（快捷键：ALT+F）", 741, 0, 40, false, true});

  dw_bar = CreateControl<host::uo_outlookbar>("dw_bar");
  dw_bar->tag = "NOZOOM";
  dw_bar->width = 370;
  dw_bar->height = 1856;
  dw_bar->taborder = 10;
  dw_bar->bringtotop = true;
  // Besides real clicks, OnOpen triggers this event itself for item 10 when the user holds that
  // type's permission. OnItemClicked returns nothing, so the handler answers nullopt, the default
  // result.
  dw_bar->ExtendEvent("ue_itemclicked", [this](rt::EventCall& call) -> rt::EventResult {
    OnItemClicked(call.args());
    return std::nullopt;
  });

  cb_print = CreateControl<host::u_ownbtn>("cb_print");
  Lay(*cb_print, {"", "pic\\ico\\print.ico&打印vomrak", 2446, 142, 90, false, true});
  cb_exit = CreateControl<host::u_ownbtn>("cb_exit");
  Lay(*cb_exit, {"退出(&E)", "pic\\ico\\exit.ico&退出vomrak", 2962, 329, 100, false, true});
  cb_save = CreateControl<host::u_ownbtn>("cb_save");
  // Starts disabled because nothing has been edited yet; OnCloseQuery reads this state to choose
  // between the save question and the plain exit question.
  Lay(*cb_save, {"保存(&S)", "pic\\ico\\save.ico&保存vomrak（快捷键：ALT+S）", 1929, 0, 60, false, false});
  cb_delete = CreateControl<host::u_ownbtn>("cb_delete");
  Lay(*cb_delete, {"", "pic\\ico\\recycle.ico&删除vomrak记录", 2299, 142, 80, false, false});

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->tag = "NOZOOM";
  dw_1->x = 366;
  dw_1->y = 212;
  dw_1->width = 3291;
  dw_1->height = 1644;
  dw_1->taborder = 110;
  dw_1->hscrollbar = true;
  // Registered as an override, unlike the grid's other handlers, which extend their events.
  dw_1->OverrideEvent("ue_getgydm", [this](rt::EventCall& call) { return OnGridGetGydm(call.args()); });
  dw_1->ExtendEvent("ue_keydown", [this](rt::EventCall& call) { return OnGridKeyDown(call.args()); });
  dw_1->ExtendEvent("clicked", [this](rt::EventCall& call) { return OnGridClicked(call.args()); });
  dw_1->ExtendEvent("doubleclicked", [this](rt::EventCall& call) { return OnGridDoubleClicked(call.args()); });
  dw_1->ExtendEvent("editchanged", [this](rt::EventCall& call) { return OnGridEditChanged(call.args()); });
  dw_1->ExtendEvent("itemchanged", [this](rt::EventCall& call) { return OnGridItemChanged(call.args()); });
  dw_1->ExtendEvent("retrieveend", [this](rt::EventCall&) { return OnGridRetrieveEnd(); });
  dw_1->ExtendEvent("rbuttondown", [this](rt::EventCall& call) { return OnGridRButtonDown(call.args()); });
  dw_1->ExtendEvent("buttonclicked", [this](rt::EventCall& call) { return OnGridButtonClicked(call.args()); });

  uo_1 = CreateControl<host::uo_calendar>("uo_1");
  uo_1->x = 370;
  uo_1->y = 112;
  uo_1->width = 1637;
  uo_1->height = 100;
  uo_1->taborder = 140;
  uo_1->border = false;

  cb_js = CreateControl<host::u_ownbtn>("cb_js");
  Lay(*cb_js, {"检索(&R)", "pic\\ico\\find.ico&检索vomrak查询（快捷键：ALT+R）", 370, 0, 30, false, true});

  // The clicked handlers are attached after the last button, cb_js, has been created, since each
  // line dereferences its control.
  cb_new->ExtendEvent("clicked", [this](rt::EventCall&) { return OnNewClicked(); });
  // The result matters beyond the click: OnCloseQuery triggers this event and keeps the window
  // open when it gets a negative value, so a failed save must answer below 0.
  cb_save->ExtendEvent("clicked", [this](rt::EventCall&) { return OnSaveClicked(); });
  cb_delete->ExtendEvent("clicked", [this](rt::EventCall&) { return OnDeleteClicked(); });
  cb_print->ExtendEvent("clicked", [this](rt::EventCall&) { return OnPrintClicked(); });
  cb_find->ExtendEvent("clicked", [this](rt::EventCall&) { return OnFindClicked(); });
  cb_export->ExtendEvent("clicked", [this](rt::EventCall&) { return OnExportClicked(); });
  cb_exit->ExtendEvent("clicked", [this](rt::EventCall&) { return OnExitClicked(); });
  cb_filter->ExtendEvent("clicked", [this](rt::EventCall&) { return OnFilterClicked(); });
  cb_zdyjs->ExtendEvent("clicked", [this](rt::EventCall&) { return OnCustomRetrievalClicked(); });
  cb_js->ExtendEvent("clicked", [this](rt::EventCall&) { return OnRetrieveClicked(); });
}

// The list is written out by hand, so a control added to CreateControls must be added here as
// well.
void w_vomrak::DestroyControls() {
  const rt::Ref<rt::Control> controls[] = {cb_find,   cb_export, cb_new,  dw_zdy,   cb_filter,
                                           cb_zdyjs,  dw_bar,    cb_print, cb_exit, cb_save,
                                           cb_delete, dw_1,      uo_1,    cb_js};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

// Finds the type's position in kQueryRecordTypes and uses it as the index into stored_queries_, so
// both arrays share one order: 501 is the eighth code and gets element 7. The reference points
// into the window itself; changes through it are kept, and it must not outlive the window.
StoredQuery& w_vomrak::wf_stored_query(int type) {
  auto found = std::find(kQueryRecordTypes.begin(), kQueryRecordTypes.end(), type);
  // Without this test an unknown code such as 50 would index element 13, one past the end.
  if (found == kQueryRecordTypes.end()) {
    throw rt::RuntimeError(rt::ErrorKind::InvalidArgument,
                           "no stored query for record type " + std::to_string(type));
  }
  return stored_queries_[found - kQueryRecordTypes.begin()];
}

// The name given here is the one the constructor sets with SetClassName; rename both together.
// Callers need to test the result before using it, as the window may be closed.
rt::Ref<w_vomrak> w_vomrak_window() { return rt::OpenWindowOf<w_vomrak>("w_vomrak"); }

}  // namespace kestrova

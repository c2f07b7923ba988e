// The inspection query's window: its controls, its opening and the row
// selection of its list.
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"

#include "module/host/application.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The top of the window's row of buttons.
constexpr int32_t kButtonRowTop = 40;

}  // namespace

w_hlzlpj_hlzljccx::w_hlzlpj_hlzljccx() {
  SetClassName("w_hlzlpj_hlzljccx");
  title = "护理人员名单";
  width = 3680;
  height = 1940;
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("open", [this] { OnOpen(); });
}

void w_hlzlpj_hlzljccx::CreateControls() {
  dw_zdy = CreateControl<host::u_vst_dw>("dw_zdy");
  dw_zdy->x = 1097;
  dw_zdy->y = 992;
  dw_zdy->taborder = 20;
  dw_zdy->visible = false;

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->SetDataObject("d_hlzlpj_hlzljccx");
  dw_1->tag = "NOZOOM";
  dw_1->y = 168;
  dw_1->width = 3662;
  dw_1->height = 1672;
  dw_1->hscrollbar = true;
  dw_1->ExtendEvent("clicked", [this](rt::EventCall& call) { return OnListClicked(call.args()); });

  cb_js = CreateControl<host::u_ownbtn>("cb_js");
  cb_js->Lay("检索(&R)", "pic\\ico\\find.ico&检索护理人员技术档案查询（快捷键：ALT+R）", 1691,
             kButtonRowTop, 40);
  cb_js->ExtendEvent("clicked", [this] { wf_jsxx(); });
  cb_export = CreateControl<host::u_ownbtn>("cb_export");
  cb_export->Lay("导出", "&导出护理人员技术档案", 2802, kButtonRowTop, 20);
  cb_export->ExtendEvent("clicked", [this] { OnExportClicked(); });
  cb_print = CreateControl<host::u_ownbtn>("cb_print");
  cb_print->Lay("打印", "pic\\ico\\print.ico&打印护理人员技术档案", 2432, kButtonRowTop, 0);
  cb_print->ExtendEvent("clicked", [this] { OnPrintClicked(); });
  cb_exit = CreateControl<host::u_ownbtn>("cb_exit");
  cb_exit->Lay("退出(&E)", "pic\\ico\\exit.ico&退出护理人员技术档案", 3173, kButtonRowTop, 0);
  cb_exit->ExtendEvent("clicked", [this] { OnExitClicked(); });
  cb_zdyjs = CreateControl<host::u_ownbtn>("cb_zdyjs");
  cb_zdyjs->Lay("自定义(&F)", "pic\\ico\\find.ico&自定义检索护理人员技术档案（快捷键：ALT+F）", 2062,
                kButtonRowTop, 20);
  cb_zdyjs->ExtendEvent("clicked", [this](rt::EventCall&) { return OnCustomClicked(); });

  uo_1 = CreateControl<host::uo_calendar>("uo_1");
  uo_1->x = 18;
  uo_1->y = 44;
  uo_1->width = 1646;
  uo_1->height = 100;
  uo_1->taborder = 40;

  gb_1 = CreateControl<rt::GroupBox>("gb_1");
  gb_1->width = 3662;
  gb_1->height = 164;
  gb_1->taborder = 10;
}

void w_hlzlpj_hlzljccx::DestroyControls() {
  const rt::Ref<rt::Control> controls[] = {dw_zdy,  dw_1,     cb_js, cb_export, cb_print,
                                           cb_exit, cb_zdyjs, uo_1,  gb_1};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

void w_hlzlpj_hlzljccx::OnOpen() {
  // The period is the database server's today, not the workstation's.
  rt::Value ldt_sysdate = rt::Value::Null(rt::Type::DateTime);
  host::sqlca().SelectInto("SELECT sysdate FROM dual", {}, {ldt_sysdate});
  // A server out of reach is told; the period proposed is then the
  // workstation's today, so that the next retrieval has a valid one.
  if (host::sqlca().ConnectionLost() && host::TellIfConnectionLost(host::kActionNotDone)) {
    ldt_sysdate = rt::Today();
  }
  uo_1->em_1->text = qc::TextOf(rt::String(ldt_sysdate, rt::Value("yyyy-mm-dd")));
  uo_1->em_2->text = qc::TextOf(rt::String(ldt_sysdate, rt::Value("yyyy-mm-dd")));
  uo_1->visible = true;
  is_oldselect = dw_1->Describe("DataWindow.Table.Select");
}

// clicked(xpos, ypos, row, dwo): the clicked row becomes current and the one
// selected row, or is deselected when it was. 1 on every road, so that the
// focus stays where it is.
rt::EventResult w_hlzlpj_hlzljccx::OnListClicked(const rt::EventArgs& args) {
  const long row = static_cast<long>(args.Long(2));
  if (args.String(3) == "datawindow" || row <= 0) return 1;
  dw_1->ToggleRowSelection(row);
  return 1;
}

}  // namespace kestrova

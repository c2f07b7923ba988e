// The post assessment window: its controls and its opening.
#include "module/evaluation_windows/w_hlzlpj.h"

#include <string>

#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"
#include "runtime/window.h"

namespace kestrova {

namespace {

// The top of the window's row of buttons.
constexpr int32_t kButtonRowTop = 2248;

}  // namespace

// Opens one nurse's post assessment as a modal sheet, driven by the handlers registered here. The
// create event builds the controls with a default sheet object. The open event then reads the
// opener's text, swaps in the sheet it names, settles nurse and period, and fills the sheet. The
// answer goes back through the shared message object, which the close event also writes.
w_hlzlpj::w_hlzlpj() {
  SetClassName("w_hlzlpj");
  windowtype = rt::WindowType::Response;
  title = "RTS评分";
  width = 3561;
  height = 2456;
  maxbox = false;
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("open", [this] { OnOpen(); });
  // A close that is not the answer of cb_save or cb_exit (the close box)
  // reaches the opener as a cancellation; their answers are left after it.
  ExtendEvent("close", [] { host::message().stringparm = rt::Value("ESC"); });
  ExtendEvent("yrb_setstaff", [this](rt::EventCall& call) { return OnSetStaff(call.args()); });
}

void w_hlzlpj::CreateControls() {
  cb_export = CreateControl<host::u_ownbtn>("cb_export");
  // The x values order the buttons on screen as save 2057, print 2427, export 2798 and exit 3168,
  // about 370 units apart, whatever their creation order.
  cb_export->Lay("导出", "&导出护理人员档案", 2798, kButtonRowTop, 20);
  cb_export->ExtendEvent("clicked", [this] { OnExportClicked(); });
  cb_save = CreateControl<host::u_ownbtn>("cb_save");
  cb_save->Lay("保存(&S)", "ok.ico&", 2057, kButtonRowTop, 30);
  cb_save->enabled = false;
  cb_save->ExtendEvent("clicked", [this](rt::EventCall&) { return OnSaveClicked(); });
  cb_print = CreateControl<host::u_ownbtn>("cb_print");
  cb_print->Lay("打印(&P)", "print.ico&", 2427, kButtonRowTop, 30);
  cb_print->ExtendEvent("clicked", [this] { OnPrintClicked(); });
  cb_exit = CreateControl<host::u_ownbtn>("cb_exit");
  cb_exit->Lay("退出(&E)", "exit.ico&", 3168, kButtonRowTop, 30);
  cb_exit->cancel = true;
  cb_exit->ExtendEvent("clicked", [this] { OnExitClicked(); });

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->SetDataObject("d_hlzlpj_yjjjr2");
  dw_1->width = 3547;
  dw_1->height = 2208;
  dw_1->ExtendEvent("itemchanged", [this](rt::EventCall&) { return OnItemChanged(); });
  dw_1->ExtendEvent("editchanged", [this](rt::EventCall&) { return OnEditChanged(); });
  dw_1->ExtendEvent("clicked", [this](rt::EventCall& call) { return OnClicked(call.args()); });

  gb_1 = CreateControl<host::u_vst_gb>("gb_1");
  gb_1->text = "";
  // The frame starts where dw_1 ends, at 2208, and reaches 2372, so the button row at 2248 lies
  // inside it.
  gb_1->y = 2208;
  gb_1->width = 3547;
  gb_1->height = 164;
  gb_1->taborder = 20;
}

void w_hlzlpj::DestroyControls() {
  const rt::Ref<rt::Control> controls[] = {cb_export, cb_save, cb_print, cb_exit, dw_1, gb_1};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

void w_hlzlpj::OnOpen() {
  wf_setcenter();
  dw_1->SetRedraw(false);
  backcolor = host::gl_wincolor();

  // Copied before any dialog opens, because the message object is shared and its text can be
  // overwritten.
  const rt::Value ls_msg = rt::String(host::message().stringparm);
  host::n_ccu_publicfunction inv_function;
  const std::string ls_dataobject = qc::TextOf(inv_function.uf_getparameter(ls_msg, rt::Value(1), "^"));
  const std::string ls_title = qc::TextOf(inv_function.uf_getparameter(ls_msg, rt::Value(2), "^"));
  title = ls_title;
  TakeParameter(ls_msg);

  dw_1->SetDataObject(ls_dataobject);
  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->of_settransobject(host::sqlca());
  // Painting is switched on again so that the sheet is drawn behind the dialogs, and so that the
  // cancelled path does not leave it frozen.
  dw_1->SetRedraw(true);
  if (!AskNurseAndPeriod()) {
    rt::CloseWithReturn(*this, rt::Value("ESC"));
    return;
  }
  dw_1->SetRedraw(false);

  ShowNurse(ls_title);
  // The rows must exist before LoadStored, which puts the stored deductions onto them.
  RetrieveSheet();
  LoadStored();
  dw_1->SetFocus();
  dw_1->SetRedraw(true);
}

}  // namespace kestrova

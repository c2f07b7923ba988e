// The detail dialog's window: its controls, and opening with the list's
// first rows.
#include "module/detail_dialogs/w_vomrak_xxlr.h"

#include <string>
#include <utility>

#include "module/detail_dialogs/dialog_parameter.h"
#include "module/host/application.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The lists whose number of rows is fixed: Add and Delete stay off.
constexpr char kCatheters[] = "D_VOMRAK_DGXX";
constexpr char kPatientAssessment[] = "D_VOMRAK_HZPG";

// The top of the window's row of buttons.
constexpr int32_t kButtonRowTop = 816;

// Both hints share the left edge, width and height set here, so only the text and the top vary.
void LayHint(rt::StaticText& hint, const char* text, int32_t y) {
  hint.text = text;
  hint.x = 27;
  hint.y = y;
  hint.width = 2295;
  hint.height = 76;
  hint.enabled = false;
}

}  // namespace

w_vomrak_xxlr::w_vomrak_xxlr() {
  SetClassName("w_vomrak_xxlr");
  width = 3319;
  height = 1044;
  controlmenu = false;
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("yrb_preopen", [this] { OnPreOpen(); });
  ExtendEvent("yrb_postopen", [this] { OnPostOpen(); });
  ExtendEditCommands([this](host::EditCommand command) { OnEditCommand(command); });
}

void w_vomrak_xxlr::CreateControls() {
  cb_ok->Lay("确定(&O)", "pic\\ico\\ok.ico&", 2537, kButtonRowTop, 40);
  // Stays off until something changes: `OnEditChanged` and `OnDeleteClicked` switch it on.
  cb_ok->enabled = false;
  cb_ok->ExtendEvent("clicked", [this](rt::EventCall&) { return OnOkClicked(); });
  cb_cancel->Lay("取消(ESC)", "pic\\ico\\exit.ico&", 2907, kButtonRowTop, 50);
  cb_cancel->ExtendEvent("clicked", [this] { rt::Close(*this); });
  cb_help->x = 37;
  cb_help->y = 768;
  cb_help->taborder = 60;

  st_1 = CreateControl<rt::StaticText>("st_1");
  LayHint(*st_1, "1) 请按重要性或时间顺序依次录入，单击“增加”或“删除”按钮增减；", 16);
  cb_add = CreateControl<host::u_ownbtn>("cb_add");
  cb_add->Lay("增加(&A)", "pic\\ico\\new.ico&增加新的条件", 1797, kButtonRowTop, 20);
  // The row is added through the button's own clicked event, which `OnPostOpen` also fires by
  // script to supply the first rows.
  cb_add->ExtendEvent("clicked", [this] { dw_1->TriggerEvent("yrb_addrow"); });
  cb_delete = CreateControl<host::u_ownbtn>("cb_delete");
  cb_delete->Lay("删除(&D)", "pic\\ico\\recycle.ico&删除无用的条件", 2167, kButtonRowTop, 30);
  cb_delete->ExtendEvent("clicked", [this] { OnDeleteClicked(); });
  st_2 = CreateControl<rt::StaticText>("st_2");
  LayHint(*st_2, "2) 单击“确定”按钮录即录入完毕。", 100);

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->tag = "外语程度录入";
  dw_1->x = 32;
  dw_1->y = 204;
  dw_1->width = 3241;
  dw_1->height = 596;
  dw_1->hscrollbar = true;
  // `OnKeyDown` triggers this event with four arguments in a fixed order: search text, column
  // header, column name in upper case, and 0.
  dw_1->OverrideEvent("ue_getgydm", [this](rt::EventCall& call) -> rt::EventResult {
    OnGetGydm(call.args());
    return std::nullopt;
  });
  // The handler's result is passed on: it is 1 when Enter is pressed on a value that `AcceptText`
  // rejects, and empty otherwise.
  dw_1->ExtendEvent("ue_keydown", [this](rt::EventCall& call) { return OnKeyDown(call.args()); });
  dw_1->ExtendEvent("buttonclicked", [this](rt::EventCall& call) -> rt::EventResult {
    OnButtonClicked(call.args());
    return std::nullopt;
  });
  dw_1->ExtendEvent("editchanged", [this](rt::EventCall& call) -> rt::EventResult {
    OnEditChanged(call.args());
    return std::nullopt;
  });
}

void w_vomrak_xxlr::DestroyControls() {
  // Lists the controls made by this class's `CreateControls`; `cb_ok`, `cb_cancel` and `cb_help`
  // come from `w_dialog` and are left out.
  const rt::Ref<rt::Control> controls[] = {st_1, cb_add, cb_delete, st_2, dw_1};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

void w_vomrak_xxlr::OnPreOpen() {
  backcolor = host::gl_wincolor();
  st_1->backcolor = backcolor;
  st_2->backcolor = backcolor;
  wf_setcenter();

  DialogParameter parameter = ReadDialogParameter(host::message().stringparm);
  il_jlxh = parameter.jlxh;
  is_columnname = std::move(parameter.column_name);
  title = std::move(parameter.title);

  // With "1024^HZXX^患者信息" this gives D_VOMRAK_HZXX. It has to precede `wf_sjcl`, which finds the
  // main window's datastore by this name, and the comparisons below.
  dw_1->SetDataObject("D_VOMRAK_" + is_columnname);
  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->Modify("datawindow.color = " + std::to_string(backcolor));
  // Bound after the DataWindow object is set, since changing that object drops the transaction,
  // and before `wf_sjcl`, which may retrieve.
  dw_1->SetTransObject(host::sqlca());
  wf_sjcl();
  if (dw_1->DataObject() == kCatheters || dw_1->DataObject() == kPatientAssessment) {
    cb_add->enabled = false;
    cb_delete->enabled = false;
  }
}

void w_vomrak_xxlr::OnPostOpen() {
  // The first rows come from the add command fired by script, which runs
  // also where Add is off for the person.
  if (dw_1->RowCount() == 0) {
    // A failed retrieve that leaves the grid empty also gets a new row here, but
    // `ib_retrievefailed` still makes `wf_xmcl` refuse to store it.
    cb_add->TriggerEvent("clicked");
    if (dw_1->DataObject() == kPatientAssessment) cb_add->TriggerEvent("clicked");
    return;
  }
  // Tops the patient assessment up to two rows: none stored takes the two clicks above, one stored
  // takes one click here, and two or more are left as they are.
  if (dw_1->DataObject() == kPatientAssessment && dw_1->RowCount() < 2) {
    cb_add->TriggerEvent("clicked");
  }
  dw_1->SetFocus();
}

}  // namespace kestrova

// The re-evaluation editor's window: its controls and its opening.
#include "module/evaluation_windows/w_hlzlpj_fp.h"

#include <string>

#include "module/host/application.h"
#include "module/host/n_ccu_publicfunction.h"
#include "module/qc_records/form_values.h"
#include "runtime/builtins.h"

namespace kestrova {

namespace {

// The top of the window's row of buttons.
constexpr int32_t kButtonRowTop = 16;

}  // namespace

// Edits the second scoring of one stored evaluation in a form chosen by the opener. Opening takes
// the record number, form and title from one text, adopts staff lists the main window still holds,
// loads the copy and finally applies the level lock. Edits and picks stay in dw_1 and the two
// staff lists until confirming hands them to the main window. A refused read sets ib_readfailed,
// which blocks that hand-over.
w_hlzlpj_fp::w_hlzlpj_fp() {
  SetClassName("w_hlzlpj_fp");
  windowtype = rt::WindowType::Response;
  title = "RTS评分";
  width = 3511;
  height = 2300;
  maxbox = false;
  ExtendEvent("create", [this] { CreateControls(); });
  ExtendEvent("destroy", [this] { DestroyControls(); });
  ExtendEvent("open", [this] { OnOpen(); });
  // A close that is not the answer of cb_save or cb_exit (the close box)
  // reaches the opener as a cancellation; their answers are left after it.
  ExtendEvent("close", [] { host::message().stringparm = rt::Value("ESC"); });
  ExtendEvent("yrb_getstaff", [this](rt::EventCall& call) { return OnGetStaff(call.args()); });
  ExtendEvent("yrb_setstaff", [this](rt::EventCall& call) { return OnSetStaff(call.args()); });
}

void w_hlzlpj_fp::CreateControls() {
  cb_save = CreateControl<host::u_ownbtn>("cb_save");
  cb_save->Lay("确定(&O)", "ok.ico&", 18, kButtonRowTop, 10);
  cb_save->enabled = false;
  cb_save->ExtendEvent("clicked", [this](rt::EventCall&) { return OnSaveClicked(); });
  cb_print = CreateControl<host::u_ownbtn>("cb_print");
  cb_print->Lay("打印(&P)", "print.ico&", 512, kButtonRowTop, 20);
  cb_print->ExtendEvent("clicked", [this] { OnPrintClicked(); });
  cb_exit = CreateControl<host::u_ownbtn>("cb_exit");
  cb_exit->Lay("退出(&E)", "exit.ico&", 1006, kButtonRowTop, 30);
  cb_exit->ExtendEvent("clicked", [this] { OnExitClicked(); });

  dw_1 = CreateControl<host::u_vst_dw>("dw_1");
  dw_1->SetDataObject("d_hlzlpj_yjjjr");
  dw_1->x = 18;
  dw_1->y = 160;
  dw_1->width = 3470;
  dw_1->height = 2040;
  dw_1->taborder = 40;
  dw_1->ExtendEvent("itemchanged", [this](rt::EventCall&) { return OnItemChanged(); });
  dw_1->ExtendEvent("editchanged", [this](rt::EventCall& call) { return OnEditChanged(call.args()); });
  // The form's "CB_" buttons raise this event with the Enter key, so a click and a key press share
  // one look-up.
  dw_1->ExtendEvent("ue_keydown", [this](rt::EventCall& call) { return OnKeyDown(call.args()); });
  // Overridden rather than extended, so this handler takes the place of the control's own instead
  // of running in addition to it.
  dw_1->OverrideEvent("ue_getgydm", [this](rt::EventCall& call) -> rt::EventResult {
    OnGetGydm(call.args());
    return std::nullopt;
  });
  dw_1->ExtendEvent("buttonclicked", [this](rt::EventCall& call) { return OnButtonClicked(call.args()); });

  gb_1 = CreateControl<host::u_vst_gb>("gb_1");
  // The frame surrounds the grid: it spans 128 to 2218 vertically, while dw_1 spans 160 to 2200.
  gb_1->x = 5;
  gb_1->y = 128;
  gb_1->width = 3497;
  gb_1->height = 2090;
}

void w_hlzlpj_fp::DestroyControls() {
  const rt::Ref<rt::Control> controls[] = {cb_save, cb_print, cb_exit, dw_1, gb_1};
  for (const rt::Ref<rt::Control>& control : controls) DestroyControl(control);
}

void w_hlzlpj_fp::OnOpen() {
  wf_setcenter();
  backcolor = host::gl_wincolor();

  const rt::Value parameter = host::message().stringparm;
  host::n_ccu_publicfunction inv_function;
  // Set before anything is loaded, since the staff lists and the copy are both matched against
  // this number; "1234^d_hlzlpj_yjjjr^..." gives 1234.
  il_jlxh =
      static_cast<int32_t>(rt::Long(inv_function.uf_getparameter(parameter, rt::Value(1), "^")).AsInt());
  const std::string ls_dataobject = qc::TextOf(inv_function.uf_getparameter(parameter, rt::Value(2), "^"));
  const std::string ls_title = qc::TextOf(inv_function.uf_getparameter(parameter, rt::Value(3), "^"));
  title = ls_title;

  dw_1->SetDataObject(ls_dataobject);
  dw_1->TriggerEvent("CONSTRUCTOR");
  dw_1->of_settransobject(host::sqlca());
  // The heading belongs to the DataWindow object, so it is written only after SetDataObject has
  // put the final form in place.
  dw_1->Modify("st_title.text = '" + ls_title + "'");

  // Must precede LoadCopy: the staff summaries use an adopted list when there is one and query the
  // database only otherwise.
  AdoptHeldStaff();
  LoadCopy(ls_dataobject);

  // Both database loads add row 1 themselves and a held copy is taken only when it has rows, so
  // this branch serves a form LoadCopy does not know.
  if (dw_1->RowCount() == 0) {
    dw_1->TriggerEvent("yrb_insertrow");
  } else {
    dw_1->SetFocus();
  }
  LockForLevel();
  dw_1->TriggerEvent("CONSTRUCTOR");
}

// Addresses columns as #1, #2 and so on up to the form's own count, so it works on whichever form
// was opened without knowing column names. Tab sequence 0 keeps the cursor out of a column;
// buttons are not columns and stay as they are. The grid is hidden meanwhile so the single changes
// are not painted one by one.
void w_hlzlpj_fp::LockForLevel() {
  if (!qc::LevelAboveOne()) return;
  dw_1->visible = false;
  const int count =
      static_cast<int>(rt::Integer(rt::Value(dw_1->Describe("DataWindow.Column.Count"))).AsInt());
  for (int i = 1; i <= count; ++i) dw_1->Modify("#" + std::to_string(i) + ".TabSequence = 0");
  dw_1->visible = true;
}

}  // namespace kestrova

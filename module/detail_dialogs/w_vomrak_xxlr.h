// w_vomrak_xxlr: the detail dialog, in which a person edits one sub-record
// list of the record shown in the main window's form.
//
// The form's buttons open it as a response window with one text of three
// fields joined by "^": the record number (0 for a record not saved yet),
// the list's key in upper case and the title, e.g. "1024^HZXX^患者信息".
// The key names the grid's DataWindow object "D_VOMRAK_" + key and the main
// window's datastore of the list:
//
//   HZXX ids_hz        FSZ_BWRY ids_fsz_bwry   FXZ_BWRY ids_fxz_bwry
//   TSZ  ids_tsz       YYFX ids_yyfx           ZGCS ids_zgcs
//   DGXX ids_dgxx      HZPG ids_hzpg           KFLY ids_kfly
//   YCPG ids_ycpg
//
// Opening shows the rows of that datastore when the main window holds one
// (the list as a dialog last confirmed it, not saved yet), else the rows
// stored for the record; an empty list opens with one new row (the patient
// assessment with two). Keys are compared exactly: any other key shows its
// DataWindow object, loads nothing and stores nothing.
//
// OK (cb_ok, enabled by the first change) accepts the value being typed,
// checks the list (required values, exactly one primary cause, no positive
// deduction), replaces the main window's datastore by a fresh one holding
// the rows, writes the list's summary text into the form column named by
// the key and marks the record as changed; the outside persons' text
// follows the staff text in FSZ or FXZ, and the deduction list also writes
// the form's total deduction kf and score df. Cancel (and Esc) closes and
// stores nothing. The dialog never writes the database; the main window's
// save does. A list that could not be read is never stored back, so that a
// failed read cannot become the deletion of the stored rows at the save.
#pragma once

#include <cstdint>
#include <string>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/w_base.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/event.h"
#include "runtime/object.h"

namespace kestrova {

class w_vomrak_xxlr : public host::w_dialog {
 public:
  w_vomrak_xxlr();

  // ---- Controls, after those of w_dialog, in creation order -----------------
  rt::Ref<rt::StaticText> st_1;
  rt::Ref<host::u_ownbtn> cb_add;
  rt::Ref<host::u_ownbtn> cb_delete;
  rt::Ref<rt::StaticText> st_2;
  rt::Ref<host::u_vst_dw> dw_1;

  // ---- Instance variables ---------------------------------------------------
  // True while a look-up started from a row's picture button runs; the
  // look-up then hands over every code and places its list by the field's
  // label.
  bool ib_picbutton = false;
  // The record number of the open parameter; 0 for a record not saved yet.
  int32_t il_jlxh = 0;
  // The list's key exactly as the open parameter gave it.
  std::string is_columnname;
  // True when the stored rows of the list could not be retrieved: the
  // database error has been shown, and OK refuses to store the list back.
  bool ib_retrievefailed = false;

  // ---- Window functions -----------------------------------------------------
  // Puts a fresh datastore into the main window's variable `ads_datastore`
  // (the one it held is released unwritten), with dw_1's DataWindow object,
  // bound to sqlca, holding a copy of every row of dw_1 as new rows.
  void wf_updatedatawindow(rt::Owner<rt::DataStore>& ads_datastore);
  // Fills dw_1 with the list of the key: a copy of the main window's
  // datastore when it exists (nothing when it is empty), else the rows
  // stored for il_jlxh; the last row becomes current.
  void wf_sjcl();
  // Stores dw_1 back into the main window's datastore of the key. True when
  // stored or when the key has no datastore; false, after an error message,
  // when the list could not be read and so must not replace what is stored.
  bool wf_xmcl();

 private:
  void CreateControls();
  void DestroyControls();

  // Opening.
  void OnPreOpen();
  void OnPostOpen();

  // The OK button and the stages of a confirmation (xxlr_confirm.cpp).
  rt::EventResult OnOkClicked();
  // Exactly one row of the cause analysis holds the primary cause; false
  // after the refusal's message.
  bool CheckPrimaryCause(long count);
  // No deduction of the first `count` rows is above 0; false after the
  // refusal's message, with the offending cell current.
  bool CheckDeductions(long count);
  // The staff text that the outside persons' text follows, read into `text`
  // from the main window's staff datastore or, without one, from the
  // database. False when the staff list could not be retrieved (the
  // database error has been shown).
  bool ReadStaffText(std::string& text);
  // Writes the deduction list's total deduction and score into the form.
  void WriteDeductionTotals();

  // The grid's handlers and the row and clipboard commands
  // (xxlr_grid_events.cpp).
  rt::EventResult OnKeyDown(const rt::EventArgs& args);
  void OnButtonClicked(const rt::EventArgs& args);
  void OnEditChanged(const rt::EventArgs& args);
  void OnDeleteClicked();
  void OnEditCommand(host::EditCommand command);

  // The code and patient look-up, dw_1's ue_getgydm (xxlr_lookup.cpp).
  void OnGetGydm(const rt::EventArgs& args);
  // Writes the picked patient into `row`; false, after a notice or an
  // error message, when the patient cannot be read (then nothing is
  // written).
  bool WritePatient(long row, const rt::Value& brxh);
};

}  // namespace kestrova

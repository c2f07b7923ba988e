// w_vomrak_cljg: the handling-result dialog, in which the handling side of
// a report records its judgement on each row of a list the report carries.
//
// The report forms' buttons open it as a response window with one text of
// three fields joined by "^": the record number (0 for a report not saved
// yet), the key and the title, e.g. "1234^KSRYDX^科室人员定性":
//
//   KSRYDX  the department determination ksdx of each person involved
//   CLRYDX  the handling determination cldx of each person involved
//   CLYCPG  the handling-side stage ycfq2 and outcome yczg of each
//           pressure-ulcer assessment
//
// The grid shows "D_VOMRAK_" + key over the rows of the main window's
// datastore (ids_fsz for the persons, ids_ycpg for the assessments) when it
// holds one, else the key's "_ALL" variant retrieved for the record. A
// person involved whose staff number has no row in the staff table is named
// by that number, so that their determination is entered like anyone's. The
// current row is painted gl_editcolor2, the others gl_editcolor1.
//
// Save (cb_save, enabled by the first edit or pick) accepts the value being
// typed, checks the required values, replaces the main window's datastore
// by a fresh one of the list's own DataWindow object (D_VOMRAK_FSZ or
// D_VOMRAK_YCPG) holding the rows, writes the summary text into the form
// column named by the key, marks the record as changed when the text
// changed, and closes. Print works only while nothing is changed, export
// always; Cancel (and Esc) asks before changes are lost. The dialog never
// writes the database, and a list it could not read is never stored back.
#pragma once

#include <cstdint>
#include <string>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/w_base.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/event.h"
#include "runtime/object.h"

namespace kestrova {

class w_vomrak_cljg : public host::w_base {
 public:
  w_vomrak_cljg();

  // ---- Controls, in creation order ------------------------------------------
  rt::Ref<host::u_ownbtn> cb_export1;
  rt::Ref<host::u_ownbtn> cb_save;
  rt::Ref<host::u_ownbtn> cb_print;
  rt::Ref<host::u_ownbtn> cb_cancel;
  rt::Ref<host::u_vst_dw> dw_1;

  // ---- Instance variables ---------------------------------------------------
  // The record number of the open parameter; 0 for a report not saved yet.
  int32_t il_jlxh = 0;
  // The list's key exactly as the open parameter gave it.
  std::string is_columnname;
  // True when the list could not be retrieved: the database error has been
  // shown, and Save refuses to store the list back.
  bool ib_retrievefailed = false;

  // ---- Window functions -----------------------------------------------------
  // Fills dw_1: a copy of the main window's datastore of the key when it
  // exists (nothing when it is empty), else the key's "_ALL" variant
  // retrieved for il_jlxh; the last row becomes current.
  void wf_sjcl();
  // Stores dw_1 back into the main window's datastore of the key. True when
  // stored or when the key is none of the three; false, after an error
  // message, when the list could not be read.
  bool wf_xmcl();
  // Puts a fresh datastore of the key's list into `ads_datastore` (the one
  // it held is released unwritten), holding a copy of every row of dw_1.
  void wf_updatedatawindow(rt::Owner<rt::DataStore>& ads_datastore);

 private:
  void CreateControls();
  void DestroyControls();
  void OnOpen();
  // Paints every column's background by the row: the current row apart.
  void ColourRows();

  // The commands (cljg_commands.cpp).
  void OnExportClicked();
  void OnSaveClicked();
  void OnPrintClicked();
  rt::EventResult OnCancelClicked();

  // The grid's handlers and the code look-up (cljg_lookup.cpp).
  void OnGetGydm(const rt::EventArgs& args);
  rt::EventResult OnKeyDown(const rt::EventArgs& args);
};

}  // namespace kestrova

// w_hlzlpj_fp: the re-evaluation editor, in which a stored night-and-holiday
// evaluation or quality inspection is scored a second time as a copy kept
// beside the stored evaluation.
//
// The rectification forms of the main window open it as a response window
// with one text of three fields joined by "^": the record number, the plain
// form of the kind and the title, e.g.
// "1234^d_hlzlpj_yjjjr^夜间节假日护理质量评价（复评）" or
// "1234^d_hlzlpj_hlzljc^护理质量检查质量评价（复评）". Another form name
// loads nothing and shows one blank row.
//
// The copy comes from the main window's copy datastore
// (ids_hlzlpj_yjjjr_fp or ids_hlzlpj_hlzljc_fp) when it holds the copy of
// this record, else from the copy tables: the department (and for an
// inspection the template, laid onto the form) of the evaluation itself,
// the copy's header and item values and the summary texts of its
// evaluators and duty nurses. A read the database refuses is reported, and
// the editor then refuses to hand the form back, so that a partly read
// copy is never saved over the stored one.
//
// The evaluators (PJZ_FP) and duty nurses (ZBHS_FP) are picked through the
// host's staff picker. The editor keeps the picks of this opening and hands
// them to the main window (ids_pjz_fp, ids_zbhs_fp) together with the copy;
// the lists the main window already holds for this record (picked since the
// last save) are offered again at the next opening.
//
// The unsaved mark is cb_save.enabled: off at the start, set by edits,
// picks, dates and signatures. cb_save checks the required values and the
// edit gate wf_qxcl, hands the copy to the main window and answers the
// score (compute_df as text); cb_exit answers "ESC" and hands nothing back.
// The editor never writes the database itself: the main window saves the
// copy with the record. A user above level 1, or one without a level, sees
// every column out of the tab order.
#pragma once

#include <cstdint>
#include <string>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/u_vst_gb.h"
#include "module/host/w_base.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/event.h"
#include "runtime/object.h"
#include "runtime/value.h"

namespace kestrova {

class w_hlzlpj_fp : public host::w_base {
 public:
  w_hlzlpj_fp();

  // ---- Controls, in creation order ------------------------------------------
  rt::Ref<host::u_ownbtn> cb_save;
  rt::Ref<host::u_ownbtn> cb_print;
  rt::Ref<host::u_ownbtn> cb_exit;
  rt::Ref<host::u_vst_dw> dw_1;
  rt::Ref<host::u_vst_gb> gb_1;

  // ---- Instance variables ---------------------------------------------------
  // The record number of the evaluation, field 1 of the open parameter.
  int32_t il_jlxh = 0;
  // True from an in-form code button's click until its look-up has run.
  bool ib_picbutton = false;
  // Vertical offset of the pick list and the date window; nothing moves it.
  int16_t ii_y = 0;
  // True when a read of the copy was refused by the database (reported):
  // the form is not the stored copy, and cb_save will not hand it back.
  bool ib_readfailed = false;

  // ---- Window functions -----------------------------------------------------
  // The edit gate of the copy in row al_row of dw_1 (as_flag is not looked
  // at): an evaluation date present and not later than the server time plus
  // 15 minutes; neither the date as loaded nor as edited in a year the
  // annual carry-over has closed (a top-level user may be let through by
  // w_security); a user above level 1 works on a department of his scope.
  // False with the refusal in as_msg; a date refusal also puts the focus on
  // the date column. Shows nothing itself.
  bool wf_qxcl(const rt::Value& as_flag, const rt::Value& as_dataobject, long al_row, std::string& as_msg);

  // The staff lists of this opening: the picks, or the lists the main
  // window held for the record when the editor opened; none while neither.
  rt::Owner<rt::DataStore> ids_pjz;
  rt::Owner<rt::DataStore> ids_zbhs;

 private:
  void CreateControls();
  void DestroyControls();
  void OnOpen();
  // Locks every column for a user above level 1 (or without a level).
  void LockForLevel();

  // ---- The two loads of the copy (copy_load) ----------------------------------
  // Fills dw_1 with the copy of form `form` ("d_hlzlpj_yjjjr" or
  // "d_hlzlpj_hlzljc"); any other form loads nothing.
  void LoadCopy(const std::string& form);
  // Row 1 of a night-and-holiday copy read from the database.
  void LoadNightFromDatabase();
  // Row 1 of a quality-inspection copy read from the database.
  void LoadInspectionFromDatabase();
  // The copy's item value rows of `sql` into row 1.
  void LoadItems(const std::string& sql);
  // The summary text of staff list `key` ("PJZ" or "ZBHS") into its column.
  void ShowStaffSummary(const std::string& key);
  // Records a refused read of `sql`: reported, and the form not handed back.
  void ReadFailed(const std::string& sql);

  // ---- Staff lists (staff) -----------------------------------------------------
  // Takes the main window's staff lists of this record as this opening's
  // lists, and lets go of lists the main window held for another record.
  void AdoptHeldStaff();
  rt::Owner<rt::DataStore>* StaffList(const std::string& key);
  rt::EventResult OnGetStaff(const rt::EventArgs& args);
  rt::EventResult OnSetStaff(const rt::EventArgs& args);

  // ---- Commands (commands) -----------------------------------------------------
  rt::EventResult OnSaveClicked();
  void OnPrintClicked();
  void OnExitClicked();
  // Hands dw_1's rows (and the staff picks) to the main window.
  void HandBack();

  // ---- Events of dw_1 (change_marking, lookup, buttons) -------------------------
  rt::EventResult OnItemChanged();
  rt::EventResult OnEditChanged(const rt::EventArgs& args);
  rt::EventResult OnKeyDown(const rt::EventArgs& args);
  void OnGetGydm(const rt::EventArgs& args);
  // Writes the pick list's answer for look-up key `key` into row 1 and
  // marks it as changed.
  void TakePick(const std::string& key, const rt::Value& answer);
  rt::EventResult OnButtonClicked(const rt::EventArgs& args);
  void OnCodeButton(const std::string& button);
  void OnStaffButton(const std::string& button);
  void OnDateButton(long row, const std::string& button);
  rt::EventResult OnSignatureButton(const std::string& button);
};

}  // namespace kestrova

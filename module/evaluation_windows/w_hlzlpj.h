// w_hlzlpj: the staff post assessment, in which one nurse's post duties of
// one quarter are scored on a sheet of the night and holiday templates
// (category YJJJR) valid at the server's time.
//
// The main window opens it as a response window with a text of "^"-joined
// fields: the sheet's DataWindow object, the title, and optionally the
// nurse's staff number, the year and the quarter, e.g.
// "d_hlzlpj_yjjjr2^护理质量评价_夜间/节假日护理^10015^2026^3". Without a
// nurse the window asks for one in the host's staff picker; without a
// valid period it offers the server's today in the host's date window, and
// the quarter of the date chosen is assessed. A person who picks neither
// closes the window with the answer "ESC".
//
// The opening retrieves the sheet and puts the nurse's stored deductions of
// the period back onto their items. The nurse's assessment of a period is
// one header row in hl_hlryjdkh (found by staff number, year and quarter,
// whatever its number of item rows) and one row per deducted item in
// hl_hlryjdkhmx_gzgw. cb_save checks the deductions against the points,
// writes header and items in one transaction and closes answering the
// deductions' total; a save never touches the stored comment, signatures
// and reason of a stored assessment. cb_exit (Esc) answers "ESC".
//
// The unsaved mark is cb_save.enabled: off at the start, set by edits of
// the sheet, never reset while the window is open.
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

class w_hlzlpj : public host::w_base {
 public:
  w_hlzlpj();

  // ---- Controls, in creation order ------------------------------------------
  rt::Ref<host::u_ownbtn> cb_export;
  rt::Ref<host::u_ownbtn> cb_save;
  rt::Ref<host::u_ownbtn> cb_print;
  rt::Ref<host::u_ownbtn> cb_exit;
  rt::Ref<host::u_vst_dw> dw_1;
  rt::Ref<host::u_vst_gb> gb_1;

  // ---- Instance variables ---------------------------------------------------
  // 0: the nurse has no stored assessment of the period (the save inserts
  // its header), 1: a stored one was found (the save updates it).
  int16_t ii_flag = 1;
  // The assessment year and quarter (1 to 4).
  int16_t ii_khnd = 0;
  int16_t ii_khjd = 0;
  // The header's record number, 0 while there is none.
  int32_t il_jlxh = 0;
  // The assessed nurse's staff number, and her department code and nursing
  // grade on the period's reference date.
  std::string is_id;
  std::string is_ksdm;
  std::string is_hsjb;
  // True when a read of the stored assessment was refused by the database
  // (reported): the window cannot tell a new assessment from a stored one,
  // and cb_save refuses to write.
  bool ib_readfailed = false;

  // ---- Window functions -----------------------------------------------------
  // Stores the deductions of sheet adw_hlrygzgwkh as the item rows of
  // assessment al_jlxh inside the open transaction: an item without a
  // deduction loses its row, a deducted one has its row updated or
  // inserted. 0 when every row was stored (a sheet whose kf is no number
  // column stores nothing); -1 after a refused statement, which has been
  // rolled back and shown in the host's database error window. Never
  // commits.
  int wf_update_hlrygzgwkh(int32_t al_jlxh, host::u_vst_dw& adw_hlrygzgwkh);

 private:
  void CreateControls();
  void DestroyControls();
  void OnOpen();

  // ---- Nurse and period (period) --------------------------------------------
  // Takes the nurse and the period from fields 3 to 5 of the open parameter.
  void TakeParameter(const rt::Value& parameter);
  // Asks for the nurse and the period the parameter did not give. False when
  // the person picked none.
  bool AskNurseAndPeriod();
  rt::EventResult OnSetStaff(const rt::EventArgs& args);

  // ---- Loading (load) -------------------------------------------------------
  // The nurse's name, department and grade on the reference date, shown in
  // the sheet's headings under `title`.
  void ShowNurse(const std::string& title);
  // The sheet's items of the templates valid at the server's time.
  void RetrieveSheet();
  // The stored assessment's number, and its deductions onto the sheet.
  void LoadStored();
  // Records a refused read of `sql`: reported, and the save refused.
  void ReadFailed(const std::string& sql);

  // ---- Save (save, items) ---------------------------------------------------
  rt::EventResult OnSaveClicked();
  // Every deduction that can be chosen is there. False after the message.
  bool DeductionsGiven();
  // The deductions against the score, the template total and the item
  // points, row by row. False after the first fault's message.
  bool DeductionsValid();
  // Writes the header row. False after the failure road.
  bool WriteHeader();
  // The host's database error window for the statement just refused, after
  // the rollback.
  void ShowSaveFailure();
  // Puts the cursor on the deduction of row `row`.
  void FocusDeduction(long row);

  // ---- Grid events (grid) ---------------------------------------------------
  rt::EventResult OnItemChanged();
  rt::EventResult OnEditChanged();
  rt::EventResult OnClicked(const rt::EventArgs& args);

  // ---- Commands (commands) --------------------------------------------------
  void OnExportClicked();
  void OnPrintClicked();
  void OnExitClicked();
};

}  // namespace kestrova

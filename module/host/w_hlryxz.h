// w_hlryxz: the host's nursing-staff picker.
//
// A staff button opens it as a response window with OpenWithParm(w_hlryxz,
// record number + "^" + key + "^" + caption): the record's jlxh (0 for a
// record never saved), the staff list it edits (FSZ, FXZ, PJZ, ZBHS, PJZ_FP
// or ZBHS_FP) and the button's caption, which heads the window (it may be
// empty). Any other key is a run-time error.
//
// Two grids: dw_staff offers the staff of the host's staff table
// hl_hlryjbxx, searched by department (sle_ks: a department code, or part of
// its name; it starts with the user's own department) and by part of the
// name (sle_xm), empty fields searching everything; dw_chosen holds the
// persons chosen, as rows of the key's staff list, the DataWindow object
// "d_vomrak_" + key of the process's DataWindow library.
//
// The persons go back and forth with the window that opened it (the opener:
// the window active below the picker), through two events of the opener:
//
//   yrb_getstaff(as_key, adw_staff)  raised while the picker opens: the
//       opener puts the persons it keeps for the key into adw_staff (the
//       picker's dw_chosen). An opener without a script for it has none of
//       its own, and the picker shows the stored list of the record.
//   yrb_setstaff(as_key, adw_staff)  raised when the person confirms: the
//       opener takes dw_chosen's rows as its list for the key, with its
//       summary column and its unsaved state. The rows carry the record
//       number in jlxh and are numbered 1, 2, ... in pxxh; a person kept
//       from the opener's list keeps every other value of the row.
//
// An opener without a script for yrb_setstaff cannot take the persons: the
// picker says so and stays open. Nothing is answered in the message object.
//
// A person's actions: typing into the search fields (each change searches),
// a double click on a staff row adds that person, a double click on a
// chosen row takes it out, cb_ok confirms, cb_cancel (Esc) closes without
// handing anything back. The functions below do the same for a front end
// and for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "module/host/u_vst_dw.h"
#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/window.h"

namespace host {

class w_hlryxz : public w_dialog {
 public:
  w_hlryxz();

  rt::Ref<rt::StaticText> st_ks;
  rt::Ref<rt::SingleLineEdit> sle_ks;
  rt::Ref<rt::StaticText> st_xm;
  rt::Ref<rt::SingleLineEdit> sle_xm;
  rt::Ref<u_vst_dw> dw_staff;
  rt::Ref<u_vst_dw> dw_chosen;

  // ---- A person's actions -----------------------------------------------------

  // Types the department and the name to search for and shows the staff
  // found. The number of staff rows.
  long Search(std::string_view department, std::string_view name);
  // Adds the person of staff row `row` to the chosen. 1; -1 when there is
  // no such row or the person is chosen already (a notice says so).
  int AddStaff(long row);
  // Takes chosen row `row` out. 1, or -1 when there is no such row.
  int RemoveChosen(long row);
  // Hands the chosen to the opener and closes. 1; -1 when the opener cannot
  // take them (a notice says so; the picker stays open).
  int Confirm();
  // Closes without handing anything back.
  void Cancel();

  // ---- What a front end shows -------------------------------------------------

  const std::string& Key() const { return key_; }
  int32_t RecordNumber() const { return jlxh_; }

 private:
  // Reads the open parameter and fills both grids.
  void ReadParameter();
  // Runs the staff search of the two fields.
  long RunSearch();
  // The window below the picker, which opened it; none when it is gone.
  rt::Ref<rt::Window> Opener() const;

  std::string key_;
  int32_t jlxh_ = 0;
};

}  // namespace host

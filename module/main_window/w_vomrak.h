// w_vomrak: the module's main window.
//
// One instance, opened by the host by its class name and reached by every
// other class of the module through the global of that name (w_vomrak()).
// It holds the outlook bar of record types (dw_bar), the record grid dw_1
// that shows either the list or the form of the current record type, the
// hidden grid dw_zdy kept for custom retrieval, the query period uo_1 and
// ten command buttons; and the state that its functions, its controls'
// events, the module's dialogs and the record loader share: the sub-record
// datastores of the record being edited, the record number shown and the
// stored query of each record type.
//
// cb_save.enabled is the window's unsaved-changes state throughout the
// module: edits and dialogs set it, a retrieval and a successful save clear
// it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/uo_calendar.h"
#include "module/host/uo_outlookbar.h"
#include "module/host/w_base.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/object.h"
#include "runtime/value.h"

namespace kestrova {

// The stored query of one record type: the custom DataWindow syntax, the
// complete SELECT the loader applies to the type's list instead of the
// designed one, and the caption of its condition. Empty texts: none stored.
struct StoredQuery {
  std::string is_syntax;
  std::string is_select;
  std::string is_tjxx;
};

// The record types that keep a stored query, in the order the window
// declares them; the evaluation group (50) keeps none.
inline constexpr std::array<int, 13> kQueryRecordTypes = {10,  15,  20,  25,  30,  40, 45,
                                                          501, 502, 505, 510, 515, 520};

class w_vomrak : public host::w_base {
 public:
  w_vomrak();

  // ---- Controls, in declaration (creation) order --------------------------
  rt::Ref<host::u_ownbtn> cb_find;
  rt::Ref<host::u_ownbtn> cb_export;
  rt::Ref<host::u_ownbtn> cb_new;
  rt::Ref<host::u_vst_dw> dw_zdy;
  rt::Ref<host::u_ownbtn> cb_filter;
  rt::Ref<host::u_ownbtn> cb_zdyjs;
  rt::Ref<host::uo_outlookbar> dw_bar;
  rt::Ref<host::u_ownbtn> cb_print;
  rt::Ref<host::u_ownbtn> cb_exit;
  rt::Ref<host::u_ownbtn> cb_save;
  rt::Ref<host::u_ownbtn> cb_delete;
  rt::Ref<host::u_vst_dw> dw_1;
  rt::Ref<host::uo_calendar> uo_1;
  rt::Ref<host::u_ownbtn> cb_js;

  // ---- Instance variables ---------------------------------------------------
  // True while a code look-up is raised from an in-form button, false when
  // from the keyboard; the look-up places its pick list by it.
  bool ib_picbutton = false;

  // Sub-record datastores of the record being edited. Each holds an object
  // only between its creation (the loader, a dialog, the re-evaluation
  // editor) and its destruction (the end of a load or a save).
  rt::Owner<rt::DataStore> ids_hz;
  rt::Owner<rt::DataStore> ids_fsz;
  rt::Owner<rt::DataStore> ids_fsz_bwry;
  rt::Owner<rt::DataStore> ids_fxz;
  rt::Owner<rt::DataStore> ids_fxz_bwry;
  rt::Owner<rt::DataStore> ids_tsz;
  rt::Owner<rt::DataStore> ids_yyfx;
  rt::Owner<rt::DataStore> ids_zgcs;
  rt::Owner<rt::DataStore> ids_kfly;
  rt::Owner<rt::DataStore> ids_dgxx;
  rt::Owner<rt::DataStore> ids_hzpg;
  rt::Owner<rt::DataStore> ids_pjz;
  rt::Owner<rt::DataStore> ids_zbhs;
  rt::Owner<rt::DataStore> ids_ksrydx;
  rt::Owner<rt::DataStore> ids_clrydx;
  rt::Owner<rt::DataStore> ids_ycpg;
  rt::Owner<rt::DataStore> ids_clycpg;
  rt::Owner<rt::DataStore> ids_pjz_fp;
  rt::Owner<rt::DataStore> ids_zbhs_fp;
  // The re-evaluation copies of a night-and-holiday evaluation and of a
  // quality inspection (one row each); saved with the record.
  rt::Owner<rt::DataStore> ids_hlzlpj_yjjjr_fp;
  rt::Owner<rt::DataStore> ids_hlzlpj_hlzljc_fp;

  // Vertical position of the last click in the form, adjusted for zoom.
  int16_t ii_y = 0;
  // Record number of the record last loaded into the form; 0 for none.
  int32_t il_jlxh = 0;
  // The version (bbh) of the stored record in the form as read before its
  // values; -1 when it could not be read (qc_records/record_version.h).
  int32_t il_bbh = 0;
  // The SELECT of the current list as designed, before a stored query.
  std::string is_oldselect;
  // Cleared by the retrieve command; nothing reads it.
  std::string is_dataobject;
  // Work state of the custom retrieval: the syntax and caption being built
  // and the last ones applied.
  std::string is_syntax;
  std::string is_tjxx;
  std::string is_syntax_old;
  std::string is_tjxx_old;

  // The stored query of record type `type` (one of kQueryRecordTypes; any
  // other code is a RuntimeError, as a variable that does not exist).
  StoredQuery& wf_stored_query(int type);

  // ---- Window functions -----------------------------------------------------
  // Builds the outlook bar of the record types the user may see; 50 opens
  // the evaluation group, any other value (null included) closes it.
  void wf_setdwbar(const rt::Value& ai_iconid);
  // For the request "自定义": binds dw_zdy to the list of the bar's current
  // record type and gives it the focus. Any other request does nothing.
  void wf_dwdataobject(const rt::Value& as_type);
  // Back to no record chosen: the save and delete buttons off, il_jlxh 0,
  // and the stored query of the bar's current record type forgotten.
  void wf_init();
  // The loader: fills dw_1, whose DataObject the caller has set, with the
  // list of the current record type for the period (al_jlxh 0, negative or
  // null) or with the stored record al_jlxh in its form, with its sub-record
  // summaries and the edit locks its state and the user's rights call for.
  // FALSE when the period is refused, else TRUE.
  bool wf_jsxx(const rt::Value& al_jlxh);
  // Retrieves record al_jlxh into the form as_dataobject in dw_1 and answers
  // the user level the form is locked by: the user's level, 1 for a report
  // form whose handling permission the user holds, 1.1 for a pressure-ulcer
  // reviewer.
  rt::Value wf_retrieve(const rt::Value& al_jlxh, const rt::Value& as_dataobject);
  // Clears the update flags of each saved sub-record list that exists.
  void wf_resetupdate_datastore();
  // Destroys each saved sub-record list and summary view that exists; the
  // two re-evaluation copies are left alone.
  void wf_destroy_datastore();

  // ---- Report records
  // The edit gate: whether the signed-on user may save ("update") or delete
  // ("delete") the record in row al_row of dw_1, which shows the DataWindow
  // object as_dataobject. It tests, in this order, the delete rights on list
  // rows, the record's date (present, not later than the server time plus 15
  // minutes, in no year the annual carry-over has closed unless w_security
  // authorises a top-level user) and the department scope. A refusal answers
  // false with its reason in as_msg (a refused date also puts the focus on
  // the date column); the gate shows nothing itself. A list passes a save at
  // once; a DataWindow without a date column skips the date tests, one
  // without ksdm the department scope.
  bool wf_qxcl(const rt::Value& as_flag, const rt::Value& as_dataobject, long al_row,
               std::string& as_msg);
  // The save road of dw_1, which shows as_dataobject: a report form with its
  // record number, checks, form row and sub-record lists; an evaluation form
  // through the evaluation saves; any other DataWindow (a list) by writing
  // the rows marked deleted. One COMMIT ends a save. 0 when committed: the
  // update flags are cleared, the sub-record datastores and the
  // re-evaluation copies released and cb_save switched off. -1 when nothing
  // of the save is stored, after a message of the save road or of the
  // function that refused; the form, the datastores and cb_save stay as they
  // were.
  int wf_update(const rt::Value& as_dataobject);
  // Replaces the stored rows of record al_jlxh of every sub-record list whose
  // datastore exists, in the fixed order of the sixteen kinds, inside the
  // save's transaction; commits nothing. False after the first failure,
  // which has been rolled back and reported naming its list.
  bool wf_xmcl(int32_t al_jlxh);
  // Numbers the rows of a sub-record datastore (jlxh al_jlxh, pxxh from 1)
  // and writes every row as a new row of its table. False after a failed
  // write, which has been rolled back; shows nothing.
  bool wf_updatedatastore(rt::DataStore& ads_datastore, int32_t al_jlxh);
  // Withdraws the head-nurse signature and the handling result in row 1 of
  // adw_1 when the department determination (KSDX) or the signature (HSZQM)
  // of a report form changed; any other form or column changes nothing.
  void wf_clear(rt::DataWindowControl& adw_1, const rt::Value& as_dataobject,
                const rt::Value& as_columnname);
  // The determination check of a defect report (d_hlqxsb only): for "ksdx"
  // or "cldx", when persons involved are listed their determinations must be
  // entered, and none may rank above the report's own. 0 when it passes or
  // has nothing to check; -1 after its own error message (a refusal, or a
  // failed read of the persons or of a rank).
  int wf_check_rydx(const rt::Value& as_dataobject, const rt::Value& as_flag, int32_t al_jlxh);
  // The evaluation saves of the night-and-holiday evaluation, the
  // medical-record inspection and the quality inspection and of the two
  // re-evaluation copies: write on sqlca and commit nothing; 0 on success,
  // -1 after a rollback and a report to the person.
  int wf_update_yjjjr(rt::DataWindowBase& adw_dw);
  int wf_update_bljc(rt::DataWindowBase& adw_dw);
  int wf_update_yjjjr_fp(rt::DataWindowBase& adw_dw);
  int wf_update_hlzljc(rt::DataWindowBase& adw_dw);
  int wf_update_hlzljc_fp(rt::DataWindowBase& adw_dw);

  // ---- Evaluation records
  // Lays inspection template al_mbjlxh onto the quality-inspection form in
  // adw_1 (row 1): every item group closed and emptied, then each group the
  // template fills opened with its item, elements and standard points and a
  // required deduction of 0. Only reads the database. FALSE when the
  // template could not be read, which has been reported, and the form is
  // left as it was; else TRUE, also for a template without items.
  bool wf_set_hlzljcmb(const rt::Value& al_mbjlxh, rt::DataWindowBase& adw_1);

 private:
  struct LoadState;

  void CreateControls();
  void DestroyControls();

  // Event scripts of the window.
  void OnOpen();
  int32_t OnCloseQuery();
  void OnEditCommand(host::EditCommand command);
  // dw_bar's item click: the switch between lists and records of a type.
  void OnItemClicked(const rt::EventArgs& args);
  // Puts the bar back on the item that was current before a click whose
  // save failed.
  void RestorePreviousItem();

  // Stages of the loader.
  bool LoadEntry(LoadState& state);
  void ApplyStoredQuery();
  void LoadRecord(LoadState& state, const rt::Value& al_jlxh);
  void ApplyEvaluationEditRights();
  void ApplyDepartmentScope();
  void ShowSignature();
  void LoadList(LoadState& state);
  void PrepareForm();
  void LockAllColumns();

  // ---- Report records: the clicked scripts of the command buttons and
  // the stages of the commands and of the save road.
  rt::EventResult OnNewClicked();
  rt::EventResult OnSaveClicked();
  rt::EventResult OnDeleteClicked();
  rt::EventResult OnPrintClicked();
  rt::EventResult OnFindClicked();
  rt::EventResult OnExportClicked();
  rt::EventResult OnExitClicked();

  // ---- Form editing: the scripts of dw_1's events and the branches of its
  // in-form buttons. Each takes the event's arguments as the grid passes
  // them and answers the event's result (nullopt: the default result).
  rt::EventResult OnGridGetGydm(const rt::EventArgs& args);
  rt::EventResult OnGridKeyDown(const rt::EventArgs& args);
  rt::EventResult OnGridClicked(const rt::EventArgs& args);
  rt::EventResult OnGridDoubleClicked(const rt::EventArgs& args);
  rt::EventResult OnGridEditChanged(const rt::EventArgs& args);
  rt::EventResult OnGridItemChanged(const rt::EventArgs& args);
  rt::EventResult OnGridRetrieveEnd();
  rt::EventResult OnGridRButtonDown(const rt::EventArgs& args);
  rt::EventResult OnGridButtonClicked(const rt::EventArgs& args);
  // The header sort of a double click on the text `object`.
  void SortByHeader(const std::string& object);
  // A double click on row al_row of the template list.
  void EditTemplate(long al_row);
  // The branches of buttonclicked, by the button's prefix: button is the
  // button's name, al_jlxh the form's record number (0 when never saved).
  rt::EventResult OnSignatureButton(const std::string& button, int32_t al_jlxh);
  rt::EventResult OnDateButton(long al_row, const std::string& button);
  rt::EventResult OnCodeButton(const std::string& button);
  rt::EventResult OnTemplateButton(const std::string& button);
  rt::EventResult OnHandlingResultButton(const std::string& button, int32_t al_jlxh);
  rt::EventResult OnStaffButton(const std::string& button, int32_t al_jlxh);
  rt::EventResult OnDetailButton(const std::string& button, int32_t al_jlxh);
  // The re-evaluation button: the editor's score into fpdf.
  void ReEvaluate(int32_t al_jlxh);
  // The staff picker's yrb_getstaff and yrb_setstaff on this window: the
  // staff lists of the record shown read and replaced.
  rt::EventResult OnGetStaff(const rt::EventArgs& args);
  rt::EventResult OnSetStaff(const rt::EventArgs& args);

  // ---- Query: the clicked scripts of the filter, custom retrieval and
  // retrieve commands, and the steps the two narrowing commands share.
  rt::EventResult OnFilterClicked();
  rt::EventResult OnCustomRetrievalClicked();
  rt::EventResult OnRetrieveClicked();
  // What a narrowing command retrieves the list for: the user level and
  // the period's two ends.
  struct QueryScope {
    rt::Value level;
    rt::Value start;
    rt::Value end;
  };
  // Whether dw_1 holds one of the record types' lists, the only grid the
  // narrowing commands work on (a user who may not see the first type has
  // none in it at start-up).
  bool ShowsQueryList() const;
  // Whether the command may go on: with unsaved changes it asks whether to
  // save them and saves on yes; false when that save failed.
  bool SaveBeforeQuery();
  // The user level of the command's retrievals: login.yhzdj, or 1 on a
  // report list whose hospital-wide permission the user holds.
  rt::Value QueryLevel();
  // The six retrieval arguments of a list for `scope`.
  std::vector<rt::Value> QueryArguments(const QueryScope& scope) const;
  // Joins `condition` into `select` as `joined`; false after telling the
  // person why the condition is refused.
  bool JoinQueryCondition(const std::string& select, const std::string& condition,
                          std::string& joined);
  // Tells the person that a condition was not put into effect, with the
  // reason when there is one.
  void ReportUnusedCondition(const std::string& reason);
  // Puts the list in dw_1 back on `select` with `caption`, retrieved for
  // `scope`: what it showed before a condition that could not be used.
  void RestoreList(const std::string& select, const std::string& caption, const QueryScope& scope);
  // Protects every column of the list in dw_1.
  void ProtectListColumns();

  std::array<StoredQuery, kQueryRecordTypes.size()> stored_queries_;
};

// The global `w_vomrak`: the open main window, or none while it is closed.
rt::Ref<w_vomrak> w_vomrak_window();

}  // namespace kestrova

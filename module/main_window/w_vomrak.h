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

  std::array<StoredQuery, kQueryRecordTypes.size()> stored_queries_;
};

// The global `w_vomrak`: the open main window, or none while it is closed.
rt::Ref<w_vomrak> w_vomrak_window();

}  // namespace kestrova

// w_hlzlpj_hlzljccx: the nursing quality inspection query, which shows the
// stored quality inspections of a period as the read-only crosstab
// d_hlzlpj_hlzljccx, one column per item group, and exports and prints it.
//
// The host opens it from its menu by its class name; it reads no open
// parameter and answers nothing. It opens on today's period with an empty
// list. 检索 (cb_js, wf_jsxx) loads the list's definition afresh and
// retrieves the inspections of the period that the user may see.
// 自定义 (cb_zdyjs) lets the person build a condition in the host's filter
// dialog over the inspections of the period, joins it into the stored
// SELECT (w_hlzlpj_hlzljccx_select.h) and retrieves the list under it, with
// the condition's caption in the list's header; the condition lasts until
// the next retrieval of either kind. A condition that cannot be joined, or
// that the list or the database refuses, is reported and leaves the list
// as it was, so that no caption claims a condition that is not in effect.
// 导出 saves the crosstab as text (the grid's yrb_saveasascii), or any other
// kind of list as a spreadsheet; 打印 prints after the printer set-up;
// 退出 closes the window. A click on a row selects it alone, or deselects
// it when it was selected.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "module/host/u_ownbtn.h"
#include "module/host/u_vst_dw.h"
#include "module/host/uo_calendar.h"
#include "module/host/w_base.h"
#include "runtime/control.h"
#include "runtime/event.h"
#include "runtime/value.h"

namespace kestrova {

class w_hlzlpj_hlzljccx : public host::w_base {
 public:
  w_hlzlpj_hlzljccx();

  // ---- Controls, in creation order ------------------------------------------
  rt::Ref<host::u_vst_dw> dw_zdy;
  rt::Ref<host::u_vst_dw> dw_1;
  rt::Ref<host::u_ownbtn> cb_js;
  rt::Ref<host::u_ownbtn> cb_export;
  rt::Ref<host::u_ownbtn> cb_print;
  rt::Ref<host::u_ownbtn> cb_exit;
  rt::Ref<host::u_ownbtn> cb_zdyjs;
  rt::Ref<host::uo_calendar> uo_1;
  rt::Ref<rt::GroupBox> gb_1;

  // The list's SELECT as its definition stores it: every custom retrieval
  // joins its condition into this text.
  std::string is_oldselect;

  // Retrieves the inspections of the period into dw_1 from the stored
  // definition, dropping a custom condition and its caption.
  void wf_jsxx();

 private:
  // The period of a retrieval.
  struct Period {
    rt::Value start;
    rt::Value end;
  };

  void CreateControls();
  void DestroyControls();
  void OnOpen();
  rt::EventResult OnListClicked(const rt::EventArgs& args);

  // ---- Retrieval (retrieval) -------------------------------------------------
  // The period of the calendar, its end no later than the server's now;
  // nullopt after the calendar told the person that a bound is no date.
  std::optional<Period> ReadPeriod() const;
  // The list's retrieval arguments for the period and the user.
  static std::vector<rt::Value> RetrievalArguments(const Period& period);
  // Retrieves dw_1 for the period; the number of rows, -1 on a refusal.
  long RetrieveList(const Period& period);
  // Makes every column of dw_1 read-only, the crosstab's built ones too.
  void ProtectColumns();
  // Loads dw_1's definition afresh, hidden meanwhile, and binds it to sqlca.
  void ReloadList();

  // ---- Custom retrieval (custom) -----------------------------------------------
  rt::EventResult OnCustomClicked();
  // The filter dialog's condition and caption over the period's inspections
  // in dw_zdy; false when the person cancelled.
  bool AskCondition(const Period& period, std::string& condition, std::string& caption);
  // Puts dw_1 back on `select` with `caption` and retrieves it, after a
  // condition that could not be used.
  void RestoreList(const std::string& select, const std::string& caption, const Period& period);

  // ---- Export, print and exit (commands) -------------------------------------
  void OnExportClicked();
  void OnPrintClicked();
  void OnExitClicked();
};

}  // namespace kestrova

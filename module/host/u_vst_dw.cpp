/*
 * Registers the grid's services as event scripts in the constructor, and overrides the control's
 * handling of key presses and database errors. The find and filter dialogs receive the grid itself
 * as their parameter.
 */
#include "module/host/u_vst_dw.h"

#include "module/host/connection_watch.h"
#include "module/host/uf_save_dw_as_text.h"
#include "module/host/w_base.h"
#include "runtime/window.h"
#include "sqldb/database.h"

namespace host {

u_vst_dw::u_vst_dw() {
  SetClassName("u_vst_dw");
  auto add_row = [this](rt::EventCall&) -> rt::EventResult {
    long row = InsertRow(0);
    // A failed insert leaves the current row where it was.
    if (row > 0) ScrollToRow(row);
    return std::nullopt;
  };
  ExtendEvent("yrb_addrow", add_row);
  ExtendEvent("yrb_insertrow", add_row);
  ExtendEvent("yrb_deleterow", [this] { DeleteRow(0); });
  ExtendEvent("yrb_finddlg", [this] { rt::OpenWithParm("w_find", *this); });
  ExtendEvent("yrb_filterdlg", [this] { rt::OpenWithParm("w_filter_dialog", *this); });
  ExtendEvent("yrb_saveasascii", [this] { uf_save_dw_as_text(*this); });
  ExtendEvent("getfocus", [this] {
    // Under a parent that is not a w_base the reference is invalid, and nothing is recorded.
    if (auto window = ParentWindow().As<w_base>(); window.IsValid()) {
      window->idw_active = rt::Ref<rt::DataWindowControl>(*this);
    }
  });
}

int u_vst_dw::of_settransobject(rt::Transaction& transaction) { return SetTransObject(transaction); }

void u_vst_dw::ReportDbError(const rt::DbErrorInfo& error) {
  // When TellIfConnectionLost answers false, even a not-connected error falls through to the
  // ordinary report.
  if (error.code == sqldb::code::kNotConnected && TellIfConnectionLost(kActionNotDone)) return;
  rt::DataWindowControl::ReportDbError(error);
}

void u_vst_dw::KeyPressed(rt::KeyCode key, uint32_t keyflags) {
  TriggerEvent("ue_keydown",
               {rt::Value::Long(static_cast<int32_t>(key)), rt::Value::Long(static_cast<int64_t>(keyflags))});
}

bool u_vst_dw::ToggleRowSelection(long row) {
  SetRow(row);
  if (IsSelected(row)) {
    SelectRow(row, false);
    return false;
  }
  // Row 0 means every row: the old selection goes first, so that only `row` ends up selected.
  SelectRow(0, false);
  SelectRow(row, true);
  return true;
}

}  // namespace host

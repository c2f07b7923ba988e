#include "module/host/u_vst_dw.h"

#include "module/host/uf_save_dw_as_text.h"
#include "module/host/w_base.h"
#include "runtime/window.h"

namespace host {

u_vst_dw::u_vst_dw() {
  SetClassName("u_vst_dw");
  auto add_row = [this](rt::EventCall&) -> rt::EventResult {
    long row = InsertRow(0);
    if (row > 0) ScrollToRow(row);
    return std::nullopt;
  };
  ExtendEvent("yrb_addrow", add_row);
  ExtendEvent("yrb_insertrow", add_row);
  ExtendEvent("yrb_deleterow", [this](rt::EventCall&) -> rt::EventResult {
    DeleteRow(0);
    return std::nullopt;
  });
  ExtendEvent("yrb_finddlg", [this](rt::EventCall&) -> rt::EventResult {
    rt::OpenWithParm("w_find", *this);
    return std::nullopt;
  });
  ExtendEvent("yrb_filterdlg", [this](rt::EventCall&) -> rt::EventResult {
    rt::OpenWithParm("w_filter_dialog", *this);
    return std::nullopt;
  });
  ExtendEvent("yrb_saveasascii", [this](rt::EventCall&) -> rt::EventResult {
    uf_save_dw_as_text(*this);
    return std::nullopt;
  });
  ExtendEvent("getfocus", [this](rt::EventCall&) -> rt::EventResult {
    if (auto window = ParentWindow().As<w_base>(); window.IsValid()) {
      window->idw_active = rt::Ref<rt::DataWindowControl>(*this);
    }
    return std::nullopt;
  });
}

int u_vst_dw::of_settransobject(rt::Transaction& transaction) { return SetTransObject(transaction); }

void u_vst_dw::KeyPressed(rt::KeyCode key, uint32_t keyflags) {
  TriggerEvent("ue_keydown",
               {rt::Value::Long(static_cast<int32_t>(key)), rt::Value::Long(static_cast<int64_t>(keyflags))});
}

}  // namespace host

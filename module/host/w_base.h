// w_base: the base class of the host's and the module's windows.
//
// Its events: create, destroy, open, closequery (no host script: a window's
// own script decides; the default result lets it close), yrb_postopen
// (raised once the window has opened, after open), and yrb_copy, yrb_cut,
// yrb_paste, yrb_selectall (raised by the host's edit commands on the
// active window; no host script). It keeps idw_active, the grid that last
// took the focus, on which the host's find, filter and save-as act.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/datawindow_control.h"
#include "runtime/value.h"
#include "runtime/window.h"

namespace host {

// The host's edit commands, raised on the active window.
enum class EditCommand { Copy, Cut, Paste, SelectAll };

class w_base : public rt::Window {
 public:
  w_base();

  // Shows the text in the window's status line; a null text clears it.
  void wf_setmicrohelp(const rt::Value& text);
  const std::string& microhelp() const { return microhelp_; }
  // Centres the window on the host's screen. 1.
  int wf_setcenter();
  // The required-value check of a grid: every column whose tag begins with
  // "NOTNULL" must hold a value (neither null nor "") on every row, whatever
  // its tab order or visibility. 1 when complete. Otherwise the first
  // missing value is named by its label on the form (column_label.h) in a
  // notice, its cell becomes current, the grid takes the focus, and the
  // answer is 0.
  int wf_checkdwvalue(rt::DataWindowControl& dw);
  // The handling-result dialog's check of a picked value; nothing of it is
  // relied on. 1.
  int wf_checkxf(rt::DataWindowControl& event_dw, rt::DataWindowControl& window_dw, long row,
                 const rt::Value& column, const rt::Value& header, const rt::Value& value,
                 int16_t mode);

  // Raises the event of a host edit command (yrb_copy ...).
  void RaiseEditCommand(EditCommand command);
  // Adds `script` to the events of all four edit commands, with the command
  // the event stands for.
  void ExtendEditCommands(std::function<void(EditCommand)> script);

  // The grid that last took the focus; may hold no object.
  rt::Ref<rt::DataWindowControl> idw_active;

  // The host screen, in layout units, that wf_setcenter centres on.
  static constexpr int32_t kScreenWidth = 3840;
  static constexpr int32_t kScreenHeight = 2160;

 protected:
  // Raises yrb_postopen.
  void Opened() override;

 private:
  std::string microhelp_;
};

}  // namespace host

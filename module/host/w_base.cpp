/*
 * Gives windows their shared helpers: the status text, centring, the required-value check and the
 * edit commands. One table pairs each edit command with its event name, and both raising and
 * extending go through it, so the two cannot disagree. The opening hook raises yrb_postopen.
 */
#include "module/host/w_base.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "module/host/column_label.h"
#include "module/host/msg.h"

namespace host {

namespace {

// The event each host edit command raises on the active window.
constexpr std::array<std::pair<EditCommand, std::string_view>, 4> kEditCommandEvents = {{
    {EditCommand::Copy, "yrb_copy"},
    {EditCommand::Cut, "yrb_cut"},
    {EditCommand::Paste, "yrb_paste"},
    {EditCommand::SelectAll, "yrb_selectall"},
}};

// Only null and the empty string are missing; a number 0 or a text of blanks counts as a value.
bool Missing(const rt::Value& value) {
  return value.IsNull() || (value.type() == rt::Type::String && value.AsString().empty());
}

}  // namespace

w_base::w_base() { SetClassName("w_base"); }

void w_base::wf_setmicrohelp(const rt::Value& text) {
  microhelp_ = (text.IsNull() || text.type() != rt::Type::String) ? "" : text.AsString();
}

int w_base::wf_setcenter() {
  // A window 800 wide is placed at (3840 - 800) / 2 = 1520; one wider than the screen gets a
  // negative x.
  x = (kScreenWidth - width) / 2;
  y = (kScreenHeight - height) / 2;
  return 1;
}

int w_base::wf_checkdwvalue(rt::DataWindowControl& dw) {
  for (long row = 1; row <= dw.RowCount(); ++row) {
    for (int column = 1; column <= dw.ColumnCount(); ++column) {
      std::string number = "#" + std::to_string(column);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (dw.Describe(number + ".tag").rfind("NOTNULL", 0) != 0) continue;
      if (!Missing(dw.GetItem(row, column))) continue;
      std::string name = dw.Describe(number + ".name");
      msg("提示", "\r\n【" + ColumnLabel(dw, row, name) + "】不能为空，请输入！", 2, 1, 1);
      dw.ScrollToRow(row);
      dw.SetColumn(column);
      dw.SetFocus();
      return 0;
    }
  }
  return 1;
}

int w_base::wf_checkxf(rt::DataWindowControl& event_dw, rt::DataWindowControl& window_dw, long row,
                       const rt::Value& column, const rt::Value& header, const rt::Value& value,
                       int16_t mode) {
  return 1;
}

void w_base::RaiseEditCommand(EditCommand command) {
  for (const auto& [each, event] : kEditCommandEvents) {
    if (each == command) TriggerEvent(event);
  }
}

void w_base::ExtendEditCommands(std::function<void(EditCommand)> script) {
  for (const auto& [command, event] : kEditCommandEvents) {
    // The init capture gives each handler its own copy of the command, and the script is copied
    // too, so neither depends on the caller's objects.
    ExtendEvent(event, [script, command = command] { script(command); });
  }
}

void w_base::Opened() { TriggerEvent("yrb_postopen"); }

}  // namespace host

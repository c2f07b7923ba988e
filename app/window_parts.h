// The parts of a host window that a person sees and acts on at a terminal:
// the outlook bar, the period, the command buttons and the record grid.
#pragma once

#include <string>
#include <vector>

#include "module/host/u_vst_dw.h"
#include "module/host/uo_calendar.h"
#include "module/host/uo_outlookbar.h"
#include "runtime/control.h"
#include "runtime/ref.h"
#include "runtime/window.h"

namespace app {

struct WindowParts {
  rt::Ref<host::uo_outlookbar> bar;  // may hold none
  rt::Ref<host::uo_calendar> period;  // may hold none
  // The command buttons a person can click (visible and enabled), left to
  // right.
  std::vector<rt::Ref<rt::CommandButton>> buttons;
  // The shown host grid (dw_1); may hold none.
  rt::Ref<host::u_vst_dw> grid;
};

// Finds the parts among the window's controls.
WindowParts FindParts(const rt::Window& window);

// Whether the window holds changes not saved yet: its button 保存 can be
// clicked, as a keystroke in a form or a deletion turns it on.
bool HoldsUnsavedChanges(const rt::Window& window);

// The caption a command button shows: a host button's ShownText, else its
// text.
std::string ButtonCaption(const rt::CommandButton& button);

// The caption as a person reads it, without its accelerator: "检索(&R)" ->
// "检索", "取消(ESC)" -> "取消", "&Save" -> "Save".
std::string PlainCaption(const std::string& caption);

}  // namespace app

/*
 * Sorts a window's visible controls by their kind into the parts that a terminal session shows and
 * uses, and reads button captions. The check for unsaved changes builds on that search and on the
 * plain caption, so a change to which buttons are collected also changes its answer.
 */
#include "app/window_parts.h"

#include <algorithm>
#include <string_view>

#include "module/host/u_ownbtn.h"

namespace app {

WindowParts FindParts(const rt::Window& window) {
  WindowParts parts;
  for (const rt::Ref<rt::Control>& ref : window.control()) {
    rt::Control* control = ref.Peek();
    if (control == nullptr || !control->visible) continue;
    // The first kind that fits takes the control even when its place is filled, so a second
    // visible bar is dropped and not tried as another kind.
    if (auto* bar = dynamic_cast<host::uo_outlookbar*>(control)) {
      if (!parts.bar.IsValid()) parts.bar = rt::Ref<host::uo_outlookbar>(*bar);
    } else if (auto* period = dynamic_cast<host::uo_calendar*>(control)) {
      if (!parts.period.IsValid()) parts.period = rt::Ref<host::uo_calendar>(*period);
    } else if (auto* grid = dynamic_cast<host::u_vst_dw*>(control)) {
      if (!parts.grid.IsValid()) parts.grid = rt::Ref<host::u_vst_dw>(*grid);
    } else if (auto* button = dynamic_cast<rt::CommandButton*>(control)) {
      if (button->enabled) parts.buttons.emplace_back(*button);
    }
  }
  // Buttons at the same x keep the order of the window's controls, which keeps their order the
  // same from call to call.
  std::stable_sort(parts.buttons.begin(), parts.buttons.end(),
                   [](const auto& a, const auto& b) { return a.Peek()->x < b.Peek()->x; });
  return parts;
}

bool HoldsUnsavedChanges(const rt::Window& window) {
  const WindowParts parts = FindParts(window);
  return std::any_of(parts.buttons.begin(), parts.buttons.end(), [](const rt::Ref<rt::CommandButton>& button) {
    return PlainCaption(ButtonCaption(*button.Peek())) == "保存";
  });
}

std::string ButtonCaption(const rt::CommandButton& button) {
  if (auto* own = dynamic_cast<const host::u_ownbtn*>(&button)) return own->ShownText();
  return button.text;
}

std::string PlainCaption(const std::string& caption) {
  std::string_view plain = caption;
  // The key a button names after its caption: "(&R)", or "(ESC)" for the
  // button that Esc clicks.
  const size_t open = plain.rfind('(');
  // Only the last pair of brackets, at the very end, is looked at, and it goes only when it holds
  // a key: "检索(&R)" loses it, "导出(全部)" keeps it.
  if (open != std::string_view::npos && plain.ends_with(")")) {
    const std::string_view key = plain.substr(open + 1, plain.size() - open - 2);
    if ((key.size() == 2 && key[0] == '&') || key == "ESC") plain = plain.substr(0, open);
  }
  // The marker before the letter a caption underlines, "&&" for an "&" itself.
  std::string shown;
  for (size_t i = 0; i < plain.size(); ++i) {
    // Skipping the marker copies the character after it unseen, so "A&&B" becomes "A&B"; an "&" at
    // the very end has nothing to mark and stays.
    if (plain[i] == '&' && i + 1 < plain.size()) ++i;
    shown += plain[i];
  }
  return shown;
}

}  // namespace app

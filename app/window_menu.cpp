/*
 * Lists a fixed menu and the open windows by number, and turns what a person typed, a number or a
 * name, back into an entry or window. Printing and finding windows both build the same filtered
 * list afresh, so a printed number holds only while no window opens or closes in between. The
 * finding and opening functions return an empty string for success and a message otherwise.
 */
#include "app/window_menu.h"

#include <array>
#include <charconv>
#include <ostream>
#include <vector>

#include "runtime/environment.h"

namespace app {

namespace {

constexpr std::array<MenuEntry, 2> kMenu = {{
    {"护理质量管理", "w_vomrak"},
    {"护理质量检查查询", "w_hlzlpj_hlzljccx"},
}};

// The 1-based number the text is, 0 when it is none.
size_t NumberOf(std::string_view text) {
  // The whole text must be digits: "2" gives 2, while "", "2x", "-1" and a number too large for
  // size_t give 0. As entries count from 1, 0 matches none.
  size_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// The open windows a person can switch to: those of the program's main
// session, not a response window waiting for its answer.
std::vector<rt::Ref<rt::Window>> SwitchableWindows() {
  std::vector<rt::Ref<rt::Window>> windows;
  for (const rt::Ref<rt::Window>& window : rt::Env().OpenWindows()) {
    if (window.IsValid() && !window->IsResponse()) windows.push_back(window);
  }
  return windows;
}

}  // namespace

std::span<const MenuEntry> MenuEntries() { return kMenu; }

void PrintMenu(std::ostream& out) {
  out << "菜单：\n";
  for (size_t n = 0; n < kMenu.size(); ++n) out << "  " << n + 1 << ". " << kMenu[n].caption << "\n";
}

std::string OpenMenuEntry(std::string_view entry, rt::Ref<rt::Window>& opened) {
  const size_t number = NumberOf(entry);
  for (size_t n = 0; n < kMenu.size(); ++n) {
    if (number != n + 1 && kMenu[n].caption != entry) continue;
    // The window is opened inside the dispatcher's run, and only the reference it leaves in
    // `opened` tells afterwards whether that worked.
    rt::Env().dispatcher().Run("menu", [&] { opened = rt::Open(kMenu[n].class_name); });
    if (!opened.IsValid()) return "窗口“" + std::string(kMenu[n].caption) + "”没有打开";
    return "";
  }
  return "菜单中没有“" + std::string(entry) + "”";
}

void PrintOpenWindows(std::ostream& out, const rt::Window& current) {
  out << "打开的窗口：\n";
  const std::vector<rt::Ref<rt::Window>> windows = SwitchableWindows();
  for (size_t n = 0; n < windows.size(); ++n) {
    // The mark compares the objects and not their titles, so of two windows with the same title
    // only the current one gets it.
    out << "  " << n + 1 << ". " << windows[n]->title << (&*windows[n] == &current ? "  ◀ 当前" : "") << "\n";
  }
}

std::string FindOpenWindow(std::string_view window, rt::Ref<rt::Window>& found) {
  const std::vector<rt::Ref<rt::Window>> windows = SwitchableWindows();
  const size_t number = NumberOf(window);
  for (size_t n = 0; n < windows.size(); ++n) {
    // The first position that fits by number or title wins, so a later window with the same title
    // is reached by its number.
    if (number == n + 1 || windows[n]->title == window) {
      found = windows[n];
      return "";
    }
  }
  return "没有打开的窗口“" + std::string(window) + "”";
}

bool FindLastOpenWindow(rt::Ref<rt::Window>& found) {
  const std::vector<rt::Ref<rt::Window>> windows = SwitchableWindows();
  if (windows.empty()) return false;
  found = windows.back();
  return true;
}

}  // namespace app

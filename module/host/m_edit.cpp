/*
 * Shows the edit menu as a modal window and raises the chosen item's event on the window beneath.
 * popmenu passes the menu itself as the open parameter; the pop-up builds its buttons from the
 * menu's items and writes the choice back into chosen_. popmenu reads that field once the modal
 * open returns, so the event runs after the pop-up has closed.
 */
#include "module/host/m_edit.h"

#include "module/host/application.h"
#include "module/host/u_ownbtn.h"
#include "runtime/environment.h"
#include "runtime/names.h"
#include "runtime/runtime_error.h"

namespace host {

namespace {

constexpr int32_t kItemHeight = 72;
constexpr int32_t kItemWidth = 400;

// The window a pop-up shows over: the last one opened that is still open.
rt::Ref<rt::Window> ActiveWindow() {
  std::vector<rt::Ref<rt::Window>> windows = rt::Env().OpenWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (it->IsValid() && (*it)->state() == rt::Window::State::Open) return *it;
  }
  return rt::Ref<rt::Window>();
}

}  // namespace

m_edit::m_edit()
    : items_{{"m_cut", "剪切(&T)", "yrb_cut"},
             {"m_copy", "复制(&C)", "yrb_copy"},
             {"m_paste", "粘贴(&P)", "yrb_paste"},
             {"m_selectall", "全选(&A)", "yrb_selectall"}} {
  SetClassName("m_edit");
}

const m_edit::Item* m_edit::FindItem(std::string_view name) const {
  for (const Item& item : items_) {
    if (rt::SameName(item.name, name)) return &item;
  }
  return nullptr;
}

int m_edit::popmenu(int32_t x, int32_t y) {
  // Taken before the pop-up opens, since the pop-up would then itself be the last open window.
  rt::Ref<rt::Window> window = ActiveWindow();
  if (!window.IsValid()) return -1;
  x_ = x;
  y_ = y;
  chosen_ = nullptr;
  rt::OpenWithParm("m_edit", *this);
  const Item* chosen = chosen_;
  chosen_ = nullptr;
  // The window is tested again because it may have gone while the pop-up was showing. A dismissed
  // menu leaves chosen null, raises nothing and still answers 1.
  if (chosen != nullptr && window.IsValid()) window->TriggerEvent(chosen->event);
  return 1;
}

m_edit_popup::m_edit_popup() {
  SetClassName("m_edit");
  windowtype = rt::WindowType::Response;
  maxbox = false;
  // The menu's items become buttons while the window is made: the menu is
  // the open parameter, already in the message object then.
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    menu_ = message().powerobjectparm.As<m_edit>();
    if (!menu_.IsValid()) {
      throw rt::RuntimeError(rt::ErrorKind::InvalidArgument,
                             "the edit menu pops up with an m_edit");
    }
    x = menu_->x_;
    y = menu_->y_;
    width = kItemWidth;
    // Buttons stack from the top without gaps: the four items lie at 0, 72, 144 and 216, the
    // cancel button at 288, and the window becomes 360 high.
    int32_t top = 0;
    for (const m_edit::Item& item : menu_->items()) {
      rt::Ref<u_ownbtn> button = CreateControl<u_ownbtn>(item.name);
      button->text = item.text;
      button->x = 0;
      button->y = top;
      button->width = kItemWidth;
      button->height = kItemHeight;
      top += kItemHeight;
      // The handler captures its own copy of the name, as the loop's reference ends before any
      // click.
      const std::string name = item.name;
      button->ExtendEvent("clicked", [this, name] { Choose(name); });
    }
    rt::Ref<u_ownbtn> dismiss = CreateControl<u_ownbtn>("cb_cancel");
    dismiss->text = "取消(ESC)";
    dismiss->cancel = true;
    dismiss->y = top;
    dismiss->width = kItemWidth;
    dismiss->height = kItemHeight;
    height = top + kItemHeight;
    dismiss->ExtendEvent("clicked", [this] { Dismiss(); });
    return std::nullopt;
  });
}

int m_edit_popup::Choose(std::string_view item) {
  const m_edit::Item* found = menu_.IsValid() ? menu_->FindItem(item) : nullptr;
  if (found == nullptr) return -1;
  // Points into the menu's items_, which is filled in the constructor and not changed afterwards,
  // so the pointer holds while the menu lives.
  menu_->chosen_ = found;
  rt::Close(*this);
  return 1;
}

void m_edit_popup::Dismiss() { rt::Close(*this); }

}  // namespace host

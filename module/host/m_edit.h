// m_edit: the host's edit menu, with cut, copy, paste and select all.
//
// A script creates an instance and pops it up at a position with
// popmenu(x, y). The pop-up is modal: popmenu shows it over the window that
// is active then (the last one opened that is still open) and returns once
// the person has chosen an item or dismissed it. A chosen item raises its
// event on that window, the host's edit command: m_cut yrb_cut, m_copy
// yrb_copy, m_paste yrb_paste, m_selectall yrb_selectall. The instance can
// be released as soon as popmenu has returned: the command has reached the
// window by then.
//
// The pop-up itself is the response window of class "m_edit"
// (m_edit_popup): its buttons are the menu's items, named like them, and
// its cb_cancel (Esc) or its close box dismisses it. A front end shows it like any response
// window; tests play the person with InModal("m_edit", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control.h"
#include "runtime/object.h"
#include "runtime/window.h"

namespace host {

class m_edit : public rt::PowerObject {
 public:
  struct Item {
    std::string name;   // "m_copy"
    std::string text;   // "复制(&C)"
    std::string event;  // the edit command's event the item raises: "yrb_copy"
  };

  m_edit();

  // The items, in the order the menu shows them.
  const std::vector<Item>& items() const { return items_; }

  // Pops the menu up at `x`, `y` (in the units of the window it is shown
  // over) and returns when the person has chosen or dismissed it; a chosen
  // item's event has then run on that window. 1, or -1 when no window is
  // open to show it over.
  int popmenu(int32_t x, int32_t y);

  // The item of that name (any letter case), or nullptr.
  const Item* FindItem(std::string_view name) const;

 private:
  friend class m_edit_popup;

  std::vector<Item> items_;
  int32_t x_ = 0;  // where the pop-up shows
  int32_t y_ = 0;
  const Item* chosen_ = nullptr;  // set by the pop-up
};

// The pop-up of an m_edit instance, opened by popmenu with the instance as
// its object parameter; its class name is "m_edit".
class m_edit_popup : public rt::Window {
 public:
  m_edit_popup();

  // ---- A person's actions -----------------------------------------------------

  // Chooses the item of that name and closes the pop-up. 1, or -1 when the
  // menu has no such item.
  int Choose(std::string_view item);
  // Closes the pop-up without a choice.
  void Dismiss();

 private:
  rt::Ref<m_edit> menu_;
};

}  // namespace host

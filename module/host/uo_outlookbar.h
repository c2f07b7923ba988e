// uo_outlookbar: the host's outlook bar (the main window's dw_bar).
//
// The bar keeps a list of items, each with a group text, a caption, a
// picture and an id; an item added with "PARENT" is a parent, and items
// whose group text equals a parent's caption are its children. It is drawn
// as a DataWindow with one row per shown item and the columns `iconid` and
// `icontext`, so scripts use RowCount, Find, Describe, Modify and the object
// notation on it.
//
// of_paint shows the open group: the group of the item added last since
// of_clear. A build that ends with the children of a parent thus shows the
// children from row 1 on, and a build that ends in the first group shows
// that group's items.
//
// A person's click on a row raises ue_itemclicked(row, iconid, "", "",
// "trigger"), a right click ue_itemrightclicked with the same arguments.
// The bar's own script of ue_itemclicked runs before any descendant's: it
// keeps the previous item in ii_oldiconid, the clicked one in ii_iconid, and
// highlights the clicked row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow_control.h"
#include "runtime/value.h"

namespace host {

class uo_outlookbar : public rt::DataWindowControl {
 public:
  struct Item {
    std::string group;
    std::string caption;
    std::string picture;
    int32_t id = 0;
    bool parent = false;
  };

  uo_outlookbar();

  // Removes every item. 1.
  int of_clear();
  // Appends an item; with `kind` "PARENT" (any letter case) a parent item.
  // Answers the item's number, or -1 for a null id.
  int of_additem(std::string_view group, std::string_view caption, std::string_view picture,
                 const rt::Value& id);
  int of_additem(std::string_view group, std::string_view caption, std::string_view picture,
                 const rt::Value& id, std::string_view kind);
  // Draws the open group's items as the bar's rows. 1.
  int of_paint();

  // The items added since of_clear, in order.
  const std::vector<Item>& items() const { return items_; }

  // Caption colours of the highlight: the current row, every other row.
  static constexpr int32_t kHighlightColor = 8421631;  // Rgb(255,128,128)
  static constexpr int32_t kCaptionColor = 12347757;   // Rgb(109,105,188)

  int16_t ii_groupsonbottom = 1;
  int16_t ii_groupsontop = 1;
  int16_t ii_iconid = 0;
  int16_t ii_oldiconid = 0;

  // The bar's own handling of an item click (the host script).
  void HandleItemClicked(long row, int32_t iconid);

  // The DataWindow object the bar draws itself with.
  static constexpr std::string_view kDataObject = "d_outlookbar";

 private:
  std::vector<Item> items_;
};

}  // namespace host

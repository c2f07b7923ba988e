// u_ownbtn: the host's picture button, the class of every command button.
//
// Its tag holds the picture file and the tool tip joined by "&"
// ("pic\ico\save.ico&保存vomrak（快捷键：ALT+S）"); either part may be
// empty, and a tag without "&" is all picture. The host class has no clicked
// script of its own; a script's clicked runs even while the button is
// disabled, a person's click only while it is enabled (CommandButton).
#pragma once

#include <string>

#include "runtime/control.h"

namespace host {

class u_ownbtn : public rt::CommandButton {
 public:
  u_ownbtn();

  // Gives the button what a window's create script sets for each of its
  // buttons: caption, tag, place in the window's row of buttons and tab
  // order; the size stays the class's own.
  void Lay(std::string caption, std::string picture_and_tip, int32_t left, int32_t top,
           int32_t tab_order);

  // The picture part of the tag: a path, a bare file name or "".
  std::string PictureName() const;
  // The tool-tip part of the tag, "" when there is none.
  std::string ToolTip() const;
  // The caption shown: `text`, or for a button without text of its own the
  // host's caption of its picture ("打印" for print.ico, "删除" for
  // recycle.ico, ...), else "".
  std::string ShownText() const;
};

}  // namespace host

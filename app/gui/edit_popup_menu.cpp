/*
 * Turns the pop-up's visible command buttons into menu items and, once the menu has closed, clicks
 * the button that was chosen. The button's name, kept as the item's object name, carries the
 * choice back to the pop-up.
 */
#include "app/gui/edit_popup_menu.h"

#include <QAction>
#include <QMenu>
#include <string>

#include "app/gui/view_board.h"
#include "app/gui/window_place.h"
#include "app/gui/window_view.h"
#include "module/host/m_edit.h"
#include "runtime/control.h"
#include "runtime/scripted_frontend.h"

namespace app::gui {

bool IsEditPopup(const rt::Window& window) {
  return dynamic_cast<const host::m_edit_popup*>(&window) != nullptr;
}

void RunEditPopup(ViewBoard& board, rt::Window& popup, WindowView* opener) {
  QMenu menu(opener);
  menu.setObjectName(QString::fromStdString(popup.ClassName()));
  std::string cancel;
  for (const rt::Ref<rt::Control>& ref : popup.control()) {
    auto* button = dynamic_cast<rt::CommandButton*>(ref.Peek());
    if (button == nullptr || !button->visible) continue;
    // The cancel button gets no item; its name is kept for a menu closed without a choice.
    if (button->cancel) {
      cancel = button->name();
      continue;
    }
    QAction* item = menu.addAction(QString::fromStdString(button->text));
    item->setObjectName(QString::fromStdString(button->name()));
    item->setEnabled(button->enabled);
  }
  // At the pointer when a right click pops it up; else where the module
  // places it.
  QAction* chosen = menu.exec(board.pointer().value_or(ScreenPlaceOf(popup, opener)));
  rt::Ref<rt::Window> target(popup);
  // exec gives nullptr on dismissal. Without a visible cancel button the name is then empty, and
  // nothing is clicked.
  const std::string name = chosen != nullptr ? chosen->objectName().toStdString() : cancel;
  if (name.empty() || !target.IsValid()) return;
  board.Act(name + ".clicked", [&] { rt::PersonClick(*target, name); });
}

}  // namespace app::gui

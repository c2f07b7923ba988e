// The host's frame window: the menu from which the module's windows open
// by name (the main window w_vomrak and the inspection query
// w_hlzlpj_hlzljccx), the Window menu that arranges the open windows and
// brings the one chosen forward, and the work space in which they are
// shown. Closing a window's frame, or the frame window itself, closes the
// windows through their closequery; a window that stays open keeps the
// frame open.
//
// Its status bar tells the notices of work done (a record saved, a file
// written) until the person's next action, and keeps the logged-on staff
// member and department shown at its right. It opens where it was last closed, or at a first start with
// a size the screen holds (frame_place.h), and keeps its size and place in
// the person's settings when it closes.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <string>

#include "app/gui/qt_frontend.h"

class QLabel;
class QMdiArea;
class QMenu;

namespace app::gui {

class FrameWindow : public QMainWindow, public QtFrontEnd::Place {
 public:
  FrameWindow(QtFrontEnd& person, const std::string& hospital);

  // Opens the module's window of that class, or brings it forward.
  void OpenModuleWindow(const std::string& class_name);
  // Fills the Window menu: cascade and tile, then each open window by its
  // title, the active one checked; choosing one makes it active.
  void ListWindows(QMenu& menu);

  // Shows the logged-on staff member and department (host::login()).
  void ShowStaff();

  void Show(WindowView* view) override;
  void TakeBack(WindowView* view) override;
  // The notice, with the time it was told (marked 再次 when it tells the
  // same as the last one), stays in the status bar until the person's next
  // action.
  void ShowNotice(const QString& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtFrontEnd& person_;
  // Makes `sub` the window the person works in, and active.
  void Choose(QMdiSubWindow* sub);

  QMdiArea* area_;
  QLabel* staff_;
  QString last_notice_;
  // The person's settings: the frame's size and place.
  QSettings settings_{"kestrova", "kestrova"};
};

}  // namespace app::gui

// The desktop front end: the module's windows and the host's questions as
// desktop windows and dialogs.
//
// A window that opens is shown in the place the front end is given (the
// frame window's work space, or a window of its own when there is none) and
// taken away when it closes. A response window is shown as a modal dialog
// (response_dialog.h), the edit pop-up as a pop-up menu
// (edit_popup_menu.h): RunModal runs the desktop's event loop until the
// window has closed.
// Message boxes show their title, text, picture and button set, with the
// default button and Esc (or the close box) answering the last button of a
// set with several. The printer set-up asks to confirm the print folder,
// and each print written is shown page by page (print_preview.h) and then
// told as a notice; the save-file chooser opens in the person's documents
// folder, proposes the name and the file kind and adds the kind's
// extension to a name without one. Notices of work done go to the place's
// status bar; with no place there is no status bar, and they are written to
// the program's error output instead. The busy box stays shown until
// hidden; run-time and database errors are shown as the host reports them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "app/gui/view_board.h"
#include "runtime/frontend.h"

class QEventLoop;
class QLabel;

namespace app::gui {

class WindowView;

class QtFrontEnd : public rt::FrontEnd {
 public:
  QtFrontEnd() = default;
  ~QtFrontEnd() override;

  // Where the windows that are not response windows are shown; each is
  // handed over in a view of its own, and taken back with TakeBack.
  class Place {
   public:
    virtual ~Place() = default;
    virtual void Show(WindowView* view) = 0;
    virtual void TakeBack(WindowView* view) = 0;
    // Shows a notice of work done where the person reads the status.
    virtual void ShowNotice(const QString& text) = 0;
  };
  // Sets the place; nullptr shows each window on its own.
  void SetPlace(Place* place) { place_ = place; }

  int MessageBox(const rt::MessageBoxRequest& request) override;
  void WindowOpened(rt::Window& window) override;
  void WindowClosed(rt::Window& window) override;
  void RunModal(rt::Window& window) override;
  bool PrintSetup(const rt::PrintSetupRequest& request) override;
  void Printed(const std::string& pdf_path) override;
  std::optional<std::string> SaveFile(const rt::SaveFileRequest& request) override;
  void Notice(const std::string& text) override;
  void ShowBusy(const std::string& text) override;
  void HideBusy() override;
  void ReportRuntimeError(const rt::RuntimeErrorReport& report) override;
  void ReportDatabaseError(const rt::DatabaseErrorReport& report) override;

  ViewBoard& board() { return board_; }
  // The view of an open window, nullptr when it has none.
  WindowView* ViewOf(const rt::Window& window) const;

 private:
  // The view of the open window below `window`, which opened it; nullptr
  // when none is drawn.
  WindowView* OpenerOf(const rt::Window& window) const;

  ViewBoard board_;
  Place* place_ = nullptr;
  std::map<const rt::Window*, QPointer<WindowView>> views_;
  std::map<const rt::Window*, QEventLoop*> modal_loops_;
  QPointer<QLabel> busy_;
};

}  // namespace app::gui

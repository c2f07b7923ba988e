// A module window drawn as a desktop widget, redrawn from the window's
// controls after each of a person's actions (view_board.h).
//
// From top to bottom: the period input, the window's own command buttons
// (their shown texts, tool-tips and enabled state), texts, edits, password
// fields (password_field.h), the date window's calendar (date_chooser.h)
// and the filter dialog's lists (filter_line_view.h) in lines as the window
// places them (the same band down, left to right; Tab goes from field to
// field in that order), then the outlook bar (outlook_bar_view.h) beside
// the window's DataWindow controls, and the status line. A DataWindow
// control is drawn while it is visible; one whose drawing the module has
// left off at the end of a turn keeps showing its last drawing until its
// drawing is on again.
// The desktop's focus follows the window's when the module moves it: the
// current field of the DataWindow control that has it, or the control that
// has it, while the person works in this window; a form that comes to show
// a new record puts it in its first editable field.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "module/host/password_edit.h"
#include "module/host/w_date.h"
#include "runtime/datawindow_control.h"
#include "runtime/ref.h"
#include "runtime/window.h"

namespace app::gui {

class ViewBoard;
class DataWindowWidget;

class WindowView : public QWidget {
 public:
  WindowView(ViewBoard& board, rt::Window& window, QWidget* parent = nullptr);
  ~WindowView() override;

  // Draws the window again from its controls; a closed window is left as
  // last drawn.
  void Redraw();
  // Takes over the command buttons' enabled state and captions without
  // drawing the window anew, as each keystroke in a field may change them
  // (the save button lights up as the person types).
  void FollowButtons();
  // Puts the desktop's focus where the window has its focus (the current
  // field of a DataWindow control, or the control itself); nothing when it
  // has none.
  void TakeFocus();
  // The person closes the window (its close box): its closequery may keep
  // it open.
  void PersonClose();

  // Runs the person's action on the window's control `control` as the
  // turn "control.event". The window's focus going to that control, as a
  // person's click or typed text puts it there, is where the person works
  // and leaves the desktop's focus where it is (on the next field after a
  // Tab, in the password field after Enter).
  void PersonActs(const std::string& control, std::string_view event,
                  const std::function<void(rt::Window&)>& action);

  rt::Window* window() const { return window_.Peek(); }
  // The drawing of the DataWindow control `name`, nullptr when none.
  DataWindowWidget* Grid(std::string_view name) const;

 private:
  QWidget* BuildContent();
  // The window's own buttons, texts, edits and password fields in lines,
  // chained in the tab order as drawn; nullptr when it has none.
  QWidget* ControlLines();
  // The drawing of one of them, nullptr for a control drawn elsewhere
  // (DataWindows, the period, the bar).
  QWidget* OwnControl(rt::Control& control, QWidget* lines);
  // The drawing of a password field: the last one, with what the person
  // has typed, else a new one.
  QWidget* DrawPassword(host::PasswordEdit& field);
  // The drawing of the date window's date (date_chooser.h): the last one,
  // where the person is in its calendar, else a new one.
  QWidget* DrawDateChooser(host::w_date& window);
  // A drawing of kind T named `name` in the content drawn last, nullptr
  // when none.
  template <class T>
  T* LastDrawing(const std::string& name) const;
  // The drawing of a DataWindow control in the new content: drawn anew
  // and scrolled as the last one was, or the last one itself while the
  // control's drawing is off.
  QWidget* DrawGrid(rt::DataWindowControl& dw, QWidget* content);
  // Puts the desktop's focus where the window has its focus (the current
  // field of a DataWindow control, or the control itself) when that has
  // moved since the last drawing; else back on the widget of the new
  // drawing that stands where the focus was (`had_focus`, FocusPath).
  void FollowFocus(const QStringList& had_focus);
  // Whether the person works in this window: the desktop's focus is in it,
  // or in no window's view.
  bool PersonWorksHere() const;
  // A form that has come to show a new record (New) takes the focus in its
  // first editable field, unless the person is in one of its fields already.
  void StartNewRecords();
  // The names from the content down to the widget that has the desktop's
  // focus, or that its window gives the focus back to when a dialog over
  // it closes; empty when the focus is elsewhere.
  QStringList FocusPath() const;
  // The widget of the content at that path, nullptr when none.
  QWidget* AtPath(const QStringList& path) const;

  ViewBoard& board_;
  rt::Ref<rt::Window> window_;
  QWidget* content_ = nullptr;
  std::string focus_;  // the window's focus at the last drawing: control[.column]
  std::set<std::string> new_records_;  // control/DataObject of each form showing a new record
};

}  // namespace app::gui

// The desktop drawing of the date window's date (w_date's em_date): the
// typed date above a month calendar.
//
// The calendar opens on the date the window proposes (its today unless
// something else was typed), marks the window's today in bold and
// underlined, and goes by day with the arrow keys and by month with PgUp and
// PgDn or its arrows. Each day the person selects, by key or click, is the
// person's pick into em_date; Enter or a double click on a day picks it and
// confirms it as cb_ok does. Esc is the dialog's and closes as cb_cancel.
// The typed date is handed to the window when the person leaves it or
// presses Enter, as any edit of a window.
//
// The window's view keeps the drawing from one redraw to the next, so that
// the person's place in the calendar stays; Follow then takes over what the
// window holds.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QWidget>

#include "module/host/w_date.h"
#include "runtime/ref.h"

namespace app::gui {

class WindowView;

class DateChooser : public QWidget {
 public:
  DateChooser(WindowView& view, host::w_date& window);

  // Takes over the window's date: the typed text, the day selected.
  void Follow();

  QCalendarWidget* calendar() const { return calendar_; }

 private:
  // The person's pick of `day` into em_date (nothing when em_date holds it
  // already).
  void Pick(const QDate& day);
  // Marks the window's today, once the window knows it.
  void MarkToday();
  // Hands the typed text to the window (nothing when it holds it already).
  void HandTyped();

  WindowView& view_;
  rt::Ref<host::w_date> window_;
  QLineEdit* typed_;
  QCalendarWidget* calendar_;
  QDate marked_;  // the day marked as today; invalid while none is
};

}  // namespace app::gui

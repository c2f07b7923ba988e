// w_date: the host's date window.
//
// A date button opens it as a response window with OpenWithParm(w_date,
// str_calendar) (str_calendar.h); the window places itself at the request's
// x and y. Its edit em_date (mask "yyyy-mm-dd") proposes the database
// server's today, or the workstation's when the server time cannot be read,
// and has the focus as the window opens.
//
// The answer, left in message.stringparm when the window closes however it
// closes: the chosen date as "yyyy-mm-dd", or "" when none was chosen. A
// text that is no valid date is never answered: confirming it is refused
// with a notice and the window stays open.
//
// A person's actions: typing into em_date, or picking a day (as a front end's
// calendar does, which writes the day into em_date), cb_ok (Enter) to
// confirm, cb_cancel (Esc) to close without a date. The functions below do
// the same for a front end and for tests.
#pragma once

#include <string_view>

#include "module/host/w_dialog.h"
#include "runtime/control.h"
#include "runtime/value.h"

namespace host {

class w_date : public w_dialog {
 public:
  w_date();

  rt::Ref<rt::EditMask> em_date;

  // ---- A person's actions -----------------------------------------------------

  // Types `text` into em_date.
  void TypeDate(std::string_view text);
  // Writes `day` into em_date in its mask, as a calendar's pick.
  void PickDate(const rt::Date& day);
  // Closes answering the typed date. 1, or -1 when the text is no valid
  // date (a notice says so; the window stays open).
  int Confirm();
  // Closes without a date.
  void Cancel();

  // ---- What a front end shows ---------------------------------------------------

  // The date em_date's text reads as; null when it reads as none.
  rt::Value TypedDate() const;
  // The day the window counts as today: the one it proposed as it opened
  // (null before it opens).
  const rt::Value& Today() const { return today_; }

 private:
  rt::Value answer_ = rt::Value("");
  rt::Value today_ = rt::Value::Null(rt::Type::Date);
};

}  // namespace host

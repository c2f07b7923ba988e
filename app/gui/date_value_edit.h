// The desktop drawing of a date value typed as text (the filter dialog's
// value of a date column): a date edit, with the time of day to the minute
// for a column that holds one, and a calendar that drops down.
//
// It stands for the text the window holds: blank while that is empty or
// reads as no date, else the date it reads as ("yyyy-mm-dd", or with
// "hh:mm" after a blank). A blank edit opens on today once the person
// starts on it. What the person made of it is handed on, as the same kind
// of text, when the person leaves it, presses Enter or picks a day in the
// calendar.
#pragma once

#include <QDateTimeEdit>
#include <functional>
#include <string>

namespace app::gui {

class DateValueEdit : public QDateTimeEdit {
 public:
  // `done` is given the text whenever the person has finished with it.
  DateValueEdit(const std::string& text, bool with_time, std::function<void(const std::string&)> done);

  // The text the edit stands for: "" while blank.
  std::string Text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool Blank() const { return dateTime() == minimumDateTime(); }
  // Leaves the blank for today, where the person starts.
  void StartOnToday();

  bool with_time_;
};

}  // namespace app::gui

#include "app/gui/date_value_edit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStringList>

namespace app::gui {

namespace {

// The day that stands for the blank: no value a person looks for.
const QDateTime kBlank(QDate(1900, 1, 1), QTime(0, 0));

// The date and time the text reads as, with one or two digits for the
// month, the day and the time's parts; invalid when it reads as none.
QDateTime ReadDate(const std::string& text) {
  const QString trimmed = QString::fromStdString(text).trimmed();
  for (const char* format : {"yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d"}) {
    const QDateTime read = QDateTime::fromString(trimmed, format);
    if (read.isValid()) return read;
  }
  return {};
}

}  // namespace

DateValueEdit::DateValueEdit(const std::string& text, bool with_time,
                             std::function<void(const std::string&)> done)
    : with_time_(with_time) {
  setDisplayFormat(with_time ? "yyyy-MM-dd HH:mm" : "yyyy-MM-dd");
  setCalendarPopup(true);
  setMinimumDateTime(kBlank);
  setSpecialValueText(" ");  // the blank shows nothing
  const QDateTime read = ReadDate(text);
  setDateTime(read.isValid() && read > kBlank ? read : kBlank);
  auto hand = [this, done] { done(Text()); };
  QObject::connect(this, &QAbstractSpinBox::editingFinished, this, hand);
  QObject::connect(calendarWidget(), &QCalendarWidget::clicked, this, hand);
  QObject::connect(calendarWidget(), &QCalendarWidget::activated, this, hand);
}

std::string DateValueEdit::Text() const {
  if (Blank()) return "";
  return dateTime().toString(with_time_ ? "yyyy-MM-dd HH:mm" : "yyyy-MM-dd").toStdString();
}

void DateValueEdit::StartOnToday() {
  if (Blank()) setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void DateValueEdit::keyPressEvent(QKeyEvent* event) {
  // Tab and Enter go on as the person meant; a key that edits starts on today.
  const bool passes = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                      event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                      event->key() == Qt::Key_Escape;
  if (!passes) {
    const bool was_blank = Blank();
    StartOnToday();
    // A date typed into a blank edit replaces today's from its year on,
    // rather than editing the year today proposes.
    if (was_blank && !event->text().isEmpty() && event->text().front().isDigit()) {
      setSelectedSection(QDateTimeEdit::YearSection);
    }
  }
  QDateTimeEdit::keyPressEvent(event);
}

void DateValueEdit::mousePressEvent(QMouseEvent* event) {
  StartOnToday();
  QDateTimeEdit::mousePressEvent(event);
}

}  // namespace app::gui

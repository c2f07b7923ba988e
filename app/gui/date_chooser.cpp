#include "app/gui/date_chooser.h"

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <string>

#include "app/gui/window_view.h"
#include "runtime/scripted_frontend.h"
#include "runtime/value.h"

namespace app::gui {

namespace {

// The day a date value of the window stands for; an invalid day for null.
QDate DayOf(const rt::Value& date) {
  if (date.IsNull()) return {};
  const rt::Date day = date.AsDate();
  return QDate(day.Year(), day.Month(), day.Day());
}

}  // namespace

DateChooser::DateChooser(WindowView& view, host::w_date& window)
    : view_(view), window_(window), typed_(new QLineEdit), calendar_(new QCalendarWidget) {
  const QString name = QString::fromStdString(window.em_date->name());
  setObjectName(name);
  typed_->setObjectName(name);
  calendar_->setObjectName("calendar");
  calendar_->setGridVisible(true);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(typed_);
  layout->addWidget(calendar_);
  // The person starts in the calendar, where the keys move by day.
  setFocusProxy(calendar_);
  QObject::connect(typed_, &QLineEdit::editingFinished, this, [this] { HandTyped(); });
  QObject::connect(calendar_, &QCalendarWidget::selectionChanged, this,
                   [this] { Pick(calendar_->selectedDate()); });
  // Enter and a double click on a day.
  QObject::connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& day) {
    Pick(day);
    if (!window_.IsValid()) return;
    const std::string ok = window_->cb_ok->name();
    view_.PersonActs(ok, "clicked", [&](rt::Window& window) { rt::PersonClick(window, ok); });
  });
  Follow();
}

void DateChooser::Follow() {
  if (!window_.IsValid()) return;
  const QSignalBlocker quiet(calendar_);
  setEnabled(window_->em_date->enabled);
  MarkToday();
  typed_->setText(QString::fromStdString(window_->em_date->text));
  QDate shown = DayOf(window_->TypedDate());
  if (!shown.isValid()) shown = DayOf(window_->Today());
  if (!shown.isValid()) shown = QDate::currentDate();
  calendar_->setSelectedDate(shown);
  calendar_->setCurrentPage(shown.year(), shown.month());
}

void DateChooser::MarkToday() {
  const QDate today = DayOf(window_->Today());
  if (!today.isValid() || today == marked_) return;
  // The window knows its today once it has opened, after it is first drawn.
  if (marked_.isValid()) calendar_->setDateTextFormat(marked_, QTextCharFormat());
  QTextCharFormat marked = calendar_->dateTextFormat(today);
  marked.setFontWeight(QFont::Bold);
  marked.setFontUnderline(true);
  calendar_->setDateTextFormat(today, marked);
  marked_ = today;
}

void DateChooser::Pick(const QDate& day) {
  if (!window_.IsValid() || !day.isValid()) return;
  if (DayOf(window_->TypedDate()) == day) return;
  const std::optional<rt::Date> picked = rt::Date::FromYmd(day.year(), day.month(), day.day());
  if (!picked) return;  // a day the calendar shows is always one the window knows
  const std::string name = window_->em_date->name();
  view_.PersonActs(name, "modified", [&](rt::Window& window) {
    auto& date = static_cast<host::w_date&>(window);
    // The window's focus goes to the date the person picks into.
    date.em_date->SetFocus();
    date.PickDate(*picked);
  });
}

void DateChooser::HandTyped() {
  if (!window_.IsValid()) return;
  const std::string typed = typed_->text().toStdString();
  if (typed == window_->em_date->text) return;
  const std::string name = window_->em_date->name();
  view_.PersonActs(name, "modified", [&](rt::Window& window) { rt::PersonSetText(window, name, typed); });
}

}  // namespace app::gui

// Date and time functions of builtins.h.
#include <chrono>
#include <ctime>
#include <string>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// Marked [[noreturn]] so that DayOf and TimeOf can end with this call and need no return value for
// a refused type. The message starts with the script function's name, which each caller passes
// down as text.
[[noreturn]] void ThrowArgument(std::string_view function, const Value& value) {
  throw RuntimeError(ErrorKind::InvalidArgument, std::string(function) + " does not take a " +
                                                     std::string(TypeName(value.type())));
}

// The date of a date or date-time argument.
Date DayOf(std::string_view function, const Value& value) {
  if (value.type() == Type::Date) return value.AsDate();
  if (value.type() == Type::DateTime) return value.AsDateTime().date;
  ThrowArgument(function, value);
}

// The time of a time or date-time argument.
Time TimeOf(std::string_view function, const Value& value) {
  if (value.type() == Type::Time) return value.AsTime();
  if (value.type() == Type::DateTime) return value.AsDateTime().time;
  ThrowArgument(function, value);
}

// The workstation's local date and time of day, to the microsecond.
DateTime LocalNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Seconds and microseconds both come from the one reading in `now`, so the fraction belongs to
  // the same moment as the calendar fields.
  const int64_t micros =
      duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1. tm_sec may be 60
  // in a leap second; it is held at 59 because the result of FromHms is dereferenced without a
  // test.
  return DateTime{*Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                  *Time::FromHms(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                                 static_cast<int>(micros < 0 ? 0 : micros))};
}

}  // namespace

Value Today() { return Value(LocalNow().date); }

Value Now() { return Value(LocalNow().time); }

Value RelativeDate(const Value& date, const Value& days) {
  // Nulls are answered before DayOf looks at the type, so a null of any type gives a null date and
  // not an error. The other functions here keep the same order.
  if (date.IsNull() || days.IsNull()) return Value::Null(Type::Date);
  const Date day = DayOf("RelativeDate", date);
  const int64_t n = Long(days).AsInt();
  return Value(day.AddDays(static_cast<int32_t>(n)));
}

Value DaysAfter(const Value& date1, const Value& date2) {
  if (date1.IsNull() || date2.IsNull()) return Value::Null(Type::Long);
  // The result is positive when date2 is the later one. The time of day of a date-time plays no
  // part: from 23:59 to 00:01 on the next day is 1.
  return Value::Long(DayOf("DaysAfter", date2).Days() - DayOf("DaysAfter", date1).Days());
}

Value SecondsAfter(const Value& moment1, const Value& moment2) {
  if (moment1.IsNull() || moment2.IsNull()) return Value::Null(Type::Long);
  int64_t micros = 0;
  if (moment1.type() == Type::DateTime && moment2.type() == Type::DateTime) {
    const DateTime a = moment1.AsDateTime();
    const DateTime b = moment2.AsDateTime();
    // The day count is widened to 64 bits before it is multiplied by the microseconds of a day,
    // which would overflow 32 bits. From 23:59:59 to 00:00:01 on the next day: 86,400,000,000 +
    // 1,000,000 - 86,399,000,000 = 2,000,000, which is 2 seconds.
    micros = (int64_t{b.date.Days()} - a.date.Days()) * 86'400'000'000 + b.time.Micros() -
             a.time.Micros();
  } else if (moment1.type() == Type::Time && moment2.type() == Type::Time) {
    // Plain times carry no day, so nothing wraps at midnight: from 23:00 to 01:00 gives -79200.
    micros = moment2.AsTime().Micros() - moment1.AsTime().Micros();
  } else {
    // Two date-times or two times are required; a mixed pair is refused, and so is a plain date.
    ThrowArgument("SecondsAfter", moment1.type() == Type::Time ? moment2 : moment1);
  }
  // Integer division drops the fraction toward zero: 1.9 seconds give 1 and -1.9 give -1.
  return Value::Long(micros / 1'000'000);
}

Value Year(const Value& date) {
  if (date.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(DayOf("Year", date).Year());
}

Value Month(const Value& date) {
  if (date.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(DayOf("Month", date).Month());
}

Value Day(const Value& date) {
  if (date.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(DayOf("Day", date).Day());
}

Value Hour(const Value& time) {
  if (time.IsNull()) return Value::Null(Type::Integer);
  // TimeOf refuses a plain date, so Hour, Minute and Second raise an error for one and do not
  // answer 0.
  return Value::Integer(TimeOf("Hour", time).Hour());
}

Value Minute(const Value& time) {
  if (time.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(TimeOf("Minute", time).Minute());
}

Value Second(const Value& time) {
  if (time.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(TimeOf("Second", time).Second());
}

Value DayNumber(const Value& date) {
  if (date.IsNull()) return Value::Null(Type::Integer);
  return Value::Integer(DayOf("DayNumber", date).DayNumber());
}

}  // namespace rt

// Dates, times and Values of value.h. The decimal is in decimal.cpp.
#include "runtime/value.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/runtime_error.h"
#include "sqldb/civil_date.h"

namespace rt {
namespace {

constexpr int64_t kMicrosPerDay = 86'400'000'000;
constexpr int64_t kMillisPerDay = 86'400'000;

// Rounds the quotient down where C++ division cuts towards zero, by taking off one when there is a
// remainder and the signs differ. FloorDiv(-1, 86'400'000) is 0 - 1 = -1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// ---- Date -------------------------------------------------------------------

std::optional<Date> Date::FromYmd(int year, int month, int day) {
  // Tested before the day, so that DaysInMonth is asked only about a month from 1 to 12.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > sqldb::DaysInMonth(year, month)) return std::nullopt;
  return Date(static_cast<int32_t>(sqldb::DaysFromCivil({year, month, day})));
}

int Date::Year() const { return sqldb::CivilFromDays(days_).year; }
int Date::Month() const { return sqldb::CivilFromDays(days_).month; }
int Date::Day() const { return sqldb::CivilFromDays(days_).day; }

// The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
// again for days before 1970. Day -5 (1969-12-27) gives -1, then 6, then 7, a Saturday.
int Date::DayNumber() const {
  // 1970-01-01 was a Thursday, the fifth day of a week that starts on Sunday.
  return static_cast<int>(((days_ + 4) % 7 + 7) % 7) + 1;
}

// ---- Time -------------------------------------------------------------------

std::optional<Time> Time::FromHms(int hour, int minute, int second, int micro) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  if (micro < 0 || micro > 999'999) return std::nullopt;
  // Widening the hour to 64 bits carries the whole sum with it: 23:59:59.999999 is 86'399'999'999,
  // which no 32-bit int holds.
  return Time(((int64_t{hour} * 60 + minute) * 60 + second) * 1'000'000 + micro);
}

// The hour needs no remainder as long as micros_ stays below one day, which FromMicros leaves to
// its caller. For the minute, 13:05:07 is 47'107'000'000 micros, or 785 whole minutes, and 785 %
// 60 is 5.
int Time::Hour() const { return static_cast<int>(micros_ / 3'600'000'000); }
int Time::Minute() const { return static_cast<int>(micros_ / 60'000'000 % 60); }
int Time::Second() const { return static_cast<int>(micros_ / 1'000'000 % 60); }
int Time::Microsecond() const { return static_cast<int>(micros_ % 1'000'000); }

// ---- DateTime ---------------------------------------------------------------

double DateTime::ToJulian() const {
  // The cast makes this a floating division; between integers the fraction of the day would be
  // lost. Noon adds 43'200'000'000 / 86'400'000'000 = 0.5.
  return sqldb::kJulianOfUnixEpoch + date.Days() + static_cast<double>(time.Micros()) / kMicrosPerDay;
}

DateTime DateTime::FromJulian(double julian) {
  // Must come before llround, which has no defined result for a NaN or an infinity.
  if (!std::isfinite(julian)) {
    throw RuntimeError(ErrorKind::InvalidConversion, "a Julian day that is no number");
  }
  // Rounded before the split into day and time, so that a moment a hair before midnight moves on
  // to the next day instead of giving a time of 24:00.
  const int64_t millis = std::llround((julian - sqldb::kJulianOfUnixEpoch) * kMillisPerDay);
  // Rounding down keeps the time of day from 0 to 86'399'999 ms before 1970 too: -1 ms becomes day
  // -1 at 23:59:59.999, not day 0 with a negative time.
  const int64_t days = FloorDiv(millis, kMillisPerDay);
  const int64_t millis_of_day = millis - days * kMillisPerDay;
  return DateTime{Date::FromDays(static_cast<int32_t>(days)), Time::FromMicros(millis_of_day * 1000)};
}

// ---- Type and Value ---------------------------------------------------------

std::string_view TypeName(Type type) {
  switch (type) {
    case Type::Any: return "any";
    case Type::Boolean: return "boolean";
    case Type::Integer: return "integer";
    case Type::Long: return "long";
    case Type::Decimal: return "decimal";
    case Type::Real: return "real";
    case Type::String: return "string";
    case Type::Date: return "date";
    case Type::DateTime: return "datetime";
    case Type::Time: return "time";
    case Type::Blob: return "blob";
  }
  // Reached only by a value that is none of the enumerators.
  return "any";
}

Value Value::Integer(int64_t n) {
  Value v;
  v.type_ = Type::Integer;
  // Keeps the low 16 bits and reads them as signed: 40000 becomes 40000 - 65536 = -25536. The
  // result is held as int64_t, like a long, so that AsInt reads both types from one alternative.
  v.datum_ = int64_t{static_cast<int16_t>(static_cast<uint16_t>(n))};
  return v;
}

Value Value::Long(int64_t n) {
  Value v;
  v.type_ = Type::Long;
  v.datum_ = int64_t{static_cast<int32_t>(static_cast<uint32_t>(n))};
  return v;
}

bool Value::IsNumber() const {
  return type_ == Type::Integer || type_ == Type::Long || type_ == Type::Decimal ||
         type_ == Type::Real;
}

bool Value::AsBool() const {
  // Where NDEBUG removes the assert, std::get still throws std::bad_variant_access for a null. The
  // same holds for the other typed reads.
  assert(type_ == Type::Boolean && !IsNull());
  return std::get<bool>(datum_);
}

int64_t Value::AsInt() const {
  assert((type_ == Type::Integer || type_ == Type::Long) && !IsNull());
  return std::get<int64_t>(datum_);
}

const Decimal& Value::AsDecimal() const {
  assert(type_ == Type::Decimal && !IsNull());
  return std::get<Decimal>(datum_);
}

double Value::AsReal() const {
  assert(type_ == Type::Real && !IsNull());
  return std::get<double>(datum_);
}

// The reference points into this Value and lasts only until the Value is assigned to or destroyed;
// AsDecimal and AsBlob share this rule.
const std::string& Value::AsString() const {
  assert(type_ == Type::String && !IsNull());
  return std::get<std::string>(datum_);
}

Date Value::AsDate() const {
  assert(type_ == Type::Date && !IsNull());
  return std::get<Date>(datum_);
}

DateTime Value::AsDateTime() const {
  assert(type_ == Type::DateTime && !IsNull());
  return std::get<DateTime>(datum_);
}

Time Value::AsTime() const {
  assert(type_ == Type::Time && !IsNull());
  return std::get<Time>(datum_);
}

const Blob& Value::AsBlob() const {
  assert(type_ == Type::Blob && !IsNull());
  return std::get<Blob>(datum_);
}

std::optional<Decimal> Value::ToDecimal() const {
  // A typed null keeps its type, so without this test a null long would reach AsInt and break its
  // precondition.
  if (IsNull()) return std::nullopt;
  switch (type_) {
    case Type::Integer:
    case Type::Long: return Decimal(AsInt());
    case Type::Decimal: return AsDecimal();
    case Type::Real: return Decimal::FromDouble(AsReal());
    default: return std::nullopt;
  }
}

// The type has to be compared as well, since integer 5 and long 5 hold the same datum. A real NaN
// is not equal even to itself.
bool operator==(const Value& a, const Value& b) { return a.type_ == b.type_ && a.datum_ == b.datum_; }

namespace {

std::string DateText(Date d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  return buffer;
}

std::string TimeText(Time t) {
  char buffer[24];
  if (t.Microsecond() == 0) {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.Hour(), t.Minute(), t.Second());
  } else {
    // Padding to six digits keeps the place value: 5 microseconds print as .000005.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%06d", t.Hour(), t.Minute(), t.Second(),
                  t.Microsecond());
  }
  return buffer;
}

}  // namespace

std::string DebugString(const Value& value) {
  if (value.IsNull()) return "null";
  switch (value.type()) {
    case Type::Boolean: return value.AsBool() ? "true" : "false";
    case Type::Integer:
    case Type::Long: return std::to_string(value.AsInt());
    case Type::Decimal: return value.AsDecimal().ToString();
    case Type::Real: {
      // The shortest text that reads back as the same double.
      char buffer[32];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsReal());
      // to_chars writes no closing NUL, so the end of the text comes from result.ptr.
      return std::string(buffer, result.ptr);
    }
    case Type::String: return "'" + value.AsString() + "'";
    case Type::Date: return DateText(value.AsDate());
    case Type::DateTime:
      return DateText(value.AsDateTime().date) + " " + TimeText(value.AsDateTime().time);
    case Type::Time: return TimeText(value.AsTime());
    case Type::Blob: return "blob(" + std::to_string(value.AsBlob().size()) + ")";
    // No constructor gives a value of type Any a datum, so such a value has already left at the
    // null test.
    case Type::Any: break;
  }
  return "null";
}

}  // namespace rt

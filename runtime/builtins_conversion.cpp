// Conversions and null tests of builtins.h.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// Being noreturn, it can end a function or a switch that must give a value, as in ToDate and
// ConvertTo, without a return after it.
[[noreturn]] void ThrowConversion(const Value& value, Type to) {
  throw RuntimeError(ErrorKind::InvalidConversion, "cannot convert " +
                                                       std::string(TypeName(value.type())) +
                                                       " to " + std::string(TypeName(to)));
}

// ---- Reading dates and times from text ----------------------------------------

// A cursor over a text being read as a date or a time.
class Reader {
 public:
  // Keeps only a view, so the text must outlive the reader. The position moves forward only, and a
  // failed read may leave it past what was already taken.
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  void SkipBlanks() {
    while (!AtEnd() && text_[at_] == ' ') ++at_;
  }
  // Reads 1 to `max_digits` digits; nullopt when none is there.
  std::optional<int> Digits(size_t max_digits, size_t* count = nullptr) {
    // Stops at `max_digits` even when more digits follow: "123:00" read with 2 gives 12 and leaves
    // "3:00", so the caller's next Take(':') fails. With at most 8 digits, as the callers here
    // ask, the int cannot overflow.
    size_t start = at_;
    int n = 0;
    // The cast to unsigned char is needed because isdigit is undefined for negative values, which
    // the bytes of UTF-8 Chinese text can be.
    while (!AtEnd() && at_ - start < max_digits && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      n = n * 10 + (text_[at_] - '0');
      ++at_;
    }
    // The count tells "5" from "05", which give the same number; ReadDate and the fraction in
    // ReadTime depend on it.
    if (count != nullptr) *count = at_ - start;
    if (at_ == start) return std::nullopt;
    return n;
  }
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Takes one of the characters of `set` and answers it, or 0.
  char TakeOneOf(std::string_view set) {
    if (AtEnd() || set.find(text_[at_]) == std::string_view::npos) return 0;
    return text_[at_++];
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// "hh:mm[:ss[.ffffff]]".
std::optional<Time> ReadTime(Reader& in) {
  std::optional<int> hour = in.Digits(2);
  if (!hour || !in.Take(':')) return std::nullopt;
  std::optional<int> minute = in.Digits(2);
  if (!minute) return std::nullopt;
  int second = 0;
  int micro = 0;
  // Seconds are optional, but once a colon is taken digits must follow: "21:07" reads, "21:07:"
  // does not. The same holds for the point before a fraction.
  if (in.Take(':')) {
    std::optional<int> s = in.Digits(2);
    if (!s) return std::nullopt;
    second = *s;
    if (in.Take('.')) {
      size_t count = 0;
      std::optional<int> fraction = in.Digits(6, &count);
      if (!fraction) return std::nullopt;
      micro = *fraction;
      // Scales the fraction to microseconds by the digits read: ".5" gives 5 with count 1, times
      // ten five times, 500000; ".05" also gives 5 but with count 2, so 50000.
      for (size_t i = count; i < 6; ++i) micro *= 10;
    }
  }
  return Time::FromHms(*hour, *minute, second, micro);
}

// "yyyy-mm-dd" (or with "/" or "."; one-digit month and day allowed) or
// "yyyymmdd".
std::optional<Date> ReadDate(Reader& in) {
  size_t count = 0;
  // Asks for up to 8 digits so that one read decides the form: 8 digits are a whole date, 4 are a
  // year with separators to follow, and another count is refused, so "24-3-5" is no date.
  std::optional<int> year = in.Digits(8, &count);
  if (!year) return std::nullopt;
  // 20240305 splits into 20240305 / 10000 = 2024, 202403 % 100 = 3 and 20240305 % 100 = 5.
  if (count == 8) return Date::FromYmd(*year / 10000, *year / 100 % 100, *year % 100);
  if (count != 4) return std::nullopt;
  const char separator = in.TakeOneOf("-/.");
  if (separator == 0) return std::nullopt;
  std::optional<int> month = in.Digits(2);
  // The second separator must equal the first, so "2024-03/05" is refused.
  if (!month || !in.Take(separator)) return std::nullopt;
  std::optional<int> day = in.Digits(2);
  if (!day) return std::nullopt;
  return Date::FromYmd(*year, *month, *day);
}

// A date, optionally followed by blanks (or "T") and a time.
std::optional<DateTime> ReadDateTime(std::string_view text) {
  Reader in(text);
  in.SkipBlanks();
  std::optional<Date> date = ReadDate(in);
  if (!date) return std::nullopt;
  DateTime result{*date, Time()};
  in.SkipBlanks();
  // The result is ignored because the "T" is optional; blanks before it are already skipped.
  in.Take('T');
  // With nothing after the date the time stays at its default. Anything else must read as a time,
  // so "2024-03-05 abc" fails as a whole and does not fall back to the date.
  if (!in.AtEnd()) {
    std::optional<Time> time = ReadTime(in);
    if (!time) return std::nullopt;
    result.time = *time;
  }
  in.SkipBlanks();
  if (!in.AtEnd()) return std::nullopt;
  return result;
}

// Accepts blanks around the time but nothing else, so a text with a date in front fails here and
// ToTime then tries ReadDateTime.
std::optional<Time> ReadTimeText(std::string_view text) {
  Reader in(text);
  in.SkipBlanks();
  std::optional<Time> time = ReadTime(in);
  in.SkipBlanks();
  if (!time || !in.AtEnd()) return std::nullopt;
  return time;
}

// ---- Numbers ------------------------------------------------------------------

// A text as the platform reads a number: a text that is no number is 0.
Decimal TextNumber(const std::string& text) { return Decimal::Parse(text).value_or(Decimal()); }

// The whole part of a number, toward zero, as 64 bits.
int64_t WholePart(const Value& number) {
  if (number.type() == Type::Real) {
    const double whole = std::trunc(number.AsReal());
    // Checked before the cast, since casting a double outside the int64_t range is undefined. The
    // limit lies just below 2^63, about 9.22e18, and the negated test also catches NaN, which
    // fails every comparison.
    if (!(std::fabs(whole) < 9.2e18)) {
      throw RuntimeError(ErrorKind::Overflow, "a real beyond the range of whole numbers");
    }
    return static_cast<int64_t>(whole);
  }
  if (number.type() == Type::Decimal) return number.AsDecimal().Truncated();
  return number.AsInt();
}

// The number nearest to `number`, half away from zero, as 64 bits.
int64_t NearestWhole(const Value& number) {
  if (number.type() == Type::Real) {
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; WholePart then
    // only adds the range check and the cast.
    return WholePart(Value(std::round(number.AsReal())));
  }
  if (number.type() == Type::Decimal) return number.AsDecimal().Round(0).Truncated();
  return number.AsInt();
}

// The whole number that Integer and Long take from a value.
int64_t WholeOf(const Value& value, Type to) {
  // Text is handled before the number test, which goes by the value's type and would refuse even
  // "12". "-2.9" gives -2 and "12a" gives 0.
  if (value.type() == Type::String) return TextNumber(value.AsString()).Truncated();
  if (!value.IsNumber()) ThrowConversion(value, to);
  return WholePart(value);
}

// Plain digits for zero and for sizes from 1e-5 up to 1e27, else exponent form such as "1e-07".
// Zero is tested by itself because it fails the lower bound.
std::string RealText(double r) {
  if (r == 0 || (std::fabs(r) >= 1e-5 && std::fabs(r) < 1e27)) {
    return Decimal::FromDouble(r).ToString();
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", r);
  return buffer;
}

// Gives the date formatter the full moment it takes. A time alone gets 1900-01-01 as its day,
// which the masks used for times in String(value) do not show. Values other than dates and times
// must be date-times.
DateTime MomentOf(const Value& value) {
  switch (value.type()) {
    case Type::Date: return DateTime{value.AsDate(), Time()};
    case Type::Time: return DateTime{*Date::FromYmd(1900, 1, 1), value.AsTime()};
    default: return value.AsDateTime();
  }
}

}  // namespace

// ---- String -----------------------------------------------------------------

Value String(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::String);
  switch (value.type()) {
    case Type::Boolean: return Value(value.AsBool() ? "true" : "false");
    case Type::Integer:
    case Type::Long: return Value(std::to_string(value.AsInt()));
    case Type::Decimal: return Value(value.AsDecimal().ToString());
    case Type::Real: return Value(RealText(value.AsReal()));
    case Type::String: return value;
    case Type::Date: return Value(FormatDateTime(MomentOf(value), "yyyy-mm-dd"));
    case Type::DateTime: {
      const DateTime m = value.AsDateTime();
      // The fraction is written only when there is one, so a moment with 500000 microseconds ends
      // in ".500000" and a whole second keeps the short form.
      const char* mask = m.time.Microsecond() == 0 ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd hh:mm:ss.ffffff";
      return Value(FormatDateTime(m, mask));
    }
    case Type::Time: {
      const char* mask = value.AsTime().Microsecond() == 0 ? "hh:mm:ss" : "hh:mm:ss.ffffff";
      return Value(FormatDateTime(MomentOf(value), mask));
    }
    // The blob's bytes become the text unchanged, with no check that they are valid UTF-8.
    // ConvertTo refuses this conversion, so it happens only through an explicit String call.
    case Type::Blob: return Value(std::string(value.AsBlob().begin(), value.AsBlob().end()));
    case Type::Any: break;
  }
  return Value::Null(Type::String);
}

Value String(const Value& value, const Value& format) {
  if (value.IsNull() || format.IsNull()) return Value::Null(Type::String);
  // Runs after the null test, so a null format of another type gives null and not an error.
  if (format.type() != Type::String) ThrowConversion(format, Type::String);
  const std::string& mask = format.AsString();
  if (IsGeneralMask(mask)) return String(value);
  switch (value.type()) {
    case Type::Integer:
    case Type::Long:
    case Type::Decimal:
    // Numbers of every type are formatted through their decimal value, so one mask routine serves
    // all four.
    case Type::Real: return Value(FormatNumber(*value.ToDecimal(), mask));
    case Type::Date:
    case Type::DateTime:
    case Type::Time: return Value(FormatDateTime(MomentOf(value), mask));
    default: return String(value);
  }
}

// ---- Numbers ------------------------------------------------------------------

Value Integer(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Integer);
  // The fraction goes first and the wrap into 16 bits follows: 32768.9 is cut to 32768 and becomes
  // -32768.
  return Value::Integer(WholeOf(value, Type::Integer));
}

Value Long(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Long);
  return Value::Long(WholeOf(value, Type::Long));
}

Value Dec(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Decimal);
  if (value.type() == Type::String) return Value(TextNumber(value.AsString()));
  if (!value.IsNumber()) ThrowConversion(value, Type::Decimal);
  return Value(*value.ToDecimal());
}

Value Real(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Real);
  // The text is parsed as a decimal first, so Real and Dec accept the same texts and agree on
  // which ones count as 0.
  if (value.type() == Type::String) return Value(TextNumber(value.AsString()).ToDouble());
  if (value.type() == Type::Real) return value;
  if (!value.IsNumber()) ThrowConversion(value, Type::Real);
  return Value(value.ToDecimal()->ToDouble());
}

Value Double(const Value& value) { return Real(value); }

// ---- Dates and times ------------------------------------------------------------

Value ToDate(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Date);
  switch (value.type()) {
    case Type::Date: return value;
    case Type::DateTime: return Value(value.AsDateTime().date);
    case Type::String: {
      // The whole text must read as a date-time even though only the date is kept, so a malformed
      // time after a good date gives null.
      std::optional<DateTime> m = ReadDateTime(value.AsString());
      return m ? Value(m->date) : Value::Null(Type::Date);
    }
    default: ThrowConversion(value, Type::Date);
  }
}

Value ToDate(const Value& year, const Value& month, const Value& day) {
  if (year.IsNull() || month.IsNull() || day.IsNull()) return Value::Null(Type::Date);
  const int64_t y = WholeOf(year, Type::Date);
  const int64_t m = WholeOf(month, Type::Date);
  const int64_t d = WholeOf(day, Type::Date);
  // Tested as 64-bit numbers before the casts: a year of 4294967297 would otherwise narrow to 1.
  // FromYmd then rules out days that the month lacks, such as 30 February. A text that is no
  // number arrives as 0 and gives null too.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return Value::Null(Type::Date);
  std::optional<Date> date = Date::FromYmd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return date ? Value(*date) : Value::Null(Type::Date);
}

Value ToDateTime(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::DateTime);
  switch (value.type()) {
    case Type::Date: return Value(DateTime{value.AsDate(), Time()});
    case Type::DateTime: return value;
    case Type::String: {
      std::optional<DateTime> m = ReadDateTime(value.AsString());
      return m ? Value(*m) : Value::Null(Type::DateTime);
    }
    default: ThrowConversion(value, Type::DateTime);
  }
}

Value ToDateTime(const Value& date, const Value& time) {
  if (date.IsNull() || time.IsNull()) return Value::Null(Type::DateTime);
  // Going through ToDate and ToTime lets either argument be a date-time or a text. Only the
  // matching part is used: 2024-03-05 21:07 as the date with 08:00 as the time gives 2024-03-05
  // 08:00.
  const Value day = ToDate(date);
  if (day.IsNull()) return Value::Null(Type::DateTime);
  const Value moment = ToTime(time);
  if (moment.IsNull()) return Value::Null(Type::DateTime);
  return Value(DateTime{day.AsDate(), moment.AsTime()});
}

Value ToTime(const Value& value) {
  if (value.IsNull()) return Value::Null(Type::Time);
  switch (value.type()) {
    case Type::Time: return value;
    case Type::DateTime: return Value(value.AsDateTime().time);
    case Type::String: {
      std::optional<Time> t = ReadTimeText(value.AsString());
      if (t) return Value(*t);
      // "2024-03-05 21:07" fails as a time, since "20" is not followed by a colon, and gives 21:07
      // here. A date with no time gives the default time.
      std::optional<DateTime> m = ReadDateTime(value.AsString());
      return m ? Value(m->time) : Value::Null(Type::Time);
    }
    default: ThrowConversion(value, Type::Time);
  }
}

Value ToTime(const Value& hour, const Value& minute, const Value& second) {
  if (hour.IsNull() || minute.IsNull() || second.IsNull()) return Value::Null(Type::Time);
  const int64_t h = WholeOf(hour, Type::Time);
  const int64_t m = WholeOf(minute, Type::Time);
  const int64_t s = WholeOf(second, Type::Time);
  // This check must come before FromHms, whose result is dereferenced without a test. Fractions
  // are already cut, so a second of 59.9 counts as 59.
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return Value::Null(Type::Time);
  return Value(*Time::FromHms(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)));
}

// ---- Assignment -----------------------------------------------------------------

Value ConvertTo(Type type, const Value& value) {
  // Also returns a null that already has the target type; the next line retypes the other nulls.
  if (type == Type::Any || value.type() == type) return value;
  if (value.IsNull()) return Value::Null(type);
  switch (type) {
    case Type::Integer:
    case Type::Long: {
      int64_t n = 0;
      if (value.type() == Type::String) {
        // Rounds where Integer and Long cut: "2.5" assigned to a long gives 3, while Long("2.5")
        // gives 2.
        n = TextNumber(value.AsString()).Round(0).Truncated();
      } else if (value.IsNumber()) {
        n = NearestWhole(value);
      } else {
        ThrowConversion(value, type);
      }
      return type == Type::Integer ? Value::Integer(n) : Value::Long(n);
    }
    case Type::Decimal: return Dec(value);
    case Type::Real: return Real(value);
    case Type::String:
      // Needed because String would accept the blob and copy its bytes.
      if (value.type() == Type::Blob) ThrowConversion(value, type);
      return String(value);
    case Type::Date:
      if (value.type() == Type::Time) ThrowConversion(value, type);
      return ToDate(value);
    case Type::DateTime:
      if (value.type() == Type::Time) ThrowConversion(value, type);
      return ToDateTime(value);
    case Type::Time:
      if (value.type() == Type::Date) ThrowConversion(value, type);
      return ToTime(value);
    case Type::Blob:
      if (value.type() != Type::String) ThrowConversion(value, type);
      return Value(Blob(value.AsString().begin(), value.AsString().end()));
    case Type::Boolean:
    case Type::Any: break;
  }
  // Reached only for a Boolean target, since Any returned at the top: a boolean accepts just
  // another boolean or a null.
  ThrowConversion(value, type);
}

// ---- Null and tests ---------------------------------------------------------------

bool IsNull(const Value& value) { return value.IsNull(); }

// The type is read before the assignment replaces the value, so the variable stays usable as the
// same type.
void SetNull(Value& variable) { variable = Value::Null(variable.type()); }

bool IsNumber(const Value& value) {
  if (value.IsNull()) return false;
  // Uses the same parser as TextNumber, so it tells a real "0" from a text that merely converts to
  // 0.
  if (value.type() == Type::String) return Decimal::Parse(value.AsString()).has_value();
  return value.IsNumber();
}

bool IsDate(const Value& value) {
  if (value.IsNull()) return false;
  // Uses the same reader as ToDate, so true means ToDate gives a date. A time alone, "21:07", is
  // false because it starts with two digits, not 4 or 8.
  if (value.type() == Type::String) return ReadDateTime(value.AsString()).has_value();
  return value.type() == Type::Date || value.type() == Type::DateTime;
}

}  // namespace rt

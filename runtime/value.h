// Values of the 4GL runtime.
//
// Every script variable, DataWindow item, retrieval argument and host
// variable is a Value: a type and either a datum of that type or null.
// Nulls are typed (a null string is not a null date), and an untyped null
// (Type::Any) is what SetNull on an unknown target and the literal null give.
//
// Numbers come in the platform's widths: integer (16 bit), long (32 bit),
// decimal (exact, up to 28 digits, never a binary fraction: scores compare
// against 91 and user levels can be 1.1) and real (double). Arithmetic with a
// null operand gives null; conditions follow three-valued logic (see
// IsTrue in builtins.h).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// An exact decimal number: mantissa / 10^scale, scale 0..18, at most 28
// digits. A result that needs more places is rounded half away from zero; a
// whole part beyond 28 digits is an overflow (RuntimeError).
class Decimal {
 public:
  Decimal() = default;
  Decimal(int64_t whole);  // NOLINT: a whole number is a decimal

  // Parses "12", "-1.50", " 3.0 ", "+.5", "1e3" is refused. Leading and
  // trailing blanks are allowed; anything else that is no number gives
  // nullopt.
  static std::optional<Decimal> Parse(std::string_view text);
  // The decimal nearest to `value` with at most 15 significant digits, so
  // that a real read back from the database (1.1 stored as a double) gives
  // the decimal it was written from.
  static Decimal FromDouble(double value);

  // Shortest text: no trailing zeros after the point, no point for a whole
  // number, "-" for negatives: "1.1", "-2", "0".
  std::string ToString() const;
  double ToDouble() const;
  // Whole part, towards zero. A whole part beyond 64 bits is an overflow
  // (RuntimeError).
  int64_t Truncated() const;
  // Rounded half away from zero to `digits` places (up to 18; a negative
  // count rounds to tens, hundreds, ...).
  Decimal Round(int digits) const;
  // Cut towards zero to `digits` places (as Round).
  Decimal Truncate(int digits) const;
  // Largest whole number not above the value.
  Decimal Floor() const;
  bool IsZero() const { return mantissa_ == 0; }
  bool IsNegative() const { return mantissa_ < 0; }
  int Scale() const { return scale_; }

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Division keeps 18 places; division by zero throws RuntimeError.
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b);

 private:
  Decimal(__int128 mantissa, int scale);
  // The decimal nearest to (negative ? -1 : 1) * magnitude / 10^scale.
  static Decimal FromMagnitude(bool negative, unsigned __int128 magnitude, int scale);
  // Rounds into scale 0..18 and 28 digits, strips trailing zeros of the
  // fraction.
  void Normalize();
  __int128 mantissa_ = 0;
  int scale_ = 0;
};

// A calendar date, proleptic Gregorian, as days since 1970-01-01.
class Date {
 public:
  Date() = default;
  // nullopt when the day does not exist (2026-02-30, month 13, year 0).
  static std::optional<Date> FromYmd(int year, int month, int day);
  static Date FromDays(int32_t days) { return Date(days); }
  int32_t Days() const { return days_; }
  int Year() const;
  int Month() const;
  int Day() const;
  // 1 = Sunday ... 7 = Saturday, as the platform's DayNumber.
  int DayNumber() const;
  Date AddDays(int32_t n) const { return Date(days_ + n); }
  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  explicit Date(int32_t days) : days_(days) {}
  int32_t days_ = 0;
};

// A time of day in microseconds since midnight (0 .. 86'399'999'999).
class Time {
 public:
  Time() = default;
  static std::optional<Time> FromHms(int hour, int minute, int second, int micro = 0);
  static Time FromMicros(int64_t micros) { return Time(micros); }
  int64_t Micros() const { return micros_; }
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Microsecond() const;
  friend auto operator<=>(const Time&, const Time&) = default;

 private:
  explicit Time(int64_t micros) : micros_(micros) {}
  int64_t micros_ = 0;
};

struct DateTime {
  Date date;
  Time time;
  // Julian day number with the fraction of the day (the form the embedded
  // database stores dates in: 2451545.0 is 2000-01-01 12:00), and back.
  // FromJulian rounds to the millisecond, which a double of a Julian day
  // still holds exactly, so that date arithmetic in SQL (sysdate plus 15
  // minutes) lands on the intended moment. A julian that is no number is an
  // invalid conversion (RuntimeError).
  double ToJulian() const;
  static DateTime FromJulian(double julian);
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

enum class Type {
  Any,  // untyped null
  Boolean,
  Integer,  // 16 bit, wraps
  Long,     // 32 bit, wraps
  Decimal,
  Real,
  String,
  Date,
  DateTime,
  Time,
  Blob,
};

// Name of a type as scripts and messages spell it: "string", "long", ...
std::string_view TypeName(Type type);

using Blob = std::vector<unsigned char>;

class Value {
 public:
  Value() = default;  // untyped null
  Value(bool b) : type_(Type::Boolean), datum_(b) {}                     // NOLINT
  Value(int32_t n) : type_(Type::Long), datum_(int64_t{n}) {}            // NOLINT
  Value(Decimal d) : type_(Type::Decimal), datum_(d) {}                  // NOLINT
  Value(double r) : type_(Type::Real), datum_(r) {}                      // NOLINT
  Value(std::string s) : type_(Type::String), datum_(std::move(s)) {}    // NOLINT
  Value(const char* s) : Value(std::string(s)) {}                        // NOLINT
  Value(std::string_view s) : Value(std::string(s)) {}                   // NOLINT
  Value(Date d) : type_(Type::Date), datum_(d) {}                        // NOLINT
  Value(DateTime dt) : type_(Type::DateTime), datum_(dt) {}              // NOLINT
  Value(Time t) : type_(Type::Time), datum_(t) {}                        // NOLINT
  Value(Blob b) : type_(Type::Blob), datum_(std::move(b)) {}             // NOLINT

  static Value Null(Type type = Type::Any) { Value v; v.type_ = type; return v; }
  // A 16-bit integer; n is wrapped into -32768..32767.
  static Value Integer(int64_t n);
  // A 32-bit long; n is wrapped into the long range.
  static Value Long(int64_t n);

  Type type() const { return type_; }
  bool IsNull() const { return std::holds_alternative<std::monostate>(datum_); }
  bool IsNumber() const;  // integer, long, decimal or real (null or not)

  // Typed reads. Each requires the matching type and a non-null value;
  // anything else is a programming fault of the caller (assert), not a
  // script error: scripts convert through the built-in functions.
  bool AsBool() const;
  int64_t AsInt() const;  // integer or long
  const Decimal& AsDecimal() const;
  double AsReal() const;
  const std::string& AsString() const;
  Date AsDate() const;
  DateTime AsDateTime() const;
  Time AsTime() const;
  const Blob& AsBlob() const;

  // Any number as an exact decimal (a real through Decimal::FromDouble, so
  // a real beyond 28 digits is an overflow); nullopt for null and for
  // non-numbers.
  std::optional<Decimal> ToDecimal() const;

  // Same type and same datum (two nulls of one type are equal). This is
  // identity for tests and containers, not the script's `=`.
  friend bool operator==(const Value& a, const Value& b);

 private:
  Type type_ = Type::Any;
  std::variant<std::monostate, bool, int64_t, Decimal, double, std::string, Date, DateTime, Time, Blob>
      datum_;
};

// A printable form for tests and logs: "null", "'text'", "1.5", "2026-01-02".
std::string DebugString(const Value& value);

}  // namespace rt

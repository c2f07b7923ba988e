/*
 * Turns the spelling of a column type into a ColumnType and makes values fit it. Parse walks the
 * kind table, reads a size where the kind takes one, and composes a uniform spelling from the
 * result. Convert settles nulls and blobs first, then picks the conversion by the column's kind; a
 * nullopt from a helper goes back to the caller as the refusal.
 */
#include "runtime/datawindow/column_type.h"

#include <cctype>
#include <limits>

#include "runtime/builtins.h"
#include "runtime/datawindow/text_util.h"
#include "runtime/runtime_error.h"

namespace rt::dw {
namespace {

struct KindName {
  std::string_view name;
  ColumnKind kind;
  bool sized;  // takes "(n)"
};

constexpr KindName kKinds[] = {
    {"char", ColumnKind::Char, true},         {"number", ColumnKind::Number, false},
    {"decimal", ColumnKind::Decimal, true},   {"long", ColumnKind::Long, false},
    {"real", ColumnKind::Real, false},        {"datetime", ColumnKind::DateTime, false},
    {"date", ColumnKind::Date, false},        {"time", ColumnKind::Time, false},
};

// Reads "(n)" after a type word, blanks allowed; nullopt when malformed.
std::optional<int> ParseSize(std::string_view rest) {
  rest = TrimBlanks(rest);
  if (rest.size() < 3 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
  std::string_view digits = TrimBlanks(rest.substr(1, rest.size() - 2));
  // Six digits at most keep the size at or below 999999, so n cannot overflow.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A text read as a number for a number column: it must be one.
std::optional<Decimal> TextAsNumber(const Value& value) {
  return Decimal::Parse(value.AsString());
}

// Text that is too long is refused, not cut, and size 0 skips the check. The unit can decide: two
// Chinese characters count 2 as Characters but 4 as GBK Bytes, so they fit char(3) only by the
// first count.
std::optional<Value> ToChar(const Value& value, int size, WidthUnit unit) {
  if (value.type() == Type::Blob) return std::nullopt;
  Value text = value.type() == Type::String ? value : String(value);
  if (size > 0) {
    const std::string& s = text.AsString();
    size_t length = unit == WidthUnit::Bytes ? GbkByteLength(s) : CharacterCount(s);
    if (length > static_cast<size_t>(size)) return std::nullopt;
  }
  return text;
}

std::optional<Decimal> ToDecimal(const Value& value) {
  if (value.type() == Type::String) return TextAsNumber(value);
  return value.ToDecimal();
}

std::optional<Value> ToLong(const Value& value) {
  std::optional<Decimal> d = ToDecimal(value);
  if (!d) return std::nullopt;
  // Rounding comes before the range test: 2147483647.2 rounds down and fits, while 2147483647.6
  // rounds past the limit and is refused.
  Decimal whole = d->Round(0);
  if (whole < Decimal(std::numeric_limits<int32_t>::min()) ||
      whole > Decimal(std::numeric_limits<int32_t>::max())) {
    return std::nullopt;
  }
  return Value::Long(whole.Truncated());
}

// Source types are checked before converting, so a time is refused for a date column and a date
// for a time column. Convert has already handled null input, so a null result means the conversion
// failed.
std::optional<Value> ToMoment(const Value& value, ColumnKind kind) {
  Type from = value.type();
  Value converted;
  switch (kind) {
    case ColumnKind::Date:
      if (from != Type::Date && from != Type::DateTime && from != Type::String) return std::nullopt;
      converted = ToDate(value);
      break;
    case ColumnKind::DateTime:
      if (from != Type::Date && from != Type::DateTime && from != Type::String) return std::nullopt;
      converted = ToDateTime(value);
      break;
    default:
      if (from != Type::Time && from != Type::String) return std::nullopt;
      converted = ToTime(value);
      break;
  }
  if (converted.IsNull()) return std::nullopt;  // a text that reads as no moment
  return converted;
}

}  // namespace

std::optional<ColumnType> ColumnType::Parse(std::string_view spelling) {
  std::string lower = ToLower(TrimBlanks(spelling));
  for (const KindName& k : kKinds) {
    if (lower.compare(0, k.name.size(), k.name) != 0) continue;
    std::string_view rest = std::string_view(lower).substr(k.name.size());
    if (TrimBlanks(rest).empty()) {
      if (k.kind == ColumnKind::Decimal) return ColumnType(k.kind, 0, "decimal(0)");
      return ColumnType(k.kind, 0, std::string(k.name));
    }
    // Leftover text after an unsized name does not end the search; "number(3)" matches no later
    // entry either and leaves the loop as nullopt.
    if (!k.sized) continue;
    std::optional<int> size = ParseSize(rest);
    if (!size) return std::nullopt;
    if (k.kind == ColumnKind::Decimal && *size > 18) return std::nullopt;
    return ColumnType(k.kind, *size, std::string(k.name) + "(" + std::to_string(*size) + ")");
  }
  return std::nullopt;
}

Type ColumnType::ValueType() const {
  switch (kind_) {
    case ColumnKind::Char: return Type::String;
    case ColumnKind::Number:
    case ColumnKind::Decimal: return Type::Decimal;
    case ColumnKind::Long: return Type::Long;
    case ColumnKind::Real: return Type::Real;
    case ColumnKind::Date: return Type::Date;
    case ColumnKind::DateTime: return Type::DateTime;
    case ColumnKind::Time: return Type::Time;
  }
  return Type::Any;
}

std::optional<Value> ColumnType::Convert(const Value& value, WidthUnit unit) const {
  // Comes first because ToMoment takes a null result for a failure. The null returned carries the
  // column's type, not the value's.
  if (value.IsNull()) return Value::Null(ValueType());
  if (value.type() == Type::Blob) return std::nullopt;
  switch (kind_) {
    case ColumnKind::Char:
      return ToChar(value, size_, unit);
    case ColumnKind::Number: {
      // Numeric kinds refuse booleans, while a char column takes them as text through String.
      if (value.type() == Type::Boolean) return std::nullopt;
      std::optional<Decimal> d = ToDecimal(value);
      if (!d) return std::nullopt;
      return Value(*d);
    }
    case ColumnKind::Decimal: {
      if (value.type() == Type::Boolean) return std::nullopt;
      std::optional<Decimal> d = ToDecimal(value);
      if (!d) return std::nullopt;
      // size_ is the number of places: 2.34 in a decimal(1) column is stored as 2.3.
      return Value(d->Round(size_));
    }
    case ColumnKind::Long:
      if (value.type() == Type::Boolean) return std::nullopt;
      return ToLong(value);
    case ColumnKind::Real: {
      if (value.type() == Type::Boolean) return std::nullopt;
      std::optional<Decimal> d = ToDecimal(value);
      if (!d) return std::nullopt;
      // A Real is handed back as it came, so the trip through Decimal cannot alter it.
      if (value.type() == Type::Real) return value;
      return Value(d->ToDouble());
    }
    case ColumnKind::Date:
    case ColumnKind::DateTime:
    case ColumnKind::Time:
      return ToMoment(value, kind_);
  }
  return std::nullopt;
}

}  // namespace rt::dw

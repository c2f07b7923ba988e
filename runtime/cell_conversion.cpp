#include "runtime/cell_conversion.h"

#include <string>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// 1900-01-01, the day a time of day is stored on.
Date EmptyDay() { return *Date::FromYmd(1900, 1, 1); }

// The moment a numeric or date cell stands for as a Julian day.
DateTime MomentOf(const sqldb::Cell& cell) {
  if (cell.IsDate()) return DateTime::FromJulian(cell.AsDate());
  return DateTime::FromJulian(cell.IsInt() ? static_cast<double>(cell.AsInt()) : cell.AsReal());
}

// The Value a cell holds by its own kind: an integer as a long when it fits
// (as an exact decimal otherwise), a real, a text, a date's moment, a blob.
Value NaturalValue(const sqldb::Cell& cell) {
  if (cell.IsInt()) {
    const int64_t n = cell.AsInt();
    if (n >= INT32_MIN && n <= INT32_MAX) return Value(static_cast<int32_t>(n));
    return Value(Decimal(n));
  }
  if (cell.IsReal()) return Value(cell.AsReal());
  if (cell.IsText()) return Value(cell.AsText());
  if (cell.IsDate()) return Value(MomentOf(cell));
  return Value(cell.AsBlob());
}

}  // namespace

sqldb::Cell ToCell(const Value& value) {
  if (value.IsNull()) return sqldb::Cell::Null();
  switch (value.type()) {
    case Type::Boolean: return sqldb::Cell::Int(value.AsBool() ? 1 : 0);
    case Type::Integer:
    case Type::Long: return sqldb::Cell::Int(value.AsInt());
    case Type::Decimal: {
      const Decimal& d = value.AsDecimal();
      if (d.Scale() == 0 && Decimal(INT64_MIN) <= d && d <= Decimal(INT64_MAX)) {
        return sqldb::Cell::Int(d.Truncated());
      }
      return sqldb::Cell::Real(d.ToDouble());
    }
    case Type::Real: return sqldb::Cell::Real(value.AsReal());
    case Type::String: return sqldb::Cell::Text(value.AsString());
    case Type::Date: return sqldb::Cell::Date(DateTime{value.AsDate(), Time()}.ToJulian());
    case Type::DateTime: return sqldb::Cell::Date(value.AsDateTime().ToJulian());
    case Type::Time: return sqldb::Cell::Date(DateTime{EmptyDay(), value.AsTime()}.ToJulian());
    case Type::Blob: return sqldb::Cell::Blob(value.AsBlob());
    case Type::Any: break;
  }
  return sqldb::Cell::Null();
}

Value FromCell(const sqldb::Cell& cell, Type type) {
  if (cell.IsNull()) return Value::Null(type);
  const bool number = cell.IsInt() || cell.IsReal();
  const bool moment = number || cell.IsDate();
  switch (type) {
    case Type::Date:
      if (moment) return Value(MomentOf(cell).date);
      break;
    case Type::DateTime:
      if (moment) return Value(MomentOf(cell));
      break;
    case Type::Time:
      if (moment) return Value(MomentOf(cell).time);
      break;
    case Type::Boolean:
      if (number) return Value(cell.IsInt() ? cell.AsInt() != 0 : cell.AsReal() != 0);
      if (cell.IsText()) return Value(!Decimal::Parse(cell.AsText()).value_or(Decimal()).IsZero());
      break;
    default: break;
  }
  if (cell.IsBlob() && type != Type::Blob && type != Type::Any) {
    throw RuntimeError(ErrorKind::InvalidConversion,
                       "cannot convert a blob to " + std::string(TypeName(type)));
  }
  return ConvertTo(type, NaturalValue(cell));
}

}  // namespace rt

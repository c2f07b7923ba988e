/*
 * Orders two values by first sorting each into a family of comparable types. Different families
 * are ordered by family alone; within one family the values are brought to a common type and
 * compared.
 */
#include "runtime/datawindow/value_order.h"

namespace rt::dw {
namespace {

// Types that compare with each other share a family.
enum class Family { Null, Boolean, Number, Text, Moment, Time, Blob };

Family FamilyOf(const Value& v) {
  if (v.IsNull()) return Family::Null;
  switch (v.type()) {
    case Type::Boolean: return Family::Boolean;
    case Type::Integer:
    case Type::Long:
    case Type::Decimal:
    case Type::Real: return Family::Number;
    case Type::String: return Family::Text;
    case Type::Date:
    case Type::DateTime: return Family::Moment;
    case Type::Time: return Family::Time;
    case Type::Blob: return Family::Blob;
    case Type::Any: return Family::Null;
  }
  return Family::Null;
}

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

DateTime AsMoment(const Value& v) {
  if (v.type() == Type::Date) return DateTime{v.AsDate(), Time()};
  return v.AsDateTime();
}

}  // namespace

int CompareValues(const Value& a, const Value& b) {
  Family fa = FamilyOf(a);
  Family fb = FamilyOf(b);
  // The declaration order of Family is the sort order here, so reordering its members changes how
  // mixed values sort. Null stands first to sort before the rest.
  if (fa != fb) return Order(static_cast<int>(fa), static_cast<int>(fb));
  switch (fa) {
    case Family::Null: return 0;
    case Family::Boolean: return Order(a.AsBool(), b.AsBool());
    case Family::Number:
      if (a.type() == Type::Real && b.type() == Type::Real) return Order(a.AsReal(), b.AsReal());
      // Any pair that is not two reals meets as decimals, so an Integer 2 and a Decimal 2.0
      // compare equal.
      return Order(*a.ToDecimal(), *b.ToDecimal());
    case Family::Text: return Order(a.AsString(), b.AsString());
    // AsMoment gives a plain date a default Time, which lets it compare with a date-time.
    case Family::Moment: return Order(AsMoment(a), AsMoment(b));
    case Family::Time: return Order(a.AsTime(), b.AsTime());
    case Family::Blob: return Order(a.AsBlob(), b.AsBlob());
  }
  return 0;
}

}  // namespace rt::dw

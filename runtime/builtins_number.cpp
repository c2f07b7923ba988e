// Number functions of builtins.h.
#include <cmath>
#include <string>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace rt {
namespace {

// Type::Any passes because an untyped null carries it. Callers run this before their null test, so
// a null of another non-number type, such as a string, is still an error.
void CheckNumber(std::string_view function, const Value& value) {
  if (!value.IsNumber() && value.type() != Type::Any) {
    throw RuntimeError(ErrorKind::InvalidArgument, std::string(function) + " does not take a " +
                                                       std::string(TypeName(value.type())));
  }
}

// The type of a result on two numbers (an untyped null takes the other's).
Type PairType(std::string_view function, const Value& a, const Value& b) {
  CheckNumber(function, a);
  CheckNumber(function, b);
  // With an untyped null beside a long, the result is a null long. When both are untyped the
  // answer is Any.
  if (a.type() == Type::Any) return b.type();
  if (b.type() == Type::Any) return a.type();
  return PromotedType(a.type(), b.type());
}

int DigitsOf(const Value& digits) { return static_cast<int>(Integer(digits).AsInt()); }

// Round or Truncate on the decimal a number stands for; a real stays a real.
template <typename Op>
Value Places(std::string_view function, const Value& number, const Value& digits, Op op) {
  CheckNumber(function, number);
  // Integers and longs also give a decimal, and so does an untyped null; the type is settled
  // before the null test so that the null result carries it.
  const Type type = number.type() == Type::Real ? Type::Real : Type::Decimal;
  if (number.IsNull() || digits.IsNull()) return Value::Null(type);
  // ToDecimal is dereferenced only after nulls have been answered. A real goes through its decimal
  // form too, so digits are cut in base ten and only the result becomes a double again.
  const Decimal result = op(*number.ToDecimal(), DigitsOf(digits));
  return type == Type::Real ? Value(result.ToDouble()) : Value(result);
}

}  // namespace

Value Abs(const Value& number) {
  CheckNumber("Abs", number);
  // The null is handed back as it came and keeps its own type, whereas Sign answers a null
  // integer.
  if (number.IsNull()) return number;
  switch (number.type()) {
    case Type::Integer: return Value::Integer(std::abs(number.AsInt()));
    case Type::Long: return Value::Long(std::abs(number.AsInt()));
    case Type::Decimal:
      return number.AsDecimal().IsNegative() ? Value(-number.AsDecimal()) : number;
    default: return Value(std::fabs(number.AsReal()));
  }
}

Value Round(const Value& number, const Value& digits) {
  return Places("Round", number, digits, [](const Decimal& d, int n) { return d.Round(n); });
}

Value Truncate(const Value& number, const Value& digits) {
  return Places("Truncate", number, digits, [](const Decimal& d, int n) { return d.Truncate(n); });
}

Value Int(const Value& number) {
  CheckNumber("Int", number);
  if (number.IsNull()) return number;
  switch (number.type()) {
    // Floor goes down, not toward zero: -3.5 gives -4, where Truncate to 0 places gives -3.
    // Integers and longs are already whole and come back unchanged.
    case Type::Decimal: return Value(number.AsDecimal().Floor());
    case Type::Real: return Value(std::floor(number.AsReal()));
    default: return number;
  }
}

Value Mod(const Value& a, const Value& b) {
  const Type type = PairType("Mod", a, b);
  if (a.IsNull() || b.IsNull()) return Value::Null(type);
  const Value x = ConvertTo(type, a);
  const Value y = ConvertTo(type, b);
  // The test must come before the switch, since the integer % by zero is undefined behaviour and
  // fmod would quietly give a NaN. It looks at the converted divisor, the one the division uses.
  if (IsTrue(Eq(y, Value::Integer(0)))) {
    throw RuntimeError(ErrorKind::DivisionByZero, "Mod by zero");
  }
  switch (type) {
    // The remainder takes the sign of the dividend: -7 and 3 give -1. fmod follows the same rule,
    // and the decimal branch is corrected to match it.
    case Type::Integer: return Value::Integer(x.AsInt() % y.AsInt());
    case Type::Long: return Value::Long(x.AsInt() % y.AsInt());
    case Type::Real: return Value(std::fmod(x.AsReal(), y.AsReal()));
    default: {
      const Decimal& dx = x.AsDecimal();
      const Decimal& dy = y.AsDecimal();
      // The quotient is rounded at 18 places, so that a true quotient just
      // below a whole number may have been rounded up to it: the remainder
      // then has the wrong sign and is brought back by one divisor.
      Decimal r = dx - dy * (dx / dy).Truncate(0);
      const Decimal step = dy.IsNegative() ? -dy : dy;
      // For 5.999999999999999999 and 3 the quotient rounds up to 2, so r is -0.000000000000000001;
      // adding the step gives 2.999999999999999999. A zero remainder has no sign to correct and is
      // left alone.
      if (!r.IsZero() && r.IsNegative() != dx.IsNegative()) r = dx.IsNegative() ? r - step : r + step;
      return Value(r);
    }
  }
}

Value Max(const Value& a, const Value& b) {
  const Type type = PairType("Max", a, b);
  if (a.IsNull() || b.IsNull()) return Value::Null(type);
  // The original values are compared and only the winner is converted, so the result type is the
  // same whichever wins. On a tie `a` is taken, here and in Min.
  return ConvertTo(type, IsTrue(Ge(a, b)) ? a : b);
}

Value Min(const Value& a, const Value& b) {
  const Type type = PairType("Min", a, b);
  if (a.IsNull() || b.IsNull()) return Value::Null(type);
  return ConvertTo(type, IsTrue(Le(a, b)) ? a : b);
}

Value Sign(const Value& number) {
  CheckNumber("Sign", number);
  if (number.IsNull()) return Value::Null(Type::Integer);
  const Value zero = Value::Integer(0);
  // Comparing with an integer zero through Gt and Lt lets one path serve every number type, with
  // no switch as in Abs.
  if (IsTrue(Gt(number, zero))) return Value::Integer(1);
  if (IsTrue(Lt(number, zero))) return Value::Integer(-1);
  return Value::Integer(0);
}

}  // namespace rt

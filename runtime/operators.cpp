/*
 * Evaluates arithmetic, comparison and logic operators on values whose types are known only at run
 * time. Arithmetic first settles a common type, then answers a null of that type if an operand is
 * null, and only then computes. Comparisons check the types, then nulls, and then rely on Order.
 * Because types are checked before nulls in both, a wrong pairing throws RuntimeError even when an
 * operand is null. Logic has three values, with null as the unknown one.
 */
#include "runtime/operators.h"

#include <cmath>
#include <compare>
#include <optional>
#include <string>

#include "runtime/runtime_error.h"

namespace rt {
namespace {

// A higher rank wins when two number types meet; -1 marks a type that is no number, which
// IsNumberType relies on.
int NumberRank(Type type) {
  switch (type) {
    case Type::Integer: return 0;
    case Type::Long: return 1;
    case Type::Decimal: return 2;
    case Type::Real: return 3;
    default: return -1;
  }
}

bool IsNumberType(Type type) { return NumberRank(type) >= 0; }

[[noreturn]] void ThrowOperands(std::string_view op, const Value& a, const Value& b) {
  throw RuntimeError(ErrorKind::InvalidOperand,
                     std::string(op) + " of " + std::string(TypeName(a.type())) + " and " +
                         std::string(TypeName(b.type())));
}

// Type::Any stands for a null that has no type yet. A null of a known type, such as a null Long,
// is not one and keeps its type in the checks below.
bool IsUntypedNull(const Value& v) { return v.type() == Type::Any; }

// The type both operands of an arithmetic operator become, or nullopt when
// they are not two numbers (an untyped null takes the other's type).
std::optional<Type> ArithmeticType(const Value& a, const Value& b) {
  // Null with null stays untyped, null with a Long gives Long, and null with a String gives
  // nullopt, as a Long with a String does.
  if (IsUntypedNull(a) && IsUntypedNull(b)) return Type::Any;
  if (IsUntypedNull(a) && IsNumberType(b.type())) return b.type();
  if (IsUntypedNull(b) && IsNumberType(a.type())) return a.type();
  if (IsNumberType(a.type()) && IsNumberType(b.type())) return PromotedType(a.type(), b.type());
  return std::nullopt;
}

// Takes a non-null number; whatever is neither Real nor Decimal is read as a whole number.
double AsDouble(const Value& number) {
  if (number.type() == Type::Real) return number.AsReal();
  if (number.type() == Type::Decimal) return number.AsDecimal().ToDouble();
  return static_cast<double>(number.AsInt());
}

// The optional is dereferenced unchecked, so the value must be convertible. Order keeps non-finite
// and very large reals away from it.
Decimal AsDecimal(const Value& number) { return *number.ToDecimal(); }

// One arithmetic operator on numbers, each width computed in its own way.
template <typename WholeOp, typename DecimalOp, typename RealOp>
Value Arithmetic(std::string_view name, const Value& a, const Value& b, WholeOp whole,
                 DecimalOp decimal, RealOp real) {
  std::optional<Type> type = ArithmeticType(a, b);
  if (!type) ThrowOperands(name, a, b);
  // The null carries the promoted type: a null Integer plus a Long 5 is a null Long.
  if (a.IsNull() || b.IsNull()) return Value::Null(*type);
  switch (*type) {
    // Both whole types compute in 64 bits and differ only in the type given to the result.
    case Type::Integer: return Value::Integer(whole(a.AsInt(), b.AsInt()));
    case Type::Long: return Value::Long(whole(a.AsInt(), b.AsInt()));
    case Type::Decimal: return Value(decimal(AsDecimal(a), AsDecimal(b)));
    // Only Real computes here, since two untyped nulls have already left through the null test.
    default: return Value(real(AsDouble(a), AsDouble(b)));
  }
}

// The order of two non-null values that the comparison operators take
// (unordered for a real that is no number).
std::partial_ordering Order(const Value& a, const Value& b) {
  if (IsNumberType(a.type()) && IsNumberType(b.type())) {
    // Two reals compare directly, so a NaN on either side gives unordered, and <, <=, > and >= are
    // then all false.
    if (a.type() == Type::Real && b.type() == Type::Real) return a.AsReal() <=> b.AsReal();
    if (a.type() != Type::Real && b.type() != Type::Real) return AsDecimal(a) <=> AsDecimal(b);
    // A real against an exact number: the real stands for the decimal it
    // was written from, unless it is beyond any decimal.
    const double real = a.type() == Type::Real ? a.AsReal() : b.AsReal();
    // NaN, infinities and reals from 1e27 up compare as doubles, because AsDecimal needs a value
    // that a decimal can hold.
    if (!std::isfinite(real) || std::fabs(real) >= 1e27) return AsDouble(a) <=> AsDouble(b);
    return AsDecimal(a) <=> AsDecimal(b);
  }
  const Type ta = a.type();
  const Type tb = b.type();
  if (ta == Type::String && tb == Type::String) return a.AsString() <=> b.AsString();
  auto is_day = [](Type t) { return t == Type::Date || t == Type::DateTime; };
  if (is_day(ta) && is_day(tb)) {
    auto moment = [](const Value& v) {
      // A Date becomes a DateTime with a default Time, so that both kinds compare on one scale.
      return v.type() == Type::Date ? DateTime{v.AsDate(), Time()} : v.AsDateTime();
    };
    return moment(a) <=> moment(b);
  }
  if (ta == Type::Time && tb == Type::Time) return a.AsTime() <=> b.AsTime();
  ThrowOperands("comparison", a, b);
}

// Whether two non-null values are equal, for = and <>, which also take
// booleans and blobs.
bool Equal(const Value& a, const Value& b) {
  if (a.type() == Type::Boolean && b.type() == Type::Boolean) return a.AsBool() == b.AsBool();
  if (a.type() == Type::Blob && b.type() == Type::Blob) return a.AsBlob() == b.AsBlob();
  // Unordered is not equivalent, so for a NaN = is false and <> is true, even against itself.
  return Order(a, b) == std::partial_ordering::equivalent;
}

// Types that a comparison takes at all, checked also when a value is null.
void CheckComparable(std::string_view name, const Value& a, const Value& b, bool equality) {
  const Type ta = a.type();
  const Type tb = b.type();
  // An untyped null goes with every type; the null test in the caller then answers a null Boolean.
  if (ta == Type::Any || tb == Type::Any) return;
  auto is_day = [](Type t) { return t == Type::Date || t == Type::DateTime; };
  const bool ordered = (IsNumberType(ta) && IsNumberType(tb)) || (is_day(ta) && is_day(tb)) ||
                       (ta == tb && (ta == Type::String || ta == Type::Time));
  const bool equal_only = ta == tb && (ta == Type::Boolean || ta == Type::Blob);
  // Booleans and blobs pass only when equality is set: true = false is allowed, true < false
  // throws.
  if (!ordered && !(equality && equal_only)) ThrowOperands(name, a, b);
}

template <typename Test>
Value Compare(std::string_view name, const Value& a, const Value& b, Test test) {
  CheckComparable(name, a, b, false);
  if (a.IsNull() || b.IsNull()) return Value::Null(Type::Boolean);
  return Value(test(Order(a, b)));
}

// The truth of a logic operand: true, false, or nullopt for null.
std::optional<bool> Truth(std::string_view name, const Value& v) {
  // Only a Boolean or untyped null counts as unknown. A null Integer falls through to the type
  // test and throws.
  if (v.IsNull() && (v.type() == Type::Boolean || v.type() == Type::Any)) return std::nullopt;
  if (v.type() != Type::Boolean) {
    throw RuntimeError(ErrorKind::InvalidOperand,
                       std::string(name) + " of " + std::string(TypeName(v.type())));
  }
  return v.AsBool();
}

}  // namespace

// Integer with Decimal gives Decimal. The types aren't checked: for two that are no numbers the
// ranks tie at -1 and a comes back, so ArithmeticType tests both before calling.
Type PromotedType(Type a, Type b) { return NumberRank(a) >= NumberRank(b) ? a : b; }

Value Add(const Value& a, const Value& b) {
  // At least one operand must really be a String. Two untyped nulls go on to Arithmetic and stay
  // untyped; a String with a number goes there too and throws.
  const bool texts = (a.type() == Type::String || IsUntypedNull(a)) &&
                     (b.type() == Type::String || IsUntypedNull(b)) &&
                     (a.type() == Type::String || b.type() == Type::String);
  if (texts) {
    if (a.IsNull() || b.IsNull()) return Value::Null(Type::String);
    return Value(a.AsString() + b.AsString());
  }
  return Arithmetic(
      "+", a, b, [](int64_t x, int64_t y) { return x + y; },
      [](const Decimal& x, const Decimal& y) { return x + y; },
      [](double x, double y) { return x + y; });
}

Value Subtract(const Value& a, const Value& b) {
  return Arithmetic(
      "-", a, b, [](int64_t x, int64_t y) { return x - y; },
      [](const Decimal& x, const Decimal& y) { return x - y; },
      [](double x, double y) { return x - y; });
}

Value Multiply(const Value& a, const Value& b) {
  return Arithmetic(
      "*", a, b, [](int64_t x, int64_t y) { return x * y; },
      [](const Decimal& x, const Decimal& y) { return x * y; },
      [](double x, double y) { return x * y; });
}

Value Divide(const Value& a, const Value& b) {
  std::optional<Type> type = ArithmeticType(a, b);
  if (!type) ThrowOperands("/", a, b);
  // Whole numbers divide exactly: 7 / 2 is 3.5.
  if (*type == Type::Integer || *type == Type::Long) type = Type::Decimal;
  // Nulls are tested before the divisor, so null / 0 is null and not an error. For whole operands
  // it is a null Decimal, matching the type of a real quotient.
  if (a.IsNull() || b.IsNull()) return Value::Null(*type);
  if (*type == Type::Real) {
    const double divisor = AsDouble(b);
    if (divisor == 0) throw RuntimeError(ErrorKind::DivisionByZero, "division by zero");
    return Value(AsDouble(a) / divisor);
  }
  return Value(AsDecimal(a) / AsDecimal(b));
}

Value Negate(const Value& a) {
  // This has to come first, as Type::Any is no number type and would throw in the next test.
  if (IsUntypedNull(a)) return a;
  if (!IsNumberType(a.type())) {
    throw RuntimeError(ErrorKind::InvalidOperand, "- of " + std::string(TypeName(a.type())));
  }
  if (a.IsNull()) return a;
  switch (a.type()) {
    case Type::Integer: return Value::Integer(-a.AsInt());
    case Type::Long: return Value::Long(-a.AsInt());
    case Type::Decimal: return Value(-a.AsDecimal());
    default: return Value(-a.AsReal());
  }
}

Value Eq(const Value& a, const Value& b) {
  CheckComparable("=", a, b, true);
  if (a.IsNull() || b.IsNull()) return Value::Null(Type::Boolean);
  return Value(Equal(a, b));
}

Value Ne(const Value& a, const Value& b) {
  CheckComparable("<>", a, b, true);
  if (a.IsNull() || b.IsNull()) return Value::Null(Type::Boolean);
  return Value(!Equal(a, b));
}

Value Lt(const Value& a, const Value& b) {
  return Compare("<", a, b, [](std::partial_ordering o) { return o < 0; });
}
Value Le(const Value& a, const Value& b) {
  return Compare("<=", a, b, [](std::partial_ordering o) { return o <= 0; });
}
Value Gt(const Value& a, const Value& b) {
  return Compare(">", a, b, [](std::partial_ordering o) { return o > 0; });
}
Value Ge(const Value& a, const Value& b) {
  return Compare(">=", a, b, [](std::partial_ordering o) { return o >= 0; });
}

Value And(const Value& a, const Value& b) {
  // Both operands are checked before either decides the result, so false AND 5 throws.
  const std::optional<bool> x = Truth("AND", a);
  const std::optional<bool> y = Truth("AND", b);
  // An empty optional equals neither true nor false. Thus null AND false is false, while null AND
  // true reaches the next line and gives null.
  if (x == false || y == false) return Value(false);
  if (!x || !y) return Value::Null(Type::Boolean);
  return Value(true);
}

Value Or(const Value& a, const Value& b) {
  const std::optional<bool> x = Truth("OR", a);
  const std::optional<bool> y = Truth("OR", b);
  // One true settles the result even beside a null: null OR true is true, null OR false is null.
  if (x == true || y == true) return Value(true);
  if (!x || !y) return Value::Null(Type::Boolean);
  return Value(false);
}

Value Not(const Value& a) {
  const std::optional<bool> x = Truth("NOT", a);
  if (!x) return Value::Null(Type::Boolean);
  return Value(!*x);
}

bool IsTrue(const Value& condition) {
  // A null of any type, even a number, counts as not true here, whereas AND, OR and NOT reject a
  // null number. A non-null value that is no Boolean still throws.
  if (condition.IsNull()) return false;
  return Truth("condition", condition).value_or(false);
}

}  // namespace rt

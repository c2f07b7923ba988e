// The exact decimal of value.h.
//
// A Decimal is kept normalized: scale 0..18, no trailing zeros in the
// fraction, at most 28 digits in the mantissa. Sums and products are formed
// exactly in 256 bits and rounded back into that form once (RoundWide);
// every other result passes through Normalize.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

#include "runtime/runtime_error.h"
#include "runtime/value.h"

namespace rt {
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr int kMaxScale = 18;
constexpr int kMaxDigits = 28;

// 10^n for n in 0..38.
u128 Pow10(int n) {
  static const auto table = [] {
    std::array<u128, 39> t{};
    t[0] = 1;
    for (int i = 1; i < 39; ++i) t[i] = t[i - 1] * 10;
    return t;
  }();
  return table[n];
}

int DigitCount(u128 n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

u128 Magnitude(i128 n) { return n < 0 ? -static_cast<u128>(n) : static_cast<u128>(n); }

// n / 10^places, rounded half away from zero (on the magnitude).
u128 DivRound(u128 n, int places) {
  if (places == 0) return n;
  if (places > 38) return 0;
  u128 divisor = Pow10(places);
  u128 q = n / divisor;
  u128 r = n % divisor;
  if (r >= divisor - r) ++q;  // r >= divisor / 2 without losing the odd half
  return q;
}

[[noreturn]] void ThrowOverflow() {
  throw RuntimeError(ErrorKind::Overflow, "decimal value beyond 28 digits");
}

}  // namespace

Decimal::Decimal(int64_t whole) : mantissa_(whole), scale_(0) {}

Decimal::Decimal(__int128 mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
  Normalize();
}

void Decimal::Normalize() {
  bool negative = mantissa_ < 0;
  u128 magnitude = Magnitude(mantissa_);
  int scale = scale_;
  int drop = 0;
  if (scale > kMaxScale) drop = scale - kMaxScale;
  int digits = DigitCount(magnitude);
  if (digits - drop > kMaxDigits) drop = digits - kMaxDigits;
  if (drop > scale) ThrowOverflow();
  magnitude = DivRound(magnitude, drop);
  scale -= drop;
  if (DigitCount(magnitude) > kMaxDigits) {
    // A carry of the rounding (999... to 1000...) added a digit; the digit
    // dropped now is a zero.
    if (scale == 0) ThrowOverflow();
    magnitude /= 10;
    --scale;
  }
  while (scale > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --scale;
  }
  mantissa_ = negative ? -static_cast<i128>(magnitude) : static_cast<i128>(magnitude);
  scale_ = scale;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string_view whole = text.substr(0, text.find('.'));
  std::string_view fraction;
  if (whole.size() < text.size()) fraction = text.substr(whole.size() + 1);
  auto all_digits = [](std::string_view s) {
    for (char c : s) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!all_digits(whole) || !all_digits(fraction)) return std::nullopt;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (static_cast<int>(whole.size()) > kMaxDigits) return std::nullopt;
  // Keep what the mantissa can hold and one digit more to round on.
  int keep = std::min<int>(kMaxScale, kMaxDigits - static_cast<int>(whole.size()));
  u128 magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  int scale = 0;
  for (size_t i = 0; i < fraction.size() && scale < keep; ++i, ++scale) {
    magnitude = magnitude * 10 + static_cast<unsigned>(fraction[i] - '0');
  }
  if (static_cast<int>(fraction.size()) > scale && fraction[scale] >= '5') ++magnitude;
  return FromMagnitude(negative, magnitude, scale);
}

Decimal Decimal::FromDouble(double value) {
  if (!std::isfinite(value)) {
    throw RuntimeError(ErrorKind::InvalidConversion, "a real that is no number has no decimal");
  }
  if (value == 0) return Decimal();
  // "%.14e" gives the 15 significant digits, correctly rounded:
  // "d.dddddddddddddde+XX".
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  u128 magnitude = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  }
  int exponent = std::atoi(p + 1);
  int scale = 14 - exponent;
  if (scale < 0) {
    if (15 - scale > kMaxDigits) ThrowOverflow();
    magnitude *= Pow10(-scale);
    scale = 0;
  }
  if (scale > 38) return Decimal();  // far below the smallest place
  return FromMagnitude(value < 0, magnitude, scale);
}

std::string Decimal::ToString() const {
  // Written from the last place backwards: the magnitude's digits (at most
  // 39), zeros before them down to the units place when the scale asks for
  // more places (at most 38), the point and the sign.
  char text[48];
  char* const end = text + sizeof text;
  char* start = end;
  u128 magnitude = Magnitude(mantissa_);
  int places = 0;
  do {
    if (places == scale_ && scale_ > 0) *--start = '.';
    *--start = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
    ++places;
  } while (magnitude != 0 || places <= scale_);
  if (mantissa_ < 0) *--start = '-';
  return std::string(start, end);
}

double Decimal::ToDouble() const {
  std::string text = ToString();
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

int64_t Decimal::Truncated() const {
  i128 whole = mantissa_ / static_cast<i128>(Pow10(scale_));
  if (whole > INT64_MAX || whole < INT64_MIN) ThrowOverflow();
  return static_cast<int64_t>(whole);
}

Decimal Decimal::Round(int digits) const {
  if (digits >= scale_) return *this;
  int places = scale_ - digits;
  u128 magnitude = DivRound(Magnitude(mantissa_), places);
  if (digits >= 0) return FromMagnitude(mantissa_ < 0, magnitude, digits);
  if (DigitCount(magnitude) - digits > kMaxDigits) ThrowOverflow();
  return FromMagnitude(mantissa_ < 0, magnitude * Pow10(-digits), 0);
}

Decimal Decimal::Truncate(int digits) const {
  if (digits >= scale_) return *this;
  int places = scale_ - digits;
  u128 magnitude = places > 38 ? 0 : Magnitude(mantissa_) / Pow10(places);
  if (digits >= 0) return FromMagnitude(mantissa_ < 0, magnitude, digits);
  return FromMagnitude(mantissa_ < 0, magnitude * Pow10(-digits), 0);
}

Decimal Decimal::Floor() const {
  Decimal whole = Truncate(0);
  if (mantissa_ < 0 && whole != *this) return whole - Decimal(1);
  return whole;
}

Decimal Decimal::operator-() const { return Decimal(-mantissa_, scale_); }

namespace {

// A 256-bit magnitude, enough for the exact sum or product of two 28-digit
// mantissas at any two scales, before it is rounded back to 28 digits.
class Wide {
 public:
  explicit Wide(u128 n) : limbs_{static_cast<uint64_t>(n), static_cast<uint64_t>(n >> 64), 0, 0} {}

  static Wide Product(u128 a, u128 b) {
    Wide result(0);
    const uint64_t x[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
    const uint64_t y[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
    for (int i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        u128 t = static_cast<u128>(x[i]) * y[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<uint64_t>(t);
        carry = t >> 64;
      }
      result.limbs_[i + 2] += static_cast<uint64_t>(carry);
    }
    return result;
  }

  // *this * 10^n, for the alignment of a sum (n <= 18 on a 28-digit value).
  Wide TimesPow10(int n) const {
    Wide result = *this;
    for (int i = 0; i < n; ++i) result.MultiplySmall(10);
    return result;
  }

  Wide Plus(const Wide& other) const {
    Wide result(0);
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      u128 t = static_cast<u128>(limbs_[i]) + other.limbs_[i] + carry;
      result.limbs_[i] = static_cast<uint64_t>(t);
      carry = t >> 64;
    }
    return result;
  }

  // *this - other, for other <= *this.
  Wide Minus(const Wide& other) const {
    Wide result(0);
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      uint64_t a = limbs_[i];
      uint64_t b = other.limbs_[i];
      result.limbs_[i] = a - b - borrow;
      borrow = (a < b || (a == b && borrow)) ? 1 : 0;
    }
    return result;
  }

  bool LessThan(const Wide& other) const {
    for (int i = 3; i >= 0; --i) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
    }
    return false;
  }

  // Divides by 10 and answers the digit that fell off.
  int DivideBy10() {
    u128 remainder = 0;
    for (int i = 3; i >= 0; --i) {
      u128 t = (remainder << 64) | limbs_[i];
      limbs_[i] = static_cast<uint64_t>(t / 10);
      remainder = t % 10;
    }
    return static_cast<int>(remainder);
  }

  // Whether the value has at most 28 digits, and then the value.
  bool FitsMantissa() const {
    return limbs_[2] == 0 && limbs_[3] == 0 && Low() < Pow10(kMaxDigits);
  }
  u128 Low() const { return (static_cast<u128>(limbs_[1]) << 64) | limbs_[0]; }

 private:
  void MultiplySmall(uint64_t factor) {
    u128 carry = 0;
    for (uint64_t& limb : limbs_) {
      u128 t = static_cast<u128>(limb) * factor + carry;
      limb = static_cast<uint64_t>(t);
      carry = t >> 64;
    }
  }

  uint64_t limbs_[4];
};

// The magnitude rounded half away from zero to at most 18 places and 28
// digits: the value is cut digit by digit and rounded once on the last digit
// cut, which decides a half-away rounding alone.
u128 RoundWide(Wide magnitude, int* scale) {
  int last_cut = 0;
  bool cut = false;
  while (*scale > kMaxScale || !magnitude.FitsMantissa()) {
    if (*scale == 0) ThrowOverflow();
    last_cut = magnitude.DivideBy10();
    cut = true;
    --*scale;
  }
  u128 result = magnitude.Low();
  if (cut && last_cut >= 5) ++result;  // a carry to 29 digits is left to Normalize
  return result;
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
  int scale = std::max(a.scale_, b.scale_);
  Wide x = Wide(Magnitude(a.mantissa_)).TimesPow10(scale - a.scale_);
  Wide y = Wide(Magnitude(b.mantissa_)).TimesPow10(scale - b.scale_);
  bool negative = false;
  Wide sum(0);
  if (a.IsNegative() == b.IsNegative()) {
    sum = x.Plus(y);
    negative = a.IsNegative();
  } else if (x.LessThan(y)) {
    sum = y.Minus(x);
    negative = b.IsNegative();
  } else {
    sum = x.Minus(y);
    negative = a.IsNegative();
  }
  u128 magnitude = RoundWide(sum, &scale);
  return Decimal::FromMagnitude(negative, magnitude, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  int scale = a.scale_ + b.scale_;
  u128 magnitude = RoundWide(Wide::Product(Magnitude(a.mantissa_), Magnitude(b.mantissa_)), &scale);
  return Decimal::FromMagnitude(a.IsNegative() != b.IsNegative(), magnitude, scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) throw RuntimeError(ErrorKind::DivisionByZero, "decimal division by zero");
  // a / b = (ma / mb) * 10^(sb - sa). Long division yields one digit of
  // ma * 10^j / mb per step j; stopping at j digits gives the mantissa of
  // scale j - (sb - sa).
  u128 ma = Magnitude(a.mantissa_);
  u128 mb = Magnitude(b.mantissa_);
  int shift = b.scale_ - a.scale_;
  int last_step = kMaxScale + shift;  // the step that reaches scale 18
  u128 quotient = ma / mb;
  u128 remainder = ma % mb;
  int step = 0;
  for (; step < last_step; ++step) {
    // Stop at 28 digits, so that the rounding below is the only one.
    if (quotient >= Pow10(kMaxDigits - 1)) break;
    quotient = quotient * 10 + (remainder * 10) / mb;
    remainder = (remainder * 10) % mb;
  }
  if (step < shift) ThrowOverflow();  // the whole part alone is too long
  // Round on the next digit: half away from zero.
  if (remainder * 10 / mb >= 5) ++quotient;
  return Decimal::FromMagnitude(a.IsNegative() != b.IsNegative(), quotient, step - shift);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // Compare whole parts, then the fractions brought to 18 places; both
  // parts carry the sign of their number.
  i128 whole_a = a.mantissa_ / static_cast<i128>(Pow10(a.scale_));
  i128 whole_b = b.mantissa_ / static_cast<i128>(Pow10(b.scale_));
  if (whole_a != whole_b) return whole_a <=> whole_b;
  i128 frac_a = (a.mantissa_ % static_cast<i128>(Pow10(a.scale_))) *
                static_cast<i128>(Pow10(kMaxScale - a.scale_));
  i128 frac_b = (b.mantissa_ % static_cast<i128>(Pow10(b.scale_))) *
                static_cast<i128>(Pow10(kMaxScale - b.scale_));
  return frac_a <=> frac_b;
}

bool operator==(const Decimal& a, const Decimal& b) {
  return a.mantissa_ == b.mantissa_ && a.scale_ == b.scale_;
}

Decimal Decimal::FromMagnitude(bool negative, unsigned __int128 magnitude, int scale) {
  // Beyond 10^38 the magnitude would not fit the signed mantissa; it is far
  // beyond 28 digits anyway.
  if (magnitude > Pow10(38)) ThrowOverflow();
  i128 m = static_cast<i128>(magnitude);
  return Decimal(negative ? -m : m, scale);
}

}  // namespace rt

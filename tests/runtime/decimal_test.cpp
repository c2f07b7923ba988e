/*
 * Pins the exact decimal type: parsing, arithmetic, comparison, rounding and conversion to and
 * from double. Most tests build operands from text through D and compare the text of the result,
 * so they also fix the printed form, without trailing zeros. Two limits shape the expected values:
 * 28 digits in all and 18 places after the point. Results that need more places are rounded, while
 * whole parts that need more digits raise an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/runtime_error.h"
#include "runtime/value.h"
#include "tests/runtime/test_values.h"

namespace rt {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void. On a bad text the
// failure is recorded and the test goes on with zero.
Decimal D(const char* text) {
  std::optional<Decimal> d = Decimal::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(Decimal());
}

struct ParseCase {
  const char* text;
  const char* expected;  // nullptr: refused
};

// In the 25-digit row only three places are left of the 28 digits, so .6789 becomes .679. A whole
// part of 29 digits has nothing to give up and is refused.
TEST(DecimalParse, AcceptsThePlatformsNumberTexts) {
  const ParseCase cases[] = {
      {"12", "12"},
      {"-1.50", "-1.5"},
      {" 3.0 ", "3"},
      {"+.5", "0.5"},
      {"5.", "5"},
      {"-0", "0"},
      {"007.10", "7.1"},
      {"0.000000000000000001", "0.000000000000000001"},
      // A nineteenth place rounds half away from zero into the eighteenth.
      {"0.0000000000000000015", "0.000000000000000002"},
      {"-0.0000000000000000015", "-0.000000000000000002"},
      {"9999999999999999999999999999", "9999999999999999999999999999"},
      // 28 digits in all: the fraction gives up what the whole part takes.
      {"1234567890123456789012345.6789", "1234567890123456789012345.679"},
      {"1e3", nullptr},
      {"", nullptr},
      {" ", nullptr},
      {".", nullptr},
      {"-", nullptr},
      {"x", nullptr},
      {"12a", nullptr},
      {"1 2", nullptr},
      {"1.2.3", nullptr},
      {"--1", nullptr},
      {"99999999999999999999999999999", nullptr},  // 29 whole digits
  };
  for (const ParseCase& c : cases) {
    std::optional<Decimal> d = Decimal::Parse(c.text);
    if (c.expected == nullptr) {
      // The streamed text is evaluated only when the expectation fails, which is when d holds a
      // value, so the dereference never meets an empty optional.
      EXPECT_FALSE(d.has_value()) << "'" << c.text << "' gave " << d->ToString();
    } else {
      ASSERT_TRUE(d.has_value()) << c.text;
      EXPECT_EQ(d->ToString(), c.expected) << c.text;
    }
  }
}

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* expected;
};

// Rounding depends on the size of the result. 10^27 - 0.06 has 27 whole digits, leaving one place,
// so ...9.94 ends as ...9.9; with 0.05 the exact ...9.95 rounds half away from zero, back up to
// 10^27.
TEST(DecimalArithmetic, IsExact) {
  const ArithmeticCase cases[] = {
      {"1.1", '+', "2.2", "3.3"},
      {"0.1", '+', "0.2", "0.3"},
      {"-2.5", '+', "0", "-2.5"},
      {"10.0", '+', "5.0", "15"},
      {"1.5", '-', "1.5", "0"},
      {"0.1", '-', "0.3", "-0.2"},
      {"1.1", '*', "1.1", "1.21"},
      {"-0.5", '*', "4", "-2"},
      {"7", '/', "2", "3.5"},
      {"1", '/', "3", "0.333333333333333333"},
      {"2", '/', "3", "0.666666666666666667"},
      {"-2", '/', "3", "-0.666666666666666667"},
      {"75", '/', "100", "0.75"},
      {"1", '/', "0.001", "1000"},
      {"0.000000000000000001", '/', "10", "0"},
      {"0.000000000000000005", '/', "10", "0.000000000000000001"},
      // Places beyond 18 round once.
      {"0.000000001", '*', "0.0000000015", "0.000000000000000002"},
      // Large operands keep 28 digits.
      {"1000000000000000000000000000", '+', "0.4", "1000000000000000000000000000"},
      {"999999999999999999999999999", '+', "0.05", "999999999999999999999999999.1"},
      {"10", '+', "-0.0000000000000000005", "9.999999999999999999"},
      {"1000000000000000000000000000", '-', "0.5", "999999999999999999999999999.5"},
      {"1000000000000000000000000000", '-', "0.06", "999999999999999999999999999.9"},
      {"1000000000000000000000000000", '-', "0.05", "1000000000000000000000000000"},
      {"1234567890.123456789012345678", '*', "1234567890.123456789012345678",
       "1524157875323883675.049535154"},
      {"1000000000000000000000000000", '/', "1000000000000000000", "1000000000"},
  };
  for (const ArithmeticCase& c : cases) {
    // Parsing may round before the operator runs: -0.0000000000000000005 has 19 places and becomes
    // -0.000000000000000001 here, which is why adding it to 10 gives 9.999999999999999999.
    Decimal a = D(c.a);
    Decimal b = D(c.b);
    Decimal r;
    // A row with a new operator needs its own case, or r keeps the zero it was declared with.
    switch (c.op) {
      case '+': r = a + b; break;
      case '-': r = a - b; break;
      case '*': r = a * b; break;
      case '/': r = a / b; break;
    }
    EXPECT_EQ(r.ToString(), c.expected) << c.a << " " << c.op << " " << c.b;
  }
}

TEST(DecimalArithmetic, OverflowAndDivisionByZeroAreRunTimeErrors) {
  Decimal big = D("9999999999999999999999999999");
  // Runs f and returns the kind of the RuntimeError it throws. Both returns must have the same
  // type for the lambda's return type to be deduced.
  auto kind_of = [](auto&& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no run-time error";
    // Reached only when nothing was thrown; CallFailed is none of the kinds expected below, so the
    // comparison fails too.
    return ErrorKind::CallFailed;
  };
  // 28 nines plus one is 10^28, which needs 29 digits.
  EXPECT_EQ(kind_of([&] { return big + Decimal(1); }), ErrorKind::Overflow);
  EXPECT_EQ(kind_of([&] { return big * Decimal(10); }), ErrorKind::Overflow);
  EXPECT_EQ(kind_of([&] { return big / D("0.1"); }), ErrorKind::Overflow);
  EXPECT_EQ(kind_of([&] { return Decimal(1) / Decimal(); }), ErrorKind::DivisionByZero);
  // Truncated() has a narrower range than Decimal itself, so a value that parses can still
  // overflow it.
  EXPECT_EQ(kind_of([&] { return big.Truncated(); }), ErrorKind::Overflow);
}

TEST(DecimalCompare, OrdersByValueWhateverTheScale) {
  EXPECT_TRUE(D("90.9") < Decimal(91));
  EXPECT_TRUE(D("91.0") == Decimal(91));
  EXPECT_TRUE(D("91.00000000000000001") > Decimal(91));
  EXPECT_TRUE(D("1.1") > Decimal(1));
  EXPECT_TRUE(D("-1.5") < D("-1.2"));
  EXPECT_TRUE(D("-0.5") < D("0.2"));
  EXPECT_TRUE(D("-0.5") > Decimal(-1));
  EXPECT_TRUE(D("-1.5") < D("-0.5"));
  EXPECT_EQ(D("1.10"), D("1.1"));
  // Bringing both sides to 18 places would take 28 + 18 = 46 digits, so the comparison must hold
  // without an overflow from aligning scales.
  EXPECT_TRUE(D("9999999999999999999999999999") > D("0.999999999999999999"));
}

struct RoundCase {
  const char* value;
  int digits;
  const char* rounded;
  const char* truncated;
};

// Negative digits count to the left of the point: 1250 at -2 is 12.5 hundreds, which rounds to
// 1300 and truncates to 1200. Asking for more places than the value has adds no zeros, so 7 at 2
// stays 7.
TEST(DecimalRound, HalfAwayFromZeroAndCutTowardZero) {
  const RoundCase cases[] = {
      {"2.5", 0, "3", "2"},
      {"-2.5", 0, "-3", "-2"},
      {"2.45", 1, "2.5", "2.4"},
      {"-2.45", 1, "-2.5", "-2.4"},
      {"2.449", 1, "2.4", "2.4"},
      {"1234.5", -2, "1200", "1200"},
      {"1250", -2, "1300", "1200"},
      {"-1250", -2, "-1300", "-1200"},
      {"0.4", 0, "0", "0"},
      {"7", 2, "7", "7"},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(D(c.value).Round(c.digits).ToString(), c.rounded) << c.value << " " << c.digits;
    EXPECT_EQ(D(c.value).Truncate(c.digits).ToString(), c.truncated) << c.value << " " << c.digits;
  }
  // Floor goes toward minus infinity, so -2.5 gives -3 where truncation gives -2; a whole negative
  // stays put.
  EXPECT_EQ(D("-2.5").Floor().ToString(), "-3");
  EXPECT_EQ(D("2.5").Floor().ToString(), "2");
  EXPECT_EQ(D("-3").Floor().ToString(), "-3");
  EXPECT_EQ(D("-2.7").Truncated(), -2);
}

TEST(DecimalDouble, FifteenSignificantDigitsGiveBackTheWrittenDecimal) {
  EXPECT_EQ(Decimal::FromDouble(1.1).ToString(), "1.1");
  // The double sum is 0.30000000000000004; cut to 15 significant digits it reads 0.3.
  EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2).ToString(), "0.3");
  EXPECT_EQ(Decimal::FromDouble(92.5).ToString(), "92.5");
  EXPECT_EQ(Decimal::FromDouble(-2.5).ToString(), "-2.5");
  EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
  // Too small for 18 places, so it becomes zero without an error, whereas 1e30 needs 31 whole
  // digits and throws.
  EXPECT_EQ(Decimal::FromDouble(1e-20).ToString(), "0");
  EXPECT_EQ(Decimal::FromDouble(0.0).ToString(), "0");
  EXPECT_EQ(D("1.1").ToDouble(), 1.1);
  EXPECT_EQ(D("-1234.5678").ToDouble(), -1234.5678);
  EXPECT_THROW(Decimal::FromDouble(1e30), RuntimeError);
  EXPECT_THROW(Decimal::FromDouble(std::nan("")), RuntimeError);
}

}  // namespace
}  // namespace rt

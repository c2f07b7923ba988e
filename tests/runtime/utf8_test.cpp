// The text a person may store: valid UTF-8 without NUL, checked at the
// edges of each form of a character.
#include "runtime/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rt::utf8 {
namespace {

struct Case {
  const char* name;
  std::string text;
  TextFault fault;
};

// The first fault in the text decides the answer, so a bad byte before a NUL gives kNotUtf8 and
// not kNul.
TEST(Utf8Test, FindTextFaultKnowsEachFormOfACharacter) {
  // The valid rows take the lowest and highest character of each length, the faulty ones lie just
  // outside. For example, c1 bf would stand for U+007F, which fits in one byte, so the two-byte
  // form is overlong and refused. Texts that hold a NUL are built with an explicit length, because
  // a plain literal would end at the NUL.
  const Case cases[] = {
      {"empty", "", TextFault::kNone},
      {"ascii", "abc 123", TextFault::kNone},
      {"two bytes, first and last", "\xc2\x80\xdf\xbf", TextFault::kNone},
      {"three bytes, first and last", "\xe0\xa0\x80\xef\xbf\xbf", TextFault::kNone},
      {"around the surrogates", "\xed\x9f\xbf\xee\x80\x80", TextFault::kNone},
      {"four bytes, first and last", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", TextFault::kNone},
      {"chinese", "交接班时未核对输液卡", TextFault::kNone},
      {"NUL", std::string("a\0b", 3), TextFault::kNul},
      {"NUL after a fault", std::string("\xff\0", 2), TextFault::kNotUtf8},
      {"a continuation alone", "a\x80", TextFault::kNotUtf8},
      {"a lead byte at the end", "a\xe4", TextFault::kNotUtf8},
      {"a cut sequence before ascii", "\xe4\xb8z", TextFault::kNotUtf8},
      {"overlong two bytes", "\xc1\xbf", TextFault::kNotUtf8},
      {"overlong three bytes", "\xe0\x9f\xbf", TextFault::kNotUtf8},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", TextFault::kNotUtf8},
      {"a surrogate", "\xed\xa0\x80", TextFault::kNotUtf8},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", TextFault::kNotUtf8},
      {"no lead byte of five", "\xf8\x88\x80\x80\x80", TextFault::kNotUtf8},
      {"0xfe and 0xff", "\xfe\xff", TextFault::kNotUtf8},
  };
  for (const Case& c : cases) EXPECT_EQ(FindTextFault(c.text), c.fault) << c.name;
}

}  // namespace
}  // namespace rt::utf8

#include "kelvaro/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "护士" in GBK and in UTF-8.
const std::string kGbk = "\xbb\xa4\xca\xbf";
const std::string kUtf8 = "\xe6\x8a\xa4\xe5\xa3\xab";

TEST(Gbk, ConvertsBothWays) {
  std::string out;
  ASSERT_TRUE(logon::gbk_to_utf8("id " + kGbk, &out));
  EXPECT_EQ(out, "id " + kUtf8);
  ASSERT_TRUE(logon::utf8_to_gbk("id " + kUtf8, &out));
  EXPECT_EQ(out, "id " + kGbk);
  ASSERT_TRUE(logon::gbk_to_utf8("", &out));
  EXPECT_EQ(out, "");
}

TEST(Gbk, RefusesWhatIsNoTextOfItsEncoding) {
  std::string out;
  EXPECT_FALSE(logon::gbk_to_utf8("\x81", &out));          // a lead byte alone
  EXPECT_FALSE(logon::utf8_to_gbk("\xe6\x8a", &out));      // a cut character
  EXPECT_FALSE(logon::utf8_to_gbk("\xf0\x9f\x98\x80", &out));  // no GBK form
}

TEST(Gbk, PrefixNeverEndsInsideACharacter) {
  const struct {
    std::string text;
    std::size_t limit, length;
  } cases[] = {
      {"abc", 70, 3}, {"abc", 2, 2}, {kGbk, 4, 4}, {kGbk, 3, 2}, {kGbk, 1, 0}, {"a" + kGbk, 2, 1}, {"a\x81", 70, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(logon::gbk_prefix_length(c.text, c.limit), c.length) << c.limit;
}

}  // namespace

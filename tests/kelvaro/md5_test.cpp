#include "kelvaro/md5.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/kelvaro/reference_crypto.h"

namespace {

using logon::md5_context;
using logon::md5_of_text;

TEST(Md5, TestSuiteOfTheStandard) {
  const struct {
    const char* text;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : suite) EXPECT_EQ(md5_of_text(c.text), c.digest) << c.text;
}

TEST(Md5, MatchesReferenceAcrossThePaddingBoundaries) {
  std::mt19937 random(1321);
  for (std::size_t n = 0; n <= 200; ++n) {
    const std::string text = kelvaro_test::random_nonzero_bytes(random, n);
    ASSERT_EQ(md5_of_text(text), kelvaro_test::reference_md5_hex(text)) << n;
  }
}

TEST(Md5, SplitUpdatesGiveTheSameDigest) {
  std::mt19937 random(7);
  const std::string text = kelvaro_test::random_bytes(random, 300);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::uint32_t cut1 : {0u, 1u, 55u, 63u, 64u, 65u, 128u}) {
    for (std::uint32_t cut2 : {cut1, cut1 + 1, cut1 + 64, 299u}) {
      md5_context context;
      context.reset();
      context.update(bytes, cut1);
      context.update(bytes + cut1, cut2 - cut1);
      context.update(bytes + cut2, 300 - cut2);
      context.final();
      ASSERT_EQ(logon::md5_hex(context.digest), kelvaro_test::reference_md5_hex(text))
          << cut1 << " " << cut2;
    }
  }
}

TEST(Md5, FinalClearsEverythingButTheDigest) {
  md5_context context;
  context.reset();
  context.update(reinterpret_cast<const unsigned char*>("abc"), 3);
  context.final();
  EXPECT_EQ(logon::md5_hex(context.digest), "900150983cd24fb0d6963f7d28e17f72");
  for (std::uint32_t word : context.state) EXPECT_EQ(word, 0u);
  for (std::uint32_t word : context.bit_count) EXPECT_EQ(word, 0u);
  for (unsigned char byte : context.buffer) EXPECT_EQ(byte, 0);
}

TEST(Md5, TextEndsAtItsFirstZeroByte) {
  EXPECT_EQ(md5_of_text(std::string("abc\0xyz", 7)), md5_of_text("abc"));
}

TEST(Md5, PasswordsAreHashedAsTheirBytes) {
  // "护士" in GBK and in UTF-8.
  const std::string gbk = "\xbb\xa4\xca\xbf";
  const std::string utf8 = "\xe6\x8a\xa4\xe5\xa3\xab";
  EXPECT_EQ(md5_of_text(gbk), kelvaro_test::reference_md5_hex(gbk));
  EXPECT_NE(md5_of_text(gbk), md5_of_text(utf8));
  EXPECT_NE(md5_of_text("secret "), md5_of_text("secret"));
}

TEST(Md5, HighBytesAreTwoDigitsEach) {
  unsigned char digest[16];
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<unsigned char>(0x80 + 8 * i);
  EXPECT_EQ(logon::md5_hex(digest), "80889098a0a8b0b8c0c8d0d8e0e8f0f8");
  for (int i = 0; i < 16; ++i) digest[i] = 0xff;
  EXPECT_EQ(logon::md5_hex(digest), std::string(32, 'f'));
}

}  // namespace

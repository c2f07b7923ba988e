/*
 * Checks triple_des_encrypt and triple_des_decrypt against stages rebuilt from a reference DES.
 * The text is zero-filled and encrypted with the outer key, then decrypted with the middle key;
 * that result is cut at its first zero byte, filled again and encrypted with the outer key. The
 * cut decides what can be expected: where it loses nothing, the result equals two-key triple DES
 * and decrypts to the text. Tests with fixed texts therefore assert whole() before they rely on a
 * length or a round trip.
 */
#include "kelvaro/triple_des.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/kelvaro/reference_crypto.h"

namespace {

using logon::cipher_keys;
using logon::triple_des_decrypt;
using logon::triple_des_encrypt;
using kelvaro_test::reference_des_ecb;
using kelvaro_test::to_hex;
using kelvaro_test::zero_filled;

// Both keys have ten characters, of which DES takes eight: "outerkey" and "middleke".
const cipher_keys kKeys{"outerkeys7", "middlekeyz"};

// What the stages do, rebuilt from the reference DES: the stage-2 bytes of
// an encryption and the hex text that the cut at their first zero byte gives.
struct Stages {
  std::string stage2;
  std::size_t first_zero;  // npos when the stage-2 bytes hold none
  std::string hex;

  // The cut is harmless when the zero bytes are just the tail that filling puts back. With 16
  // bytes, zeros at 14 and 15 are restored; a zero at 5 followed by a nonzero byte at 6 loses the
  // rest.
  bool whole() const {
    return first_zero == std::string::npos || zero_filled(stage2.substr(0, first_zero)) == stage2;
  }
};

Stages reference_stages(const cipher_keys& keys, std::string_view text) {
  Stages s;
  const std::string h1 = reference_des_ecb(keys.outer, zero_filled(text), true);
  s.stage2 = reference_des_ecb(keys.middle, h1, false);
  s.first_zero = s.stage2.find('\0');
  // With first_zero at npos, substr takes the whole string, so the case without a zero byte needs
  // no branch.
  const std::string middle = s.stage2.substr(0, s.first_zero);
  s.hex = to_hex(reference_des_ecb(keys.outer, zero_filled(middle), true));
  return s;
}

TEST(TripleDes, WholeStageTwoBytesGiveTwoKeyTripleDes) {
  // The fixed seed gives the same keys and texts on each run, so a failure can be repeated.
  std::mt19937 random(3);
  int whole = 0;
  int not_whole = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string outer = kelvaro_test::random_nonzero_bytes(random, 10);
    const std::string middle = kelvaro_test::random_nonzero_bytes(random, 10);
    const cipher_keys keys{outer, middle};
    // Lengths run from 0 to 40 bytes, which covers empty, partly filled and full blocks.
    const std::string text = kelvaro_test::random_nonzero_bytes(random, i % 41);
    const Stages stages = reference_stages(keys, text);
    const std::string hex = triple_des_encrypt(text, keys);
    ASSERT_EQ(hex, stages.hex) << to_hex(text);
    if (stages.whole()) {
      ++whole;
      ASSERT_EQ(hex, kelvaro_test::reference_triple_des_hex(outer, middle, text)) << to_hex(text);
      ASSERT_EQ(triple_des_decrypt(hex, keys), text) << to_hex(text);
    } else {
      ++not_whole;
      ASSERT_NE(hex, kelvaro_test::reference_triple_des_hex(outer, middle, text));
      // Only the blocks before the one holding the zero byte come back.
      const std::size_t kept = stages.first_zero / 8 * 8;
      const std::string back = triple_des_decrypt(hex, keys);
      ASSERT_EQ(back.substr(0, kept), text.substr(0, kept)) << to_hex(text);
      // With the first zero at 13, kept is 8; the 13 bytes are filled to 16 before the last stage,
      // so at most 8 + 8 bytes can come back.
      ASSERT_LE(back.size(), kept + 8) << to_hex(text);
    }
  }
  // Both roads must have been taken for the comparison to mean anything.
  EXPECT_GT(whole, 0);
  EXPECT_GT(not_whole, 0);
}

TEST(TripleDes, LengthFollowsTheBlockCount) {
  // Each block begun gives 16 digits: 9 bytes take two blocks and 32 digits, 99 bytes take 13
  // blocks and 208. Empty text still takes one block.
  const struct {
    std::size_t bytes;
    std::size_t digits;
  } cases[] = {{0, 16}, {1, 16}, {8, 16}, {9, 32}, {16, 32}, {99, 208}};
  for (const auto& c : cases) {
    const std::string text(c.bytes, 'p');
    ASSERT_TRUE(reference_stages(kKeys, text).whole()) << c.bytes;
    const std::string hex = triple_des_encrypt(text, kKeys);
    EXPECT_EQ(hex.size(), c.digits) << c.bytes;
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(triple_des_decrypt(hex, kKeys), text) << c.bytes;
  }
}

TEST(TripleDes, SameTextSameHexAndOnlyEightKeyBytesCount) {
  const std::string hex = triple_des_encrypt("password", kKeys);
  EXPECT_EQ(triple_des_encrypt("password", kKeys), hex);
  EXPECT_EQ(triple_des_encrypt("password", cipher_keys{"outerkeyAB", "middlekeQQ"}), hex);
  // DES ignores the lowest bit of each key byte, so a changed key must differ in another bit to
  // give other hex. Turning 'e' (0x65) into 'z' (0x7a) within the first eight characters does.
  EXPECT_NE(triple_des_encrypt("password", cipher_keys{"outerkzys7", "middlekeyz"}), hex);
  EXPECT_NE(triple_des_encrypt("password", cipher_keys{"outerkeys7", "middlekzyz"}), hex);
}

TEST(TripleDes, GbkTextIsEncryptedAsItsBytes) {
  // "护理部密码" in GBK: a block ends in the middle of a character.
  const std::string text = "\xbb\xa4\xc0\xed\xb2\xbf\xc3\xdc\xc2\xeb";
  ASSERT_TRUE(reference_stages(kKeys, text).whole());
  const std::string hex = triple_des_encrypt(text, kKeys);
  EXPECT_EQ(hex, kelvaro_test::reference_triple_des_hex(kKeys.outer, kKeys.middle, text));
  EXPECT_EQ(triple_des_decrypt(hex, kKeys), text);
}

TEST(TripleDes, DecryptionTakesCapitalsAndStopsAtAZeroByte) {
  const std::string hex = triple_des_encrypt("capitals", kKeys);
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(triple_des_decrypt(upper, kKeys), "capitals");
  // The explicit length 5 carries the zero byte into the string; the digits after it must not be
  // decoded.
  EXPECT_EQ(triple_des_decrypt(hex + std::string("\0ffff", 5), kKeys), "capitals");
}

TEST(TripleDes, EncryptionReadsUpToTheFirstZeroByte) {
  EXPECT_EQ(triple_des_encrypt(std::string("abc\0def", 7), kKeys), triple_des_encrypt("abc", kKeys));
  EXPECT_EQ(triple_des_decrypt(triple_des_encrypt("", kKeys), kKeys), "");
}

}  // namespace

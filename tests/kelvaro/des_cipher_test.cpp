#include "kelvaro/des_cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "kelvaro/messages.h"
#include "tests/kelvaro/reference_crypto.h"

namespace {

using logon::des_cipher;
using kelvaro_test::from_hex;
using kelvaro_test::reference_des_ecb;
using kelvaro_test::to_hex;

// Encrypts `text` under `key` and gives the hex text.
std::string encrypt(std::string_view key, std::string_view text) {
  des_cipher cipher;
  cipher.set_key(key);
  cipher.encrypt_text(text);
  return cipher.cipher_hex();
}

// Decrypts `hex` under `key` and gives `bytes` bytes of the plain result.
std::string decrypt(std::string_view key, std::string_view hex, std::size_t bytes) {
  des_cipher cipher;
  cipher.set_key(key);
  cipher.decrypt_text(hex);
  return std::string(cipher.plain_text(), bytes);
}

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published single-block results of the standard (key, plain, cipher).
const KnownAnswer kKnownAnswers[] = {
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
    {"0101010101010101", "2000000000000000", "2e8653104f3834ea"},
    {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
    {"4001010101010101", "0000000000000000", "0eec1487dd8c26d5"},
};

TEST(DesCipher, KnownAnswersOfTheStandard) {
  for (const KnownAnswer& answer : kKnownAnswers) {
    const std::string key = from_hex(answer.key);
    EXPECT_EQ(encrypt(key, from_hex(answer.plain)), answer.cipher) << answer.key;
    EXPECT_EQ(to_hex(decrypt(key, answer.cipher, 8)), answer.plain) << answer.key;
  }
}

TEST(DesCipher, MatchesReferenceOnRandomKeysAndTexts) {
  std::mt19937 random(4603);
  for (int i = 0; i < 500; ++i) {
    const std::string key = kelvaro_test::random_bytes(random, 8);
    const std::string blocks = kelvaro_test::random_bytes(random, 8 * (1 + i % 4));
    const std::string expected = to_hex(reference_des_ecb(key, blocks, true));
    ASSERT_EQ(encrypt(key, blocks), expected) << to_hex(key) << " " << to_hex(blocks);
    ASSERT_EQ(decrypt(key, expected, blocks.size()), blocks) << to_hex(key);
  }
}

TEST(DesCipher, CipherLengthFollowsTheBlockCount) {
  const struct {
    std::size_t bytes;
    std::size_t digits;
  } cases[] = {{0, 16}, {1, 16}, {7, 16}, {8, 16}, {9, 32}, {16, 32}, {17, 48}, {4088, 8176}};
  for (const auto& c : cases) {
    const std::string text(c.bytes, 'x');
    const std::string hex = encrypt("key", text);
    EXPECT_EQ(hex.size(), c.digits) << c.bytes;
    EXPECT_EQ(hex, to_hex(reference_des_ecb("key", kelvaro_test::zero_filled(text), true)));
  }
}

TEST(DesCipher, ShortTextsAreFilledWithZeroBytes) {
  const std::string zero_block = encrypt("secret", std::string(8, '\0'));
  EXPECT_EQ(encrypt("secret", ""), zero_block);
  for (std::size_t n = 1; n <= 8; ++n) EXPECT_EQ(encrypt("secret", std::string(n, '\0')), zero_block);

  const std::string hex = encrypt("secret", "abcde");
  EXPECT_EQ(decrypt("secret", hex, 9), std::string("abcde\0\0\0\0", 9));
}

TEST(DesCipher, DecryptionAcceptsCapitalHexDigits) {
  const std::string hex = encrypt("secret", "0123456789abcdef");
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(upper, hex);
  EXPECT_EQ(decrypt("secret", upper, 17), decrypt("secret", hex, 17));
}

TEST(DesCipher, CharacterThatIsNoHexDigitGivesNoBits) {
  const std::string hex = encrypt("secret", "abcdefgh");
  for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{15}}) {
    for (char stray : {'g', ' ', 'Z', '\x80'}) {
      std::string with_stray = hex;
      with_stray[at] = stray;
      std::string shifted = hex;
      shifted.erase(at, 1);
      shifted += '0';
      EXPECT_EQ(decrypt("secret", with_stray, 8), decrypt("secret", shifted, 8)) << at << stray;
    }
  }
}

TEST(DesCipher, WrongLengthGivesTheLengthMessage) {
  for (std::size_t n : {0, 15, 17, 40, 512 * 16}) {
    des_cipher cipher;
    cipher.set_key("secret");
    cipher.encrypt_text("kept");
    const std::string before = cipher.cipher_hex();
    cipher.decrypt_text(std::string(n, 'a'));
    EXPECT_STREQ(cipher.plain_text(), logon::messages::kLengthRefused) << n;
    EXPECT_EQ(cipher.cipher_hex(), before) << n;
  }
}

TEST(DesCipher, TwoGroupsGiveSixteenBytesAndAZero) {
  const std::string text = "sixteen bytes!!!";
  des_cipher cipher;
  cipher.set_key("secret");
  cipher.encrypt_text(text);
  const std::string hex = cipher.cipher_hex();
  cipher.decrypt_text(hex);
  EXPECT_EQ(std::string(cipher.plain_text(), 17), text + '\0');
}

TEST(DesCipher, OnlyTheFirstEightKeyBytesWithoutParityCount) {
  const std::string text = "the same text";
  const std::string base = encrypt("abcdefgh", text);
  EXPECT_EQ(encrypt("abcdefghij", text), base);
  EXPECT_EQ(encrypt("abcdefgh\x01\x02", text), base);
  // Each key byte's least significant bit is the standard's parity bit.
  std::string parity_changed = "abcdefgh";
  for (std::size_t i = 0; i < 8; i += 2) parity_changed[i] ^= 1;
  EXPECT_EQ(encrypt(parity_changed, text), base);
  EXPECT_EQ(encrypt("abc", text), encrypt(std::string("abc\0\0\0\0\0", 8), text));
  EXPECT_EQ(encrypt("", text), encrypt(std::string(8, '\0'), text));
  EXPECT_NE(encrypt("abcdefgi", text), encrypt("abcdefgk", text));
}

TEST(DesCipher, TextBeyondTheBoundIsRefused) {
  EXPECT_EQ(encrypt("key", std::string(4089, 'x')), "");
}

TEST(DesCipher, RekeyingKeepsTheResults) {
  des_cipher cipher;
  cipher.set_key("first");
  cipher.encrypt_text("text");
  const std::string hex = cipher.cipher_hex();
  cipher.decrypt_text(hex);
  const std::string plain(cipher.plain_text(), 8);
  cipher.set_key("second");
  EXPECT_EQ(cipher.cipher_hex(), hex);
  EXPECT_EQ(std::string(cipher.plain_text(), 8), plain);
}

}  // namespace

// The library's single-key cipher: DES (the standard's tables and steps,
// unchanged) applied block by block without chaining to a whole text.
//
// What is the library's own, and decides the texts it stores:
//   - the key is the first 8 bytes of a key text, filled up with zero bytes
//     when shorter; the parity bits are never tested;
//   - a text is cut into blocks of 8 bytes and its last block is filled up
//     with zero bytes; the empty text is one block of eight zero bytes;
//   - a cipher text is lowercase hex, 16 digits per block; decryption takes
//     either case and lets a character that is no hex digit contribute no
//     bits (the bits after it move forward, missing bits are clear);
//   - decryption of a hex text whose length is not a positive multiple of 16
//     gives the message "待解密字符长度必须为16的倍数！" (GBK) as its plain text.
//
// Inside, every bit is one character, '1' for set and '0' for clear, and
// every step of the standard is a selection or combination of characters.
//
// An object serves one caller at a time. It owns no memory beyond its own
// fields, and wipes them when it is destroyed, since they hold plain text.
#pragma once

#include <cstddef>
#include <string_view>

namespace logon {

class des_cipher {
 public:
  // The most blocks one text operation takes: 4,088 plain bytes or 8,176
  // hex characters.
  static constexpr std::size_t kMaxBlocks = 511;

  // Does no work; the object is keyed by set_key before any text operation.
  des_cipher() {}
  ~des_cipher();
  des_cipher(const des_cipher&) = delete;
  des_cipher& operator=(const des_cipher&) = delete;

  // Keys the object with the first 8 bytes of `key` (zero bytes fill a
  // shorter key). Leaves both results as they are.
  void set_key(std::string_view key);

  // Encrypts every byte of `text` (zero bytes included) into cipher_hex():
  // 16 lowercase digits for each block of the zero-filled text, at least one
  // block. A text of more than kMaxBlocks blocks is refused: the result is
  // then the empty text.
  void encrypt_text(std::string_view text);

  // The zero-terminated hex text of the last encrypt_text.
  const char* cipher_hex() const { return hex_result_; }

  // Decrypts a hex text of 16 characters per block into plain_text(): 8
  // bytes per block, the zero fill kept, then a zero byte. A length that is
  // not a positive multiple of 16, or of more than kMaxBlocks blocks, gives
  // the length message instead.
  void decrypt_text(std::string_view text);

  // The result of the last decrypt_text, ended by a zero byte.
  const char* plain_text() const { return plain_result_; }

 private:
  enum class BlockForm { kPlainBytes, kHex };
  enum class TextForm { kHex, kRaw };

  // Fills subkeys_ from the 56 bit characters of the key after PC-1.
  void make_subkeys(const char* key56);
  // Encrypts the 8 bytes at `block` into block_hex_.
  void encrypt_block(const char* block);
  // Decrypts the group of 16 hex characters at `group` into block_plain_.
  void decrypt_block(const char* group);
  // Runs the 16 rounds over 64 bit characters after IP, subkeys in the
  // given order, and gives the 64 bit characters after IP-1.
  void run_rounds(const char* after_ip, bool decrypt, char* out64) const;
  // One round: f of the right half with subkey `round`, the exchange.
  void feistel_round(char* left, char* right, int round) const;

  // Reads a block (the first 8 bytes of a plain text, zero bytes past its
  // end; or a hex group) into 64 bit characters and applies IP.
  static void load_block(std::string_view text, char* bits64, BlockForm form);
  // E: 32 bit characters to 48.
  static void expand(const char* bits32, char* out48);
  // The exclusive-or of the first `count` bit characters of a and b.
  static void xor_bits(const char* a, const char* b, int count, char* out);
  // S1 to S8: 48 bit characters to 32.
  static void substitute(const char* bits48, char* out32);
  // P: 32 bit characters to 32.
  static void permute_p(const char* bits32, char* out32);
  // Writes two hex digits, or the byte itself, for each 8 bit characters;
  // gives the number of characters written, 0 when `count` is not a
  // multiple of 8.
  static std::size_t bits_to_text(const char* bits, std::size_t count, TextForm form, char* out);
  // The 4 bit characters of a hex digit 0-9, a-f; "" for any other.
  static const char* hex_digit_bits(char c);
  // The 4 bit characters of a number 0 to 15; "" for any other.
  static const char* nibble_bits(int n);
  // '1' is a set bit; every other byte is clear.
  static int bit_of(char c) { return c == '1' ? 1 : 0; }
  static char bit_char(int v) { return v == 1 ? '1' : '0'; }
  // Copies a text of fewer than 8 bytes into `out`, zero bytes after it.
  static void pad_block(std::string_view text, char* out8);
  // Ends plain_result_ with a zero byte after `count` bytes.
  void finish_plain(std::size_t count);

  char subkeys_[16 * 48];
  char block_hex_[16];
  char block_plain_[8];
  char hex_result_[8192];
  char plain_result_[4096];
};

}  // namespace logon

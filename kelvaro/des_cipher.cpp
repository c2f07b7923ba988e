#include "kelvaro/des_cipher.h"

#include <cstring>

#include "kelvaro/messages.h"
#include "kelvaro/wipe.h"

namespace logon {
namespace {

// The standard's tables, 1-based bit positions as the standard prints them.
constexpr int kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr int kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr int kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr int kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr int kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr int kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr int kLeftShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr int kSelection[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

constexpr const char* kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                      "0110", "0111", "1000", "1001", "1010", "1011",
                                      "1100", "1101", "1110", "1111"};

constexpr char kHexDigits[] = "0123456789abcdef";

// out[i] = in[table[i] - 1] for each of the n positions.
void permute(const char* in, const int* table, int n, char* out) {
  for (int i = 0; i < n; ++i) out[i] = in[table[i] - 1];
}

// Rotates the n bit characters at `bits` left by `shift`.
void rotate_left(char* bits, int n, int shift) {
  char head[2];
  std::memcpy(head, bits, shift);
  std::memmove(bits, bits + shift, n - shift);
  std::memcpy(bits + n - shift, head, shift);
}

// The 8 bit characters of a byte, most significant bit first.
void byte_bits(unsigned char byte, char* out8) {
  for (int i = 0; i < 8; ++i) out8[i] = ((byte >> (7 - i)) & 1) != 0 ? '1' : '0';
}

}  // namespace

des_cipher::~des_cipher() { wipe(this, sizeof(*this)); }

void des_cipher::set_key(std::string_view key) {
  char key_bytes[8] = {};
  std::memcpy(key_bytes, key.data(), key.size() < 8 ? key.size() : 8);
  char bits[64];
  for (int i = 0; i < 8; ++i) byte_bits(static_cast<unsigned char>(key_bytes[i]), bits + 8 * i);
  char key56[56];
  permute(bits, kPermutedChoice1, 56, key56);
  make_subkeys(key56);
  wipe(key_bytes, sizeof(key_bytes));
  wipe(bits, sizeof(bits));
  wipe(key56, sizeof(key56));
}

void des_cipher::make_subkeys(const char* key56) {
  char cd[56];
  std::memcpy(cd, key56, 56);
  for (int round = 0; round < 16; ++round) {
    rotate_left(cd, 28, kLeftShifts[round]);
    rotate_left(cd + 28, 28, kLeftShifts[round]);
    permute(cd, kPermutedChoice2, 48, subkeys_ + 48 * round);
  }
  wipe(cd, sizeof(cd));
}

void des_cipher::encrypt_text(std::string_view text) {
  const std::size_t blocks = text.size() <= 8 ? 1 : (text.size() + 7) / 8;
  if (blocks > kMaxBlocks) {
    hex_result_[0] = '\0';
    return;
  }
  char block[8];
  for (std::size_t k = 0; k < blocks; ++k) {
    const std::string_view rest = text.substr(8 * k);
    if (rest.size() >= 8) {
      std::memcpy(block, rest.data(), 8);
    } else {
      pad_block(rest, block);
    }
    encrypt_block(block);
    std::memcpy(hex_result_ + 16 * k, block_hex_, 16);
  }
  hex_result_[16 * blocks] = '\0';
  wipe(block, sizeof(block));
}

void des_cipher::decrypt_text(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0 || n % 16 != 0 || n / 16 > kMaxBlocks) {
    std::memcpy(plain_result_, messages::kLengthRefused, sizeof(messages::kLengthRefused));
    return;
  }
  const std::size_t groups = n / 16;
  for (std::size_t k = 0; k < groups; ++k) {
    decrypt_block(text.data() + 16 * k);
    std::memcpy(plain_result_ + 8 * k, block_plain_, 8);
  }
  finish_plain(8 * groups);
}

void des_cipher::encrypt_block(const char* block) {
  char bits[64];
  load_block(std::string_view(block, 8), bits, BlockForm::kPlainBytes);
  char out[64];
  run_rounds(bits, false, out);
  bits_to_text(out, 64, TextForm::kHex, block_hex_);
  wipe(bits, sizeof(bits));
}

void des_cipher::decrypt_block(const char* group) {
  char bits[64];
  load_block(std::string_view(group, 16), bits, BlockForm::kHex);
  char out[64];
  run_rounds(bits, true, out);
  bits_to_text(out, 64, TextForm::kRaw, block_plain_);
  wipe(out, sizeof(out));
}

void des_cipher::run_rounds(const char* after_ip, bool decrypt, char* out64) const {
  char left[32];
  char right[32];
  std::memcpy(left, after_ip, 32);
  std::memcpy(right, after_ip + 32, 32);
  for (int i = 0; i < 16; ++i) feistel_round(left, right, decrypt ? 15 - i : i);
  char joined[64];
  std::memcpy(joined, right, 32);
  std::memcpy(joined + 32, left, 32);
  permute(joined, kFinalPermutation, 64, out64);
  wipe(left, sizeof(left));
  wipe(right, sizeof(right));
  wipe(joined, sizeof(joined));
}

void des_cipher::feistel_round(char* left, char* right, int round) const {
  char expanded[48];
  expand(right, expanded);
  char mixed[48];
  xor_bits(expanded, subkeys_ + 48 * round, 48, mixed);
  char substituted[32];
  substitute(mixed, substituted);
  char permuted[32];
  permute_p(substituted, permuted);
  char new_right[32];
  xor_bits(permuted, left, 32, new_right);
  std::memcpy(left, right, 32);
  std::memcpy(right, new_right, 32);
}

void des_cipher::load_block(std::string_view text, char* bits64, BlockForm form) {
  char bits[64];
  std::memset(bits, '0', sizeof(bits));
  if (form == BlockForm::kPlainBytes) {
    for (std::size_t i = 0; i < 8 && i < text.size(); ++i) {
      byte_bits(static_cast<unsigned char>(text[i]), bits + 8 * i);
    }
  } else {
    std::size_t filled = 0;
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      const char* nibble = hex_digit_bits(c);
      const std::size_t length = std::strlen(nibble);
      std::memcpy(bits + filled, nibble, length);
      filled += length;
    }
  }
  permute(bits, kInitialPermutation, 64, bits64);
  wipe(bits, sizeof(bits));
}

void des_cipher::expand(const char* bits32, char* out48) { permute(bits32, kExpansion, 48, out48); }

void des_cipher::xor_bits(const char* a, const char* b, int count, char* out) {
  for (int i = 0; i < count; ++i) out[i] = bit_char(bit_of(a[i]) ^ bit_of(b[i]));
}

void des_cipher::substitute(const char* bits48, char* out32) {
  for (int box = 0; box < 8; ++box) {
    const char* group = bits48 + 6 * box;
    const int row = 2 * bit_of(group[0]) + bit_of(group[5]);
    const int column = 8 * bit_of(group[1]) + 4 * bit_of(group[2]) + 2 * bit_of(group[3]) +
                       bit_of(group[4]);
    std::memcpy(out32 + 4 * box, nibble_bits(kSelection[box][row][column]), 4);
  }
}

void des_cipher::permute_p(const char* bits32, char* out32) {
  permute(bits32, kPermutationP, 32, out32);
}

std::size_t des_cipher::bits_to_text(const char* bits, std::size_t count, TextForm form,
                                     char* out) {
  if (count % 8 != 0) return 0;
  std::size_t written = 0;
  for (std::size_t i = 0; i < count; i += 8) {
    int value = 0;
    for (int j = 0; j < 8; ++j) value = 2 * value + bit_of(bits[i + j]);
    if (form == TextForm::kHex) {
      out[written++] = kHexDigits[value >> 4];
      out[written++] = kHexDigits[value & 0xf];
    } else {
      out[written++] = static_cast<char>(value);
    }
  }
  return written;
}

const char* des_cipher::hex_digit_bits(char c) {
  if (c >= '0' && c <= '9') return kNibbles[c - '0'];
  if (c >= 'a' && c <= 'f') return kNibbles[c - 'a' + 10];
  return "";
}

const char* des_cipher::nibble_bits(int n) { return n >= 0 && n <= 15 ? kNibbles[n] : ""; }

void des_cipher::pad_block(std::string_view text, char* out8) {
  std::memset(out8, 0, 8);
  std::memcpy(out8, text.data(), text.size());
}

void des_cipher::finish_plain(std::size_t count) {
  if (count > 0 && count < sizeof(plain_result_)) plain_result_[count] = '\0';
}

}  // namespace logon

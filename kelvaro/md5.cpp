#include "kelvaro/md5.h"

#include <cstdio>
#include <cstring>

namespace logon {
namespace {

constexpr unsigned char kPadding[64] = {0x80};

std::uint32_t rotate_left(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void md5_context::reset() {
  bit_count[0] = bit_count[1] = 0;
  state[0] = 0x67452301;
  state[1] = 0xefcdab89;
  state[2] = 0x98badcfe;
  state[3] = 0x10325476;
}

void md5_context::update(const unsigned char* input, std::uint32_t length) {
  std::uint32_t index = (bit_count[0] >> 3) & 0x3f;
  bit_count[0] += length << 3;
  if (bit_count[0] < (length << 3)) ++bit_count[1];
  bit_count[1] += length >> 29;

  const std::uint32_t part = 64 - index;
  std::uint32_t i = 0;
  if (length >= part) {
    std::memcpy(&buffer[index], input, part);
    transform(buffer);
    for (i = part; i + 63 < length; i += 64) transform(&input[i]);
    index = 0;
  }
  std::memcpy(&buffer[index], &input[i], length - i);
}

void md5_context::final() {
  unsigned char bits[8];
  encode(bits, bit_count, 8);
  const std::uint32_t index = (bit_count[0] >> 3) & 0x3f;
  const std::uint32_t pad_length = index < 56 ? 56 - index : 120 - index;
  update(kPadding, pad_length);
  update(bits, 8);
  encode(digest, state, 16);
  std::memset(bit_count, 0, sizeof(bit_count));
  std::memset(state, 0, sizeof(state));
  std::memset(buffer, 0, sizeof(buffer));
}

void md5_context::transform(const unsigned char* block) {
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  std::uint32_t x[16];
  decode(x, block, 64);

  step_f(a, b, c, d, x[0], 7, 0xd76aa478);
  step_f(d, a, b, c, x[1], 12, 0xe8c7b756);
  step_f(c, d, a, b, x[2], 17, 0x242070db);
  step_f(b, c, d, a, x[3], 22, 0xc1bdceee);
  step_f(a, b, c, d, x[4], 7, 0xf57c0faf);
  step_f(d, a, b, c, x[5], 12, 0x4787c62a);
  step_f(c, d, a, b, x[6], 17, 0xa8304613);
  step_f(b, c, d, a, x[7], 22, 0xfd469501);
  step_f(a, b, c, d, x[8], 7, 0x698098d8);
  step_f(d, a, b, c, x[9], 12, 0x8b44f7af);
  step_f(c, d, a, b, x[10], 17, 0xffff5bb1);
  step_f(b, c, d, a, x[11], 22, 0x895cd7be);
  step_f(a, b, c, d, x[12], 7, 0x6b901122);
  step_f(d, a, b, c, x[13], 12, 0xfd987193);
  step_f(c, d, a, b, x[14], 17, 0xa679438e);
  step_f(b, c, d, a, x[15], 22, 0x49b40821);

  step_g(a, b, c, d, x[1], 5, 0xf61e2562);
  step_g(d, a, b, c, x[6], 9, 0xc040b340);
  step_g(c, d, a, b, x[11], 14, 0x265e5a51);
  step_g(b, c, d, a, x[0], 20, 0xe9b6c7aa);
  step_g(a, b, c, d, x[5], 5, 0xd62f105d);
  step_g(d, a, b, c, x[10], 9, 0x02441453);
  step_g(c, d, a, b, x[15], 14, 0xd8a1e681);
  step_g(b, c, d, a, x[4], 20, 0xe7d3fbc8);
  step_g(a, b, c, d, x[9], 5, 0x21e1cde6);
  step_g(d, a, b, c, x[14], 9, 0xc33707d6);
  step_g(c, d, a, b, x[3], 14, 0xf4d50d87);
  step_g(b, c, d, a, x[8], 20, 0x455a14ed);
  step_g(a, b, c, d, x[13], 5, 0xa9e3e905);
  step_g(d, a, b, c, x[2], 9, 0xfcefa3f8);
  step_g(c, d, a, b, x[7], 14, 0x676f02d9);
  step_g(b, c, d, a, x[12], 20, 0x8d2a4c8a);

  step_h(a, b, c, d, x[5], 4, 0xfffa3942);
  step_h(d, a, b, c, x[8], 11, 0x8771f681);
  step_h(c, d, a, b, x[11], 16, 0x6d9d6122);
  step_h(b, c, d, a, x[14], 23, 0xfde5380c);
  step_h(a, b, c, d, x[1], 4, 0xa4beea44);
  step_h(d, a, b, c, x[4], 11, 0x4bdecfa9);
  step_h(c, d, a, b, x[7], 16, 0xf6bb4b60);
  step_h(b, c, d, a, x[10], 23, 0xbebfbc70);
  step_h(a, b, c, d, x[13], 4, 0x289b7ec6);
  step_h(d, a, b, c, x[0], 11, 0xeaa127fa);
  step_h(c, d, a, b, x[3], 16, 0xd4ef3085);
  step_h(b, c, d, a, x[6], 23, 0x04881d05);
  step_h(a, b, c, d, x[9], 4, 0xd9d4d039);
  step_h(d, a, b, c, x[12], 11, 0xe6db99e5);
  step_h(c, d, a, b, x[15], 16, 0x1fa27cf8);
  step_h(b, c, d, a, x[2], 23, 0xc4ac5665);

  step_i(a, b, c, d, x[0], 6, 0xf4292244);
  step_i(d, a, b, c, x[7], 10, 0x432aff97);
  step_i(c, d, a, b, x[14], 15, 0xab9423a7);
  step_i(b, c, d, a, x[5], 21, 0xfc93a039);
  step_i(a, b, c, d, x[12], 6, 0x655b59c3);
  step_i(d, a, b, c, x[3], 10, 0x8f0ccc92);
  step_i(c, d, a, b, x[10], 15, 0xffeff47d);
  step_i(b, c, d, a, x[1], 21, 0x85845dd1);
  step_i(a, b, c, d, x[8], 6, 0x6fa87e4f);
  step_i(d, a, b, c, x[15], 10, 0xfe2ce6e0);
  step_i(c, d, a, b, x[6], 15, 0xa3014314);
  step_i(b, c, d, a, x[13], 21, 0x4e0811a1);
  step_i(a, b, c, d, x[4], 6, 0xf7537e82);
  step_i(d, a, b, c, x[11], 10, 0xbd3af235);
  step_i(c, d, a, b, x[2], 15, 0x2ad7d2bb);
  step_i(b, c, d, a, x[9], 21, 0xeb86d391);

  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  std::memset(x, 0, sizeof(x));
}

void md5_context::step_f(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                         std::uint32_t x, int s, std::uint32_t t) {
  a = rotate_left(a + ((b & c) | (~b & d)) + x + t, s) + b;
}

void md5_context::step_g(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                         std::uint32_t x, int s, std::uint32_t t) {
  a = rotate_left(a + ((b & d) | (c & ~d)) + x + t, s) + b;
}

void md5_context::step_h(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                         std::uint32_t x, int s, std::uint32_t t) {
  a = rotate_left(a + (b ^ c ^ d) + x + t, s) + b;
}

void md5_context::step_i(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                         std::uint32_t x, int s, std::uint32_t t) {
  a = rotate_left(a + (c ^ (b | ~d)) + x + t, s) + b;
}

void md5_context::encode(unsigned char* output, const std::uint32_t* input,
                         std::uint32_t length) {
  for (std::uint32_t i = 0, j = 0; j < length; ++i, j += 4) {
    output[j] = static_cast<unsigned char>(input[i] & 0xff);
    output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
    output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
    output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
  }
}

void md5_context::decode(std::uint32_t* output, const unsigned char* input,
                         std::uint32_t length) {
  for (std::uint32_t i = 0, j = 0; j < length; ++i, j += 4) {
    output[i] = static_cast<std::uint32_t>(input[j]) |
                (static_cast<std::uint32_t>(input[j + 1]) << 8) |
                (static_cast<std::uint32_t>(input[j + 2]) << 16) |
                (static_cast<std::uint32_t>(input[j + 3]) << 24);
  }
}

std::string md5_of_text(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  md5_context context;
  context.reset();
  context.update(reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<std::uint32_t>(text.size()));
  context.final();
  return md5_hex(context.digest);
}

std::string md5_hex(const unsigned char* digest) {
  char digits[33];
  for (int i = 0; i < 16; ++i) std::snprintf(digits + 2 * i, 3, "%02x", digest[i]);
  return std::string(digits, 32);
}

}  // namespace logon

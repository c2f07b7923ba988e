// The MD5 digest (the standard's constants, shifts, padding and length field,
// unchanged) of a text, written as 32 lowercase hex digits. The staff log-in
// table keeps each staff password in this form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace logon {

// One digest in progress. Unusable until reset; after final, `digest` holds
// the result and the rest is cleared, so a further digest needs a new reset.
class md5_context {
 public:
  // Clears the bit count and sets the standard's initial chaining values.
  void reset();
  // Takes `length` bytes in, compressing each 64-byte block as it completes.
  void update(const unsigned char* input, std::uint32_t length);
  // Pads, appends the bit count, writes `digest` and clears the rest.
  void final();

  std::uint32_t state[4];      // chaining values A, B, C, D
  std::uint32_t bit_count[2];  // message bits so far, mod 2^64, low word first
  unsigned char buffer[64];    // bytes not yet compressed
  unsigned char digest[16];    // the finished digest

 private:
  // The compression function over one 64-byte block.
  void transform(const unsigned char* block);
  // One step of each round: the standard's FF, GG, HH and II.
  static void step_f(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                     std::uint32_t x, int s, std::uint32_t t);
  static void step_g(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                     std::uint32_t x, int s, std::uint32_t t);
  static void step_h(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                     std::uint32_t x, int s, std::uint32_t t);
  static void step_i(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                     std::uint32_t x, int s, std::uint32_t t);
  // Words to bytes and bytes to words, low byte first; length in bytes.
  static void encode(unsigned char* output, const std::uint32_t* input, std::uint32_t length);
  static void decode(std::uint32_t* output, const unsigned char* input, std::uint32_t length);
};

// The digest text of the bytes of `text` before its first zero byte; no
// conversion, trimming or case folding.
std::string md5_of_text(std::string_view text);

// The 32 lowercase hex digits of a 16-byte digest.
std::string md5_hex(const unsigned char* digest);

}  // namespace logon

// Reference results from the system's crypto library, for comparing the
// library's own DES, triple DES and MD5 with a well-known implementation.
#pragma once

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace kelvaro_test {

// Lowercase hex of the bytes, two digits per byte.
inline std::string to_hex(std::string_view bytes) {
  std::string out;
  char digits[3];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof(digits), "%02x", c);
    out += digits;
  }
  return out;
}

// The bytes of an even-length hex text.
inline std::string from_hex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// `n` random bytes, zero bytes included.
inline std::string random_bytes(std::mt19937& random, std::size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(byte(random));
  return out;
}

// `n` random bytes from 1 to 255.
inline std::string random_nonzero_bytes(std::mt19937& random, std::size_t n) {
  std::uniform_int_distribution<int> byte(1, 255);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(byte(random));
  return out;
}

// A DES key of the first 8 bytes of `key`, zero bytes after a shorter one.
inline DES_key_schedule reference_schedule(std::string_view key) {
  DES_cblock block = {};
  for (std::size_t i = 0; i < 8 && i < key.size(); ++i) block[i] = static_cast<unsigned char>(key[i]);
  DES_key_schedule schedule;
  DES_set_key_unchecked(&block, &schedule);
  return schedule;
}

// `text` made up to whole blocks of 8 with zero bytes; the empty text is one block.
inline std::string zero_filled(std::string_view text) {
  std::string out(text);
  if (out.empty() || out.size() % 8 != 0) out.resize((out.size() / 8 + 1) * 8, '\0');
  return out;
}

// DES in ECB mode over whole blocks.
inline std::string reference_des_ecb(std::string_view key, std::string_view blocks, bool encrypt) {
  DES_key_schedule schedule = reference_schedule(key);
  std::string out(blocks.size(), '\0');
  for (std::size_t i = 0; i < blocks.size(); i += 8) {
    DES_cblock in;
    DES_cblock result;
    std::copy_n(blocks.data() + i, 8, in);
    DES_ecb_encrypt(&in, &result, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::copy_n(result, 8, out.data() + i);
  }
  return out;
}

// Two-key triple DES (EDE) in ECB mode of the zero-filled text, as hex.
inline std::string reference_triple_des_hex(std::string_view outer, std::string_view middle,
                                            std::string_view text) {
  DES_key_schedule k1 = reference_schedule(outer);
  DES_key_schedule k2 = reference_schedule(middle);
  const std::string blocks = zero_filled(text);
  std::string out(blocks.size(), '\0');
  for (std::size_t i = 0; i < blocks.size(); i += 8) {
    DES_cblock in;
    DES_cblock result;
    std::copy_n(blocks.data() + i, 8, in);
    DES_ecb3_encrypt(&in, &result, &k1, &k2, &k1, DES_ENCRYPT);
    std::copy_n(result, 8, out.data() + i);
  }
  return to_hex(out);
}

// The MD5 digest of the bytes, as lowercase hex.
inline std::string reference_md5_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  return to_hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace kelvaro_test

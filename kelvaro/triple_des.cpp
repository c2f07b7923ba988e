#include "kelvaro/triple_des.h"

#include <cstring>
#include <memory>

#include "kelvaro/des_cipher.h"

namespace logon {
namespace {

// The bytes of `text` before its first zero byte.
std::string_view up_to_zero(std::string_view text) { return text.substr(0, text.find('\0')); }

// A stage object keyed with `key`. On the heap: each holds 13 KB.
std::unique_ptr<des_cipher> keyed_stage(std::string_view key) {
  auto stage = std::make_unique<des_cipher>();
  stage->set_key(key);
  return stage;
}

}  // namespace

std::string triple_des_encrypt(std::string_view text, const cipher_keys& keys) {
  auto first = keyed_stage(keys.outer);
  first->encrypt_text(up_to_zero(text));

  auto second = keyed_stage(keys.middle);
  second->decrypt_text(first->cipher_hex());
  const char* middle = second->plain_text();

  auto third = keyed_stage(keys.outer);
  third->encrypt_text(std::string_view(middle, std::strlen(middle)));
  return std::string(third->cipher_hex());
}

std::string triple_des_decrypt(std::string_view text, const cipher_keys& keys) {
  auto first = keyed_stage(keys.outer);
  first->decrypt_text(up_to_zero(text));
  const char* middle = first->plain_text();

  auto second = keyed_stage(keys.middle);
  second->encrypt_text(std::string_view(middle, std::strlen(middle)));

  auto third = keyed_stage(keys.outer);
  third->decrypt_text(second->cipher_hex());
  return std::string(third->plain_text());
}

}  // namespace logon

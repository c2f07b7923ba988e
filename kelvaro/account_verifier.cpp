#include "kelvaro/account_verifier.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <string>

#include "kelvaro/wipe.h"

namespace logon {
namespace {

// Compares without stopping at the first difference, so that the time
// taken tells nothing about how much of a guess was right.
bool same_bytes(const char* a, const char* b, std::size_t n) {
  unsigned char difference = 0;
  for (std::size_t i = 0; i < n; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

bool password_matches(std::string_view password, const char* verifier) {
  // A verifier that is not "$id$..." (empty, "*" or "!" locked forms, the
  // old two-character salts) is never accepted.
  if (verifier == nullptr || verifier[0] != '$') return false;
  std::string phrase(password);
  auto work = std::make_unique<crypt_data>();
  std::memset(work.get(), 0, sizeof(crypt_data));
  const char* hashed = crypt_rn(phrase.c_str(), verifier, work.get(), sizeof(crypt_data));
  bool matches = false;
  if (hashed != nullptr && hashed[0] == '$') {
    const std::size_t length = std::strlen(verifier);
    matches = std::strlen(hashed) == length && same_bytes(hashed, verifier, length);
  }
  wipe_string(phrase);
  wipe(work.get(), sizeof(crypt_data));
  return matches;
}

}  // namespace logon

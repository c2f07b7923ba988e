#include "kelvaro/modes.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "kelvaro/database.h"
#include "kelvaro/md5.h"
#include "kelvaro/messages.h"
#include "kelvaro/settings.h"
#include "kelvaro/triple_des.h"
#include "kelvaro/wipe.h"

namespace logon {
namespace {

// Input texts hold at most 99 bytes before their zero byte.
constexpr std::size_t kInputSize = 100;
// The stored password text, trimmed, is decrypted from a buffer this size.
constexpr std::size_t kStoredSize = 400;
// The caller's message buffer holds at least this many bytes.
constexpr std::size_t kMessageSize = 500;

enum class mode_kind { kUnknown, kVerify, kPassword, kLogin };

mode_kind mode_of(const char* mode) {
  if (mode == nullptr) return mode_kind::kUnknown;
  if (std::strcmp(mode, "verify") == 0) return mode_kind::kVerify;
  if (std::strcmp(mode, "PassWorD") == 0) return mode_kind::kPassword;
  if (std::strcmp(mode, "LOGIN") == 0) return mode_kind::kLogin;
  return mode_kind::kUnknown;
}

// A copy of one of the caller's input texts in a cleared buffer, wiped when
// the call is done with it.
class working_copy {
 public:
  working_copy() { std::memset(buffer_, 0, sizeof(buffer_)); }
  explicit working_copy(const char* text) : working_copy() {
    std::memcpy(buffer_, text, strnlen(text, sizeof(buffer_) - 1));
  }
  ~working_copy() { wipe(buffer_, sizeof(buffer_)); }
  working_copy(const working_copy&) = delete;
  working_copy& operator=(const working_copy&) = delete;

  const char* c_str() const { return buffer_; }
  std::string_view view() const { return buffer_; }

 private:
  char buffer_[kInputSize];
};


void write_message(const char* text, char* message_buffer) {
  std::snprintf(message_buffer, kMessageSize, "%s", text);
}

// Writes `format` with the text now in the buffer as its %s.
void append_code(const char* format, char* message_buffer) {
  const std::string layer_text(message_buffer, strnlen(message_buffer, kMessageSize - 1));
  std::snprintf(message_buffer, kMessageSize, format, layer_text.c_str());
}

bool too_long(const char* text) { return strnlen(text, kInputSize) >= kInputSize; }

// The stored password text as the cipher can have written it: a positive
// multiple of 16 hex digits that fits the decryption buffer.
bool is_stored_cipher_text(std::string_view text) {
  return !text.empty() && text.size() < kStoredSize && text.size() % 16 == 0 &&
         text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// True when decrypting the encryption of `text` gives `text` back whole.
bool round_trips(std::string_view text, const std::string& hex, const cipher_keys& keys) {
  std::string back = triple_des_decrypt(hex, keys);
  const bool whole = back == text;
  wipe_string(back);
  return whole;
}

unsigned char verify(const working_copy& key1, const working_copy& key2, char* text4,
                     char* message_buffer, const cipher_keys& keys) {
  if (!fetch_password(triple_des_encrypt(key1.view(), keys).c_str(),
                      triple_des_encrypt(key2.view(), keys).c_str(), message_buffer)) {
    write_message(messages::kFetchFailed, message_buffer);
    return 0;
  }
  constexpr char kWhiteSpace[] = " \t\n\v\f\r";
  std::string_view fetched(message_buffer, strnlen(message_buffer, kMessageSize));
  const std::size_t first = fetched.find_first_not_of(kWhiteSpace);
  fetched = first == std::string_view::npos
                ? std::string_view()
                : fetched.substr(first, fetched.find_last_not_of(kWhiteSpace) - first + 1);
  if (!is_stored_cipher_text(fetched)) {
    wipe(message_buffer, kMessageSize);
    write_message(messages::kFetchFailed, message_buffer);
    return 0;
  }
  char stored[kStoredSize] = {};
  std::memcpy(stored, fetched.data(), fetched.size());
  wipe(message_buffer, kMessageSize);
  std::string password = triple_des_decrypt(stored, keys);
  std::memcpy(text4, password.c_str(), password.size() + 1);
  wipe_string(password);
  wipe(stored, sizeof(stored));
  write_message(messages::kFetched, message_buffer);
  return 1;
}

unsigned char store(const working_copy& key1, const working_copy& key2,
                    const working_copy& password, char* message_buffer, const cipher_keys& keys) {
  std::string h4 = triple_des_encrypt(password.view(), keys);
  const std::string h3 = triple_des_encrypt(key2.view(), keys);
  const std::string h2 = triple_des_encrypt(key1.view(), keys);
  // Storing what "verify" would hand back cut short would lose the password.
  if (!round_trips(password.view(), h4, keys) || !round_trips(key2.view(), h3, keys) ||
      !round_trips(key1.view(), h2, keys)) {
    wipe_string(h4);
    write_message(messages::kNotWhole, message_buffer);
    append_code(messages::kStoreFailedFormat, message_buffer);
    return 0;
  }
  const bool stored = store_password(h2.c_str(), h3.c_str(), h4.c_str(), message_buffer);
  wipe_string(h4);
  if (!stored || !db_commit(message_buffer)) {
    append_code(messages::kStoreFailedFormat, message_buffer);
    return 0;
  }
  write_message(messages::kStored, message_buffer);
  return 1;
}

unsigned char check(const working_copy& staff_number, const working_copy& password,
                    char* message_buffer) {
  if (!check_staff_login(staff_number.c_str(), md5_of_text(password.view()).c_str(),
                         message_buffer)) {
    append_code(messages::kCheckFailedFormat, message_buffer);
    return 0;
  }
  return 1;
}

// The failure code of a mode, for a call that cannot go on.
const char* failure_of(mode_kind mode) {
  switch (mode) {
    case mode_kind::kVerify: return messages::kFetchFailed;
    case mode_kind::kPassword: return messages::kStoreFailed;
    case mode_kind::kLogin: return messages::kCheckFailed;
    case mode_kind::kUnknown: break;
  }
  return messages::kModeUnknown;
}

// Logs on, does the mode's work and ends the connection.
unsigned char run_mode(mode_kind mode, const char* text2, const char* text3, char* text4,
                       char* message_buffer) {
  const working_copy copy2(text2);
  const working_copy copy3(text3);
  const working_copy copy4(mode == mode_kind::kVerify ? "" : text4);
  settings account;
  std::string error;
  if (!account.load_from_environment(&error) || db_connect(account) != 0) {
    write_message(messages::kLogonFailed, message_buffer);
    return 0;
  }
  const cipher_keys keys{account.outer_key(), account.middle_key()};
  unsigned char result = 0;
  switch (mode) {
    case mode_kind::kVerify:
      result = verify(copy2, copy3, text4, message_buffer, keys);
      break;
    case mode_kind::kPassword:
      result = store(copy2, copy3, copy4, message_buffer, keys);
      break;
    case mode_kind::kLogin:
      result = check(copy3, copy4, message_buffer);
      break;
    case mode_kind::kUnknown:
      break;
  }
  db_release();
  return result;
}

std::mutex& call_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

unsigned char run_call(const char* mode, const char* text2, const char* text3, char* text4,
                       char* message_buffer) {
  if (message_buffer == nullptr) return 0;
  std::memset(message_buffer, 0, 4);
  const mode_kind kind = mode_of(mode);
  if (kind == mode_kind::kUnknown) {
    write_message(messages::kModeUnknown, message_buffer);
    return 0;
  }
  if (text2 == nullptr || text3 == nullptr || text4 == nullptr || too_long(text2) ||
      too_long(text3) || (kind != mode_kind::kVerify && too_long(text4))) {
    write_message(messages::kArgumentRefused, message_buffer);
    return 0;
  }
  std::lock_guard<std::mutex> guard(call_lock());
  try {
    return run_mode(kind, text2, text3, text4, message_buffer);
  } catch (...) {
    // Only memory exhaustion gets here. The connection is ended if that
    // can still be done; otherwise the next log-on replaces it.
    try {
      db_release();
    } catch (...) {
    }
    write_message(failure_of(kind), message_buffer);
    return 0;
  }
}

}  // namespace logon

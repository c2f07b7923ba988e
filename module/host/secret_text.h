// Texts that hold a password in the host's windows: overwritten once used,
// so that no copy of a password outlives its check.
#pragma once

#include <string.h>

#include <string>
#include <string_view>

namespace host {

// Overwrites the whole buffer of `text`, its unused capacity included, and
// leaves it empty.
inline void WipeText(std::string& text) {
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.clear();
}

// A password held until it is replaced, cleared or the object ends, and
// wiped then. It cannot be copied, so that exactly one copy exists.
class SecretText {
 public:
  SecretText() = default;
  ~SecretText() { WipeText(text_); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  // Replaces the text held (the old one is wiped).
  void Assign(std::string_view text) {
    WipeText(text_);
    text_.assign(text);
  }
  void Clear() { WipeText(text_); }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace host

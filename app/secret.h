// Texts that hold a password: they are overwritten once used, so that no
// copy of the password outlives its check.
#pragma once

#include <string>
#include <utility>

#include "module/host/secret_text.h"

namespace app {

using host::WipeText;

// A password held for as long as the object lives, wiped at its end. It
// cannot be copied, so that exactly one copy exists; a move leaves nothing
// behind in the object moved from.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string text) : text_(std::move(text)) {}
  ~Secret() { WipeText(text_); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  Secret(Secret&& other) noexcept : text_(std::move(other.text_)) { WipeText(other.text_); }
  Secret& operator=(Secret&& other) noexcept {
    if (this != &other) {
      WipeText(text_);
      text_ = std::move(other.text_);
      WipeText(other.text_);
    }
    return *this;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace app

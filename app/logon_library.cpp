#include "app/logon_library.h"

#include <dlfcn.h>
#include <string.h>

#include <array>
#include <optional>

#include "app/gbk.h"
#include "app/secret.h"

namespace app {

namespace {

// The longest input text the library takes, in bytes before the zero.
constexpr size_t kTextLimit = 99;
// The room the library needs for its message.
constexpr size_t kMessageSize = 500;

// The library's text for a staff number and password without a matching
// row, as its database layer writes it (in UTF-8).
constexpr std::string_view kNotFound = "查询不成功！SQLCODE：0|SQLERRTEXT：找不到记录！";

// A text of the library's interface: GBK, at most kTextLimit bytes, in a
// buffer that is wiped when it ends.
class InputText {
 public:
  explicit InputText(const std::string& utf8) {
    std::optional<std::string> gbk = Utf8ToGbk(utf8);
    if (gbk && gbk->size() <= kTextLimit) {
      memcpy(buffer_.data(), gbk->data(), gbk->size());
      valid_ = true;
    }
    if (gbk) WipeText(*gbk);
  }
  ~InputText() { explicit_bzero(buffer_.data(), buffer_.size()); }
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

  bool valid() const { return valid_; }
  char* data() { return buffer_.data(); }

 private:
  std::array<char, kTextLimit + 1> buffer_{};
  bool valid_ = false;
};

}  // namespace

std::unique_ptr<LogonLibrary> LogonLibrary::Load(const std::filesystem::path& library_dir,
                                                 std::string* error) {
  const std::filesystem::path library = library_dir / "libkelvaro.so";
  // Local binding: the library carries its own copy of the embedded
  // database, which must not stand in for the program's.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    *error = dlerror();
    return nullptr;
  }
  auto function = reinterpret_cast<kelvaro_function>(dlsym(handle, "kelvaro"));
  if (function == nullptr) {
    *error = library.string() + " has no export kelvaro";
    return nullptr;
  }
  return std::unique_ptr<LogonLibrary>(new LogonLibrary(function));
}

StaffCheck LogonLibrary::CheckStaff(const std::string& staff_number, const std::string& password,
                                    std::string* message) const {
  InputText number(staff_number);
  InputText secret(password);
  if (!number.valid() || !secret.valid()) return StaffCheck::kRefused;
  std::array<char, kMessageSize> buffer{};
  const unsigned char result = export_("LOGIN", "", number.data(), secret.data(), buffer.data());
  if (result == 1) return StaffCheck::kAccepted;
  const std::string gbk(buffer.data(), strnlen(buffer.data(), buffer.size()));
  *message = GbkToUtf8(gbk).value_or(gbk);
  if (message->starts_with(kNotFound)) return StaffCheck::kRefused;
  return StaffCheck::kFailed;
}

}  // namespace app

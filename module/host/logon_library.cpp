#include "module/host/logon_library.h"

#include <dlfcn.h>
#include <iconv.h>
#include <string.h>

#include <array>
#include <optional>
#include <string_view>

#include "module/host/secret_text.h"

namespace host {

namespace {

// The longest input text the library takes, in bytes before the zero.
constexpr size_t kTextLimit = 99;
// The room the library needs for its message.
constexpr size_t kMessageSize = 500;

// How the library's message for a staff number and password without a
// matching row begins and what it says, in UTF-8: the staff table has no
// such row, which is a refusal and no failure of the check.
constexpr std::string_view kQueryFailed = "查询不成功！SQLCODE：";
constexpr std::string_view kNoRecord = "SQLERRTEXT：找不到记录！";

// Converts `text` between code pages; nullopt when it holds a sequence the
// source cannot read or the target cannot write. The work buffer is wiped,
// since the text may be a password.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string buffer(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out = buffer.data();
  size_t out_left = buffer.size();
  const size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  std::optional<std::string> result;
  if (converted != static_cast<size_t>(-1) && in_left == 0) {
    result.emplace(buffer.data(), buffer.size() - out_left);
  }
  WipeText(buffer);
  return result;
}

// A text of the library's interface: GBK, at most kTextLimit bytes, in a
// buffer that is wiped when it ends.
class InputText {
 public:
  explicit InputText(const std::string& utf8) {
    std::optional<std::string> gbk = Convert("GBK", "UTF-8", utf8);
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

std::filesystem::path LogonLibrary::HostLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LogonLibrary::HostLibraryFolder), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  return std::filesystem::path(info.dli_fname).parent_path();
}

std::unique_ptr<LogonLibrary> LogonLibrary::Load(const std::filesystem::path& folder,
                                                 std::string* error) {
  const std::filesystem::path library = folder / "libkelvaro.so";
  // Local binding: the library carries its own copy of the embedded
  // database, which must not stand in for the host's. It is never
  // unloaded, as the program keeps it too.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    *error = dlerror();
    return nullptr;
  }
  auto function = reinterpret_cast<kelvaro_function>(dlsym(handle, "kelvaro"));
  if (function == nullptr) {
    *error = library.string() + " 中没有导出的 kelvaro";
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
  *message = Convert("UTF-8", "GBK", gbk).value_or(gbk);
  if (message->starts_with(kQueryFailed) && message->find(kNoRecord) != std::string::npos) {
    return StaffCheck::kRefused;
  }
  return StaffCheck::kFailed;
}

}  // namespace host

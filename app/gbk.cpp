#include "app/gbk.h"

#include <iconv.h>

namespace app {

namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A GBK character takes at most 2 bytes and its UTF-8 form at most 3.
  std::string out(2 * in.size() + 4, '\0');
  char* in_at = const_cast<char*>(in.data());
  size_t in_left = in.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  const bool ok = iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1) &&
                  iconv(converter, nullptr, nullptr, &out_at, &out_left) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!ok) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) { return Convert("GBK", "UTF-8", utf8); }

std::optional<std::string> GbkToUtf8(std::string_view gbk) { return Convert("UTF-8", "GBK", gbk); }

}  // namespace app

#include "kelvaro/gbk.h"

#include <iconv.h>

namespace logon {
namespace {

// Runs one whole conversion from `from` to `to`.
bool convert(const char* to, const char* from, std::string_view in, std::string* out) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // A GBK character takes at most 2 bytes and its UTF-8 form at most 3.
  out->assign(2 * in.size() + 4, '\0');
  char* in_at = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  char* out_at = out->data();
  std::size_t out_left = out->size();
  const bool ok = iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1) &&
                  iconv(converter, nullptr, nullptr, &out_at, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  out->resize(out->size() - out_left);
  return ok;
}

}  // namespace

bool gbk_to_utf8(std::string_view gbk, std::string* out) { return convert("UTF-8", "GBK", gbk, out); }

bool utf8_to_gbk(std::string_view utf8, std::string* out) { return convert("GBK", "UTF-8", utf8, out); }

std::size_t gbk_prefix_length(std::string_view gbk, std::size_t limit) {
  std::size_t at = 0;
  while (at < gbk.size()) {
    const std::size_t width = static_cast<unsigned char>(gbk[at]) >= 0x81 ? 2 : 1;
    if (at + width > limit) break;
    at += width;
  }
  return at < gbk.size() ? at : gbk.size();
}

}  // namespace logon

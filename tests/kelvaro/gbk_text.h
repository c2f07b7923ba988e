// GBK bytes of the readable UTF-8 texts that the tests expect.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace kelvaro_test {

// The GBK bytes of a UTF-8 text, through the C library's converter.
inline std::string to_gbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string in = utf8;
  std::string out(4 * in.size() + 4, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  EXPECT_NE(iconv(converter, &in_at, &in_left, &out_at, &out_left), static_cast<std::size_t>(-1));
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace kelvaro_test

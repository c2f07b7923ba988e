#include "sqldb/dialect/oracle_number.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sqldb {

Number Number::Real(double r) {
  if (std::isfinite(r) && r == std::trunc(r) && std::fabs(r) < 9.0e15) {
    return Integer(static_cast<int64_t>(r));
  }
  return {false, 0, r};
}

std::optional<Number> ParseNumber(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return std::nullopt;
  size_t end = text.find_last_not_of(" \t\r\n") + 1;
  std::string body(text.substr(begin, end - begin));
  const char* s = body.c_str();
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  bool point = false, exponent = false;
  for (; s[i]; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && digits > 0 && !exponent) {
      exponent = true;
      if (s[i + 1] == '+' || s[i + 1] == '-') ++i;
      if (!(s[i + 1] >= '0' && s[i + 1] <= '9')) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (!point && !exponent) {
    errno = 0;
    long long n = std::strtoll(s, nullptr, 10);
    if (errno == 0) return Number::Integer(n);
  }
  return Number::Real(std::strtod(s, nullptr));
}

std::string NumberText(const Number& number) {
  if (number.is_integer) return std::to_string(number.integer);
  double r = number.real;
  if (!std::isfinite(r)) return r > 0 ? "~" : (r < 0 ? "-~" : "NaN");
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", r);
  std::string text = buffer;
  size_t e = text.find('e');
  if (e != std::string::npos) {
    text[e] = 'E';
    return text;
  }
  if (text.compare(0, 2, "0.") == 0) return text.substr(1);
  if (text.compare(0, 3, "-0.") == 0) return "-" + text.substr(2);
  return text;
}

}  // namespace sqldb

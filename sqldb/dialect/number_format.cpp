#include "sqldb/dialect/number_format.h"

#include <cmath>
#include <cstdio>

#include "sqldb/dialect/lexer.h"

namespace sqldb {
namespace {

struct Mask {
  bool fill_mode = false;
  bool leading_sign = false;   // S
  bool trailing_minus = false; // MI
  bool dollar = false;
  std::string whole;     // 9, 0 and , of the whole part
  std::string fraction;  // 9 and 0 after the point
  bool point = false;
};

bool ParseMask(std::string_view text, Mask* m) {
  std::string s = AsciiUpper(text);
  size_t i = 0;
  if (s.compare(i, 2, "FM") == 0) {
    m->fill_mode = true;
    i += 2;
  }
  if (i < s.size() && s[i] == 'S') {
    m->leading_sign = true;
    ++i;
  }
  if (i < s.size() && s[i] == '$') {
    m->dollar = true;
    ++i;
  }
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '9' || c == '0') {
      (m->point ? m->fraction : m->whole) += c;
    } else if ((c == ',' || c == 'G') && !m->point) {
      m->whole += ',';
    } else if ((c == '.' || c == 'D') && !m->point) {
      m->point = true;
    } else if (s.compare(i, 2, "MI") == 0 && i + 2 == s.size() && !m->leading_sign) {
      m->trailing_minus = true;
      ++i;
    } else {
      return false;
    }
  }
  return m->whole.find_first_of("90") != std::string::npos || !m->fraction.empty();
}

std::string Hashes(const Mask& m) {
  size_t width = m.whole.size() + m.fraction.size() + (m.point ? 1 : 0) + (m.dollar ? 1 : 0) + 1;
  return std::string(width, '#');
}

}  // namespace

bool IsNumberMask(std::string_view mask) {
  Mask m;
  return ParseMask(mask, &m);
}

Error FormatNumber(double value, std::string_view mask_text, std::string* out) {
  Mask m;
  if (!ParseMask(mask_text, &m)) return {1481, "ORA-01481: invalid number format model"};
  bool negative = value < 0;
  char buffer[64];
  // Rounded half away from zero at the mask's places, as the decimal the
  // value was written from.
  std::snprintf(buffer, sizeof buffer, "%.15g", std::fabs(value));
  double scale = std::pow(10.0, static_cast<double>(m.fraction.size()));
  double rounded = std::round(std::strtod(buffer, nullptr) * scale) / scale;
  std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(m.fraction.size()), rounded);
  std::string digits = buffer;
  size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
  if (rounded == 0) negative = false;
  if (whole == "0" && (!m.fraction.empty() || m.whole.find('0') != std::string::npos)) whole.clear();

  size_t positions = 0;
  for (char c : m.whole) positions += c != ',';
  if (whole.size() > positions) {
    *out = Hashes(m);
    return {};
  }
  size_t first_zero = m.whole.find('0');
  // The whole part, right to left over the mask.
  std::string body(m.whole.size(), ' ');
  size_t next = whole.size();
  bool printed_left = false;
  for (size_t k = m.whole.size(); k-- > 0;) {
    char c = m.whole[k];
    if (c == ',') continue;
    if (next > 0) {
      body[k] = whole[--next];
    } else if (first_zero != std::string::npos && k >= first_zero) {
      body[k] = '0';
    }
  }
  for (size_t k = 0; k < m.whole.size(); ++k) {
    if (m.whole[k] != ',') {
      printed_left = printed_left || body[k] != ' ';
    } else if (printed_left) {
      body[k] = ',';
    }
  }
  if (body.find_first_not_of(' ') == std::string::npos && m.fraction.empty() && !body.empty()) {
    body.back() = '0';  // zero prints as one digit
  }
  if (m.point) body += "." + fraction;
  size_t start = body.find_first_not_of(' ');
  if (start == std::string::npos) start = body.size();
  std::string sign;
  if (m.leading_sign) sign = negative ? "-" : "+";
  else if (!m.trailing_minus) sign = negative ? "-" : " ";
  std::string number = (m.dollar ? "$" : "") + body.substr(start);
  std::string text = body.substr(0, start) + sign + number;
  if (m.trailing_minus) text += negative ? "-" : " ";
  if (m.fill_mode) {
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    text = a == std::string::npos ? "" : text.substr(a, b - a + 1);
  }
  *out = text;
  return {};
}

}  // namespace sqldb

/*
 * Formats numbers and moments by display masks. A number mask is split once into literal text and
 * digit counts, and the rounded value's text is then trimmed, padded and grouped to fit them. A
 * date mask is cut into runs of one letter and literal text, which are replaced in order. Both
 * formatters test for the general keyword first, since its letters would otherwise be read as mask
 * text.
 */
#include "runtime/format_mask.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace rt {
namespace {

bool IsDigitPlaceholder(char c) { return c == '0' || c == '#'; }

// The picture of a number mask: literal text around the digit positions.
struct NumberPicture {
  std::string prefix;
  std::string suffix;
  int whole_zeros = 0;      // "0" positions before the point
  bool grouped = false;     // a "," among the whole-number positions
  int fraction_places = 0;  // positions after the point
  int fraction_zeros = 0;   // "0" positions after the point
};

// Splits a mask into its picture; nullopt when the mask has no digit
// position at all (then it is literal text).
std::optional<NumberPicture> ParseNumberMask(std::string_view mask) {
  // The first and last digit positions bound the picture: "#,##0.00" gives one whole zero,
  // grouping, and two fraction places, both zeros.
  const size_t first = mask.find_first_of("0#");
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = mask.find_last_of("0#");
  NumberPicture picture;
  picture.prefix = std::string(mask.substr(0, first));
  std::string_view digits = mask.substr(first, last - first + 1);
  picture.suffix = std::string(mask.substr(last + 1));
  const size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : digits.substr(point + 1);
  for (char c : whole) {
    if (c == '0') ++picture.whole_zeros;
    if (c == ',') picture.grouped = true;
  }
  for (char c : fraction) {
    if (IsDigitPlaceholder(c)) ++picture.fraction_places;
    // Holds the place of the last "0", not a count of zeros: ".#0" gives 2, so the "#" before it
    // is kept as well.
    if (c == '0') picture.fraction_zeros = picture.fraction_places;
  }
  return picture;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever a multiple of three digits remains: "1234567" gets one before the 2
    // and one before the 5. The i > 0 test prevents a leading comma in "123".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string TwoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// One run of a date-time mask letter: "yyyy", "mm", "d", ...
struct Token {
  char letter;  // lower case; 0 for literal text
  size_t count;
  std::string literal;
};

std::vector<Token> Tokenize(std::string_view mask) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < mask.size();) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // of non-ASCII text can be where char is signed.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
    if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's' || c == 'f') {
      size_t j = i;
      while (j < mask.size() && std::tolower(static_cast<unsigned char>(mask[j])) == c) ++j;
      tokens.push_back({c, j - i, ""});
      i = j;
    } else {
      // Neighbouring literal characters join one token, copied from the mask in their own letter
      // case. Multi-byte characters are gathered byte by byte and come out whole.
      if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({0, 0, ""});
      tokens.back().literal += mask[i];
      ++i;
    }
  }
  return tokens;
}

// Whether the "m" token at `index` stands for minutes: after an hour or
// before a second, as in "hh:mm" and "mm:ss".
bool IsMinute(const std::vector<Token>& tokens, size_t index) {
  // Only the nearest letter on each side counts, with literals passed over. In "mmddhhmmss" the
  // first "mm" has no letter before it and a "d" after it, so it is the month; the second follows
  // "h", so it is the minute.
  for (size_t i = index; i-- > 0;) {
    if (tokens[i].letter != 0) {
      if (tokens[i].letter == 'h') return true;
      break;
    }
  }
  for (size_t i = index + 1; i < tokens.size(); ++i) {
    if (tokens[i].letter != 0) return tokens[i].letter == 's';
  }
  return false;
}

// One letter gives the plain number and two or more give at least two digits: 7 is "7" or "07".
std::string Number(int n, size_t count) { return count >= 2 ? TwoDigits(n) : std::to_string(n); }

}  // namespace

bool IsGeneralMask(std::string_view mask) {
  static constexpr std::string_view kGeneral = "[general]";
  if (mask.size() != kGeneral.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(mask[i])) != kGeneral[i]) return false;
  }
  return true;
}

std::string FormatNumber(const Decimal& value, std::string_view mask) {
  if (IsGeneralMask(mask)) return value.ToString();
  std::optional<NumberPicture> picture = ParseNumberMask(mask);
  if (!picture) return std::string(mask);
  // Rounding comes before the sign test, so the sign belongs to the number shown, not to the
  // digits rounded away.
  const Decimal rounded = value.Round(picture->fraction_places);
  const Decimal magnitude = rounded.IsNegative() ? -rounded : rounded;
  // The digits of the magnitude with exactly fraction_places places.
  std::string text = magnitude.ToString();
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  fraction.resize(static_cast<size_t>(picture->fraction_places), '0');
  // Drops zeros that only "#" places would show, down to fraction_zeros: 2.5 with "0.0#" is padded
  // to "50", then cut to "5".
  while (static_cast<int>(fraction.size()) > picture->fraction_zeros && fraction.back() == '0') {
    fraction.pop_back();
  }
  if (whole == "0") whole.clear();  // a "#" position shows no leading zero
  // Padding must follow the clearing above and precede grouping: 0 with "0" becomes "0" again, and
  // 5 with "0,000" becomes "0005", then "0,005".
  if (static_cast<int>(whole.size()) < picture->whole_zeros) {
    whole.insert(0, static_cast<size_t>(picture->whole_zeros) - whole.size(), '0');
  }
  if (picture->grouped) whole = GroupThousands(whole);
  // The minus goes before the prefix, not next to the digits: -5 with "(0)" gives "-(5)".
  std::string out = rounded.IsNegative() ? "-" : "";
  out += picture->prefix + whole;
  // The point depends on the digits left, not on the mask: 3 with "0.#" gives "3".
  if (!fraction.empty()) out += "." + fraction;
  return out + picture->suffix;
}

std::string FormatDateTime(const DateTime& value, std::string_view mask) {
  if (IsGeneralMask(mask)) return FormatDateTime(value, "yyyy-mm-dd hh:mm:ss");
  const std::vector<Token> tokens = Tokenize(mask);
  const Date date = value.date;
  const Time time = value.time;
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.letter) {
      case 0: out += t.literal; break;
      case 'y': {
        char buffer[16];
        // Three or more letters give the full year, fewer its last two digits: 2024 is "2024" or
        // "24".
        if (t.count >= 3) {
          std::snprintf(buffer, sizeof buffer, "%04d", date.Year());
        } else {
          std::snprintf(buffer, sizeof buffer, "%02d", date.Year() % 100);
        }
        out += buffer;
        break;
      }
      case 'm': out += Number(IsMinute(tokens, i) ? time.Minute() : date.Month(), t.count); break;
      case 'd': out += Number(date.Day(), t.count); break;
      case 'h': out += Number(time.Hour(), t.count); break;
      case 's': out += Number(time.Second(), t.count); break;
      case 'f': {
        char buffer[16];
        // Padded to six digits before the cut, so leading zeros survive: 45000 microseconds with
        // "fff" gives "045". Further digits are cut off, not rounded.
        std::snprintf(buffer, sizeof buffer, "%06d", time.Microsecond());
        out += std::string(buffer).substr(0, std::min<size_t>(t.count, 6));
        break;
      }
    }
  }
  return out;
}

}  // namespace rt

/*
 * Converts between dates and text under an Oracle format mask. Parse cuts the mask into pieces,
 * which both directions share. FormatDate walks them and appends text for each. ParseDate walks
 * them with a DateReader, collects what it reads in Fields, and leaves it to Check to test the
 * ranges and fill the gaps from the current date. Failures come back as Oracle error numbers.
 */
#include "sqldb/sqlite/date_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "sqldb/dialect/lexer.h"
#include "sqldb/errors.h"

namespace sqldb::sqlite {
namespace {

enum class Element {
  kLiteral, kFillMode, kExact, kSignedYear, kYear4, kYear3, kYear2, kYear1, kRoundYear4, kRoundYear2,
  kQuarter, kMonth, kMonthAbbreviation, kMonthName, kWeekOfYear, kIsoWeek, kDayOfYear, kDay, kWeekday,
  kDayAbbreviation, kDayName, kJulianDay, kHour12, kHour24, kMinute, kSecond, kSecondOfDay, kMeridian,
  kMeridianDotted,
};

struct Spelling {
  const char* text;
  Element element;
};

// Longest spellings first, so that "MONTH" is not read as "MON" + "TH".
constexpr Spelling kSpellings[] = {
    {"SYYYY", Element::kSignedYear}, {"SSSSS", Element::kSecondOfDay}, {"MONTH", Element::kMonthName},
    {"A.M.", Element::kMeridianDotted}, {"P.M.", Element::kMeridianDotted}, {"YYYY", Element::kYear4},
    {"RRRR", Element::kRoundYear4}, {"HH24", Element::kHour24}, {"HH12", Element::kHour12},
    {"YYY", Element::kYear3}, {"MON", Element::kMonthAbbreviation}, {"DDD", Element::kDayOfYear},
    {"DAY", Element::kDayName}, {"YY", Element::kYear2}, {"RR", Element::kRoundYear2},
    {"MM", Element::kMonth}, {"DD", Element::kDay}, {"DY", Element::kDayAbbreviation},
    {"HH", Element::kHour12}, {"MI", Element::kMinute}, {"SS", Element::kSecond},
    {"AM", Element::kMeridian}, {"PM", Element::kMeridian}, {"WW", Element::kWeekOfYear},
    {"IW", Element::kIsoWeek}, {"FM", Element::kFillMode}, {"FX", Element::kExact},
    {"Y", Element::kYear1}, {"Q", Element::kQuarter}, {"D", Element::kWeekday}, {"J", Element::kJulianDay},
};

struct Piece {
  Element element;
  std::string text;  // as written in the mask (for case), or the literal
};

// Returns false for an unclosed quote or a letter that starts no known element; `pieces` may then
// be partly filled. "YYYY-MM" gives kYear4, the literal "-" and kMonth.
bool Parse(std::string_view mask, std::vector<Piece>* pieces) {
  size_t i = 0;
  while (i < mask.size()) {
    if (mask[i] == '"') {
      size_t end = mask.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      pieces->push_back({Element::kLiteral, std::string(mask.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    bool matched = false;
    for (const Spelling& s : kSpellings) {
      std::string_view spelling = s.text;
      // Near the end of the mask substr returns fewer characters, so a longer spelling cannot
      // match there.
      if (AsciiUpper(mask.substr(i, spelling.size())) == spelling) {
        pieces->push_back({s.element, std::string(mask.substr(i, spelling.size()))});
        i += spelling.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (std::isalpha(static_cast<unsigned char>(mask[i]))) return false;
    pieces->push_back({Element::kLiteral, std::string(1, mask[i])});
    ++i;
  }
  return true;
}

constexpr const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr const char* kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// A name in the case the mask element was written in: "MON" upper, "Mon"
// capitalised, "mon" lower.
std::string InCaseOf(std::string_view name, std::string_view written) {
  std::string out(name);
  bool first_upper = !written.empty() && std::isupper(static_cast<unsigned char>(written[0]));
  bool second_upper = written.size() > 1 && std::isupper(static_cast<unsigned char>(written[1]));
  for (size_t i = 0; i < out.size(); ++i) {
    // The first two letters of the mask element decide for the whole name; a lower-case first
    // letter makes all of it lower.
    bool upper = i == 0 ? first_upper : (first_upper && second_upper);
    out[i] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(out[i]))
                                     : std::tolower(static_cast<unsigned char>(out[i])));
  }
  return out;
}

// With `fill`, 7 at width 2 gives "07"; without it the width is 0 and the result is "7". A number
// wider than the width is written in full.
std::string Padded(int64_t value, int width, bool fill) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, fill ? "%0*lld" : "%*lld", fill ? width : 0, static_cast<long long>(value));
  return buffer;
}

// Nine is the length of the longest names, SEPTEMBER and WEDNESDAY, so names line up in columns:
// "MAY" gets six blanks.
std::string NamePadded(std::string name, bool fill, size_t width = 9) {
  if (fill && name.size() < width) name.append(width - name.size(), ' ');
  return name;
}

// The distance between two midnights, counted from 1: for 1 February it is 31 + 1 = 32.
int DayOfYear(const CivilTime& t) {
  return static_cast<int>(ToJulian({t.year, t.month, t.day}) - ToJulian({t.year, 1, 1})) + 1;
}

// 0 for Sunday.
int Weekday(const CivilTime& t) {
  // A Julian day begins at noon, so midnight ends in .5 and adding 0.5 gives a whole number. 1
  // January 2000 gives 2451545, and 2451546 % 7 is 6, a Saturday.
  long n = static_cast<long>(std::floor(ToJulian({t.year, t.month, t.day}) + 0.5));
  return static_cast<int>((n + 1) % 7);
}

int IsoWeek(const CivilTime& t) {
  // Counts from Monday as 0. For Friday 1 January 2021 it is 4, so the Thursday is 31 December
  // 2020. That lies 365 days after 1 January 2020, and 365 / 7 + 1 gives week 53.
  int weekday_monday0 = (Weekday(t) + 6) % 7;
  // The Thursday of this week decides the year the week belongs to.
  double thursday = ToJulian({t.year, t.month, t.day}) - weekday_monday0 + 3;
  CivilTime th = *FromJulian(thursday);
  return static_cast<int>((thursday - ToJulian({th.year, 1, 1})) / 7) + 1;
}

}  // namespace

Error FormatDate(const CivilTime& t, std::string_view mask, std::string* out) {
  std::vector<Piece> pieces;
  // A bad mask returns before `out` is cleared, so the caller's text is then unchanged.
  if (!Parse(mask, &pieces)) return OracleError(code::kDateFormat);
  bool fill = true;
  out->clear();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  for (const Piece& p : pieces) {
    switch (p.element) {
      case Element::kLiteral: *out += p.text; break;
      // FM is a switch: a second FM in the mask turns the padding on again for the pieces behind
      // it.
      case Element::kFillMode: fill = !fill; break;
      case Element::kExact: break;
      case Element::kSignedYear: *out += (fill ? " " : "") + Padded(t.year, 4, fill); break;
      case Element::kYear4:
      case Element::kRoundYear4: *out += Padded(t.year, 4, fill); break;
      case Element::kYear3: *out += Padded(t.year % 1000, 3, fill); break;
      case Element::kYear2:
      case Element::kRoundYear2: *out += Padded(t.year % 100, 2, fill); break;
      case Element::kYear1: *out += Padded(t.year % 10, 1, fill); break;
      // April is month 4: (4 - 1) / 3 + 1 gives quarter 2.
      case Element::kQuarter: *out += std::to_string((t.month - 1) / 3 + 1); break;
      case Element::kMonth: *out += Padded(t.month, 2, fill); break;
      case Element::kMonthAbbreviation: *out += InCaseOf(std::string(kMonths[t.month - 1]).substr(0, 3), p.text); break;
      case Element::kMonthName: *out += NamePadded(InCaseOf(kMonths[t.month - 1], p.text), fill); break;
      // Weeks here run from 1 January whatever its weekday, so 8 January opens week 2; kIsoWeek
      // follows the calendar weeks instead.
      case Element::kWeekOfYear: *out += Padded((DayOfYear(t) - 1) / 7 + 1, 2, fill); break;
      case Element::kIsoWeek: *out += Padded(IsoWeek(t), 2, fill); break;
      case Element::kDayOfYear: *out += Padded(DayOfYear(t), 3, fill); break;
      case Element::kDay: *out += Padded(t.day, 2, fill); break;
      // Sunday is 1 and Saturday 7.
      case Element::kWeekday: *out += std::to_string(Weekday(t) + 1); break;
      case Element::kDayAbbreviation: *out += InCaseOf(std::string(kDays[Weekday(t)]).substr(0, 3), p.text); break;
      case Element::kDayName: *out += NamePadded(InCaseOf(kDays[Weekday(t)], p.text), fill); break;
      // Adding 0.5 moves the change of number from noon to midnight, so 06:00 and 18:00 of one
      // date give the same number.
      case Element::kJulianDay:
        *out += std::to_string(static_cast<long long>(std::floor(ToJulian(t) + 0.5)));
        break;
      case Element::kHour12: *out += Padded(hour12, 2, fill); break;
      case Element::kHour24: *out += Padded(t.hour, 2, fill); break;
      case Element::kMinute: *out += Padded(t.minute, 2, fill); break;
      case Element::kSecond: *out += Padded(t.second, 2, fill); break;
      case Element::kSecondOfDay: *out += Padded(t.hour * 3600 + t.minute * 60 + t.second, 5, fill); break;
      // The mask supplies only the letter case; the hour picks the word, so "PM" at 9 o'clock
      // writes "AM".
      case Element::kMeridian: *out += InCaseOf(t.hour < 12 ? "AM" : "PM", p.text); break;
      case Element::kMeridianDotted: *out += InCaseOf(t.hour < 12 ? "A.M." : "P.M.", p.text); break;
    }
  }
  return {};
}

namespace {

// Reads the input of TO_DATE element by element.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // Up to `width` digits; nullopt when none.
  std::optional<int64_t> Digits(int width, bool* had_sign = nullptr) {
    // Stopping at `width` is what lets "YYYYMMDD" cut "20240315" into 2024, 03 and 15 without
    // separators.
    SkipBlanks();
    bool negative = false;
    if (had_sign && at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) {
      negative = text_[at_++] == '-';
      *had_sign = true;
    }
    int64_t value = 0;
    int count = 0;
    while (count < width && at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    if (count == 0) return std::nullopt;
    return negative ? -value : value;
  }
  // The index of the first of `names` that the input starts with (by its
  // first `length` letters, or the whole name when length is 0).
  std::optional<int> Name(const char* const* names, int count, size_t length) {
    SkipBlanks();
    for (int i = 0; i < count; ++i) {
      std::string name = names[i];
      if (length > 0) name = name.substr(0, length);
      // The input is raised to upper case, so `names` must be upper case too. Without a match only
      // leading blanks have been consumed, and the caller can try again with another length.
      if (AsciiUpper(text_.substr(at_, name.size())) == name) {
        at_ += name.size();
        return i;
      }
    }
    return std::nullopt;
  }
  // A literal of the mask: the same text, or any punctuation for
  // punctuation; blanks of the mask match any run of blanks.
  void Literal(std::string_view literal) {
    for (char c : literal) {
      if (c == ' ') {
        SkipBlanks();
        continue;
      }
      if (AtEnd()) return;
      char here = text_[at_];
      bool punct = std::ispunct(static_cast<unsigned char>(c)) && std::ispunct(static_cast<unsigned char>(here));
      // A character that does not match stays unread, and the mask goes on. So "YYYY-MM-DD"
      // accepts "2024/03/15" as well as "20240315", where "-" meets a digit and consumes nothing.
      if (here == c || punct) ++at_;
    }
  }
  bool RestIsBlank() {
    SkipBlanks();
    return AtEnd();
  }

 private:
  // Only a view: the caller's text must outlive the reader.
  std::string_view text_;
  // The next unread byte; it only moves forward.
  size_t at_ = 0;
};

// An empty field means that the mask did not name it or the text ended before it; Check then
// leaves the default in place.
struct Fields {
  std::optional<int64_t> year, month, day, hour, minute, second, day_of_year, julian, second_of_day;
  bool twelve_hour = false;
  std::optional<bool> afternoon;
};

Error NotNumeric() { return {1858, "ORA-01858: a non-numeric character was found where a numeric was expected"}; }

// Applies the fields from the coarse to the fine, because the later tests need the earlier
// results. `out` is written only when all of them pass.
Error Check(const Fields& f, const CivilTime& now, CivilTime* out) {
  // Missing parts default to the current year and month, the first day and midnight: "HH24:MI"
  // alone gives a time on the first of this month.
  CivilTime t{now.year, now.month, 1, 0, 0, 0};
  if (f.julian) {
    // Subtracting 0.5 leads to the midnight that opens the day: 2451545 becomes 2451544.5, which
    // is 1 January 2000 at 00:00.
    if (auto j = FromJulian(static_cast<double>(*f.julian) - 0.5)) t = *j;
  }
  if (f.year) {
    if (*f.year == 0 || *f.year < -4713 || *f.year > 9999) {
      return {1841, "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};
    }
    t.year = static_cast<int>(*f.year);
  }
  // Needs the year settled, since it decides the length: day 60 is 29 February in 2024 but 1 March
  // in 2023.
  if (f.day_of_year) {
    int days = DaysInMonth(t.year, 2) == 29 ? 366 : 365;
    if (*f.day_of_year < 1 || *f.day_of_year > days) {
      return {1848, "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"};
    }
    t = *FromJulian(ToJulian({t.year, 1, 1}) + static_cast<double>(*f.day_of_year - 1));
  }
  if (f.month) {
    if (*f.month < 1 || *f.month > 12) return OracleError(code::kNotValidMonth);
    t.month = static_cast<int>(*f.month);
  }
  if (f.day) {
    // Year and month must be set by now, so that 31 April, or 29 February outside a leap year, is
    // refused.
    if (*f.day < 1 || *f.day > DaysInMonth(t.year, t.month)) return OracleError(code::kDayOfMonth);
    t.day = static_cast<int>(*f.day);
  }
  // 3661 gives 01:01:01. Hour, minute and second fields come after it and override their part.
  if (f.second_of_day) {
    if (*f.second_of_day < 0 || *f.second_of_day > 86399) {
      return {1853, "ORA-01853: seconds in day must be between 0 and 86399"};
    }
    t.hour = static_cast<int>(*f.second_of_day / 3600);
    t.minute = static_cast<int>(*f.second_of_day / 60 % 60);
    t.second = static_cast<int>(*f.second_of_day % 60);
  }
  if (f.hour) {
    if (f.twelve_hour) {
      if (*f.hour < 1 || *f.hour > 12) return {1849, "ORA-01849: hour must be between 1 and 12"};
      // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12. Without a meridian the hour
      // counts as morning.
      t.hour = static_cast<int>(*f.hour % 12) + (f.afternoon.value_or(false) ? 12 : 0);
    } else {
      if (*f.hour < 0 || *f.hour > 23) return {1850, "ORA-01850: hour must be between 0 and 23"};
      t.hour = static_cast<int>(*f.hour);
    }
  }
  if (f.minute) {
    if (*f.minute < 0 || *f.minute > 59) return {1851, "ORA-01851: minutes must be between 0 and 59"};
    t.minute = static_cast<int>(*f.minute);
  }
  if (f.second) {
    if (*f.second < 0 || *f.second > 59) return {1852, "ORA-01852: seconds must be between 0 and 59"};
    t.second = static_cast<int>(*f.second);
  }
  *out = t;
  return {};
}

}  // namespace

Error ParseDate(std::string_view text, std::string_view mask, const CivilTime& now, CivilTime* out) {
  std::vector<Piece> pieces;
  if (!Parse(mask, &pieces)) return OracleError(code::kDateFormat);
  DateReader in(text);
  Fields f;
  auto number = [&](std::optional<int64_t>* field, int width) -> bool {
    // A short text is no error: "2024" under "YYYY-MM-DD" sets only the year.
    if (in.AtEnd()) return true;  // fields after the end of the text keep their defaults
    *field = in.Digits(width);
    return field->has_value();
  };
  for (const Piece& p : pieces) {
    bool ok = true;
    switch (p.element) {
      case Element::kLiteral: in.Literal(p.text); break;
      case Element::kFillMode:
      case Element::kExact: break;
      case Element::kSignedYear:
      case Element::kYear4:
      case Element::kRoundYear4: ok = number(&f.year, 4); break;
      case Element::kYear3:
        ok = number(&f.year, 3);
        // The missing leading digits come from the current year: in 2024, YYY reads "999" as 2999,
        // YY reads "99" as 2099, and Y reads "5" as 2025.
        if (f.year) f.year = now.year / 1000 * 1000 + *f.year;
        break;
      case Element::kYear2:
        ok = number(&f.year, 2);
        if (f.year) f.year = now.year / 100 * 100 + *f.year;
        break;
      case Element::kRoundYear2:
        // Up to four digits are taken, so a full year such as 1987 passes through unchanged.
        ok = number(&f.year, 4);
        if (f.year && *f.year < 100) {
          int century = now.year / 100 * 100;
          int this_half = now.year % 100 < 50;
          // Picks the century by halves. In 2024 "49" gives 2049 and "50" gives 1950; in 1999 "24"
          // gives 2024 and "60" gives 1960.
          if (*f.year < 50) f.year = century + *f.year + (this_half ? 0 : 100);
          else f.year = century + *f.year - (this_half ? 100 : 0);
        }
        break;
      case Element::kYear1:
        ok = number(&f.year, 1);
        if (f.year) f.year = now.year / 10 * 10 + *f.year;
        break;
      case Element::kQuarter: {
        // The digits are consumed and dropped, so that the pieces behind them start at the right
        // place.
        std::optional<int64_t> ignored;
        ok = number(&ignored, 1);
        break;
      }
      case Element::kMonth: ok = number(&f.month, 2); break;
      case Element::kMonthAbbreviation:
      case Element::kMonthName: {
        if (in.AtEnd()) break;
        // The full name goes first; trying three letters first would leave "CH" of "MARCH" unread.
        std::optional<int> m = in.Name(kMonths, 12, 0);
        if (!m) m = in.Name(kMonths, 12, 3);
        if (!m) return OracleError(code::kNotValidMonth);
        f.month = *m + 1;
        break;
      }
      case Element::kDayAbbreviation:
      case Element::kDayName: {
        if (in.AtEnd()) break;
        // The name must be a real weekday, but it is not compared with the date.
        std::optional<int> d = in.Name(kDays, 7, 0);
        if (!d) d = in.Name(kDays, 7, 3);
        if (!d) return {1846, "ORA-01846: not a valid day of the week"};
        break;
      }
      case Element::kWeekOfYear:
      case Element::kIsoWeek:
      case Element::kWeekday: {
        std::optional<int64_t> ignored;
        ok = number(&ignored, p.element == Element::kWeekday ? 1 : 2);
        break;
      }
      case Element::kDayOfYear: ok = number(&f.day_of_year, 3); break;
      case Element::kDay: ok = number(&f.day, 2); break;
      case Element::kJulianDay: ok = number(&f.julian, 7); break;
      case Element::kHour12:
        // Makes Check hold the hour to 1 to 12 and apply the meridian, wherever in the mask that
        // stands.
        f.twelve_hour = true;
        ok = number(&f.hour, 2);
        break;
      case Element::kHour24: ok = number(&f.hour, 2); break;
      case Element::kMinute: ok = number(&f.minute, 2); break;
      case Element::kSecond: ok = number(&f.second, 2); break;
      case Element::kSecondOfDay: ok = number(&f.second_of_day, 5); break;
      case Element::kMeridian:
      case Element::kMeridianDotted: {
        if (in.AtEnd()) break;
        static constexpr const char* kMeridians[] = {"AM", "A.M.", "PM", "P.M."};
        std::optional<int> m = in.Name(kMeridians, 4, 0);
        if (!m) return {1855, "ORA-01855: AM/A.M. or PM/P.M. required"};
        // Indexes 2 and 3 are the afternoon spellings; either form is accepted whichever the mask
        // uses.
        f.afternoon = *m >= 2;
        break;
      }
    }
    if (!ok) return NotNumeric();
  }
  // Trailing blanks are allowed; other text left over is an error.
  if (!in.RestIsBlank()) {
    return {1830, "ORA-01830: date format picture ends before converting entire input string"};
  }
  // Ranges are tested only after the whole text is read, because a mask may name the day before
  // its month and year.
  return Check(f, now, out);
}

}  // namespace sqldb::sqlite

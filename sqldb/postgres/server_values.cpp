/*
 * Converts between cells and the text forms in which the server exchanges values. On a fetch,
 * CellFromText chooses a parser by type number, with separate ones for numerics, moments, bytes
 * and intervals. For a bind, Fits and ParameterType serve to settle the parameter's type, and
 * ParameterText then writes the cell for that type. Dates are Julian days in both directions, and
 * an empty blob is null in both. The functions keep no state between calls.
 */
#include "sqldb/postgres/server_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sqldb/julian.h"
#include "sqldb/postgres/type_oids.h"

namespace sqldb::postgres {
namespace {

bool IsWholeType(unsigned type) { return type == oid::kInt2 || type == oid::kInt4 || type == oid::kInt8; }

bool IsMomentType(unsigned type) {
  return type == oid::kTimestamp || type == oid::kTimestampTz || type == oid::kDate;
}

bool IsTextType(unsigned type) {
  return type == oid::kText || type == oid::kVarchar || type == oid::kBpchar || type == oid::kUnknown ||
         type == oid::kUnspecified;
}

// "123", "-4.50", "NaN": Int when whole and within 64 bits, else Real.
Cell NumericCell(std::string_view text) {
  std::string s(text);
  size_t dot = s.find('.');
  std::string whole_part = s.substr(0, dot);
  // A fraction of zeros still counts as whole: "5.00" gives Int 5, while "-0.5" fails on its 5 and
  // "NaN" on its letters, so both go to strtod.
  bool whole = !whole_part.empty() && whole_part.find_first_not_of("-0123456789") == std::string::npos &&
               (dot == std::string::npos || s.find_first_not_of('0', dot + 1) == std::string::npos);
  if (whole) {
    errno = 0;
    long long n = std::strtoll(whole_part.c_str(), nullptr, 10);
    // strtoll reports a number beyond 64 bits through errno, which is why it is cleared first;
    // such a number falls through to Real.
    if (errno == 0) return Cell::Int(n);
  }
  return Cell::Real(std::strtod(s.c_str(), nullptr));
}

// Expects digits in the range, since '0' is subtracted unchecked; a range that runs past the end
// of the text stops there.
int Digits(std::string_view text, size_t from, size_t count) {
  int n = 0;
  for (size_t i = from; i < from + count && i < text.size(); ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// "2024-03-05 08:30:00[.123][+08]" or "2024-03-05": its Julian day, whole
// seconds (a fraction rounds); the zone of a timestamptz is the session's.
Cell MomentCell(std::string_view text) {
  // Text without the date's shape, such as "infinity", has no Julian day and stays Text.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return Cell::Text(std::string(text));
  CivilTime t{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), 0, 0, 0};
  double fraction = 0;
  if (text.size() >= 19 && text[13] == ':') {
    t.hour = Digits(text, 11, 2);
    t.minute = Digits(text, 14, 2);
    t.second = Digits(text, 17, 2);
    // Seven characters take the point and up to six digits, the server's microseconds. A zone
    // after a shorter fraction does no harm, as strtod stops at its sign: ".123+08" reads 0.123.
    if (text.size() > 20 && text[19] == '.') fraction = std::strtod(std::string(text.substr(19, 7)).c_str(), nullptr);
  }
  return Cell::Real(RoundToSecond(ToJulian(t) + fraction / 86400.0));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// bytea's hex text "\x0102ff".
Cell BlobCell(std::string_view text) {
  if (text.size() < 2 || text[0] != '\\' || text[1] != 'x') {
    return Cell::Blob(std::vector<unsigned char>(text.begin(), text.end()));
  }
  std::vector<unsigned char> bytes;
  bytes.reserve((text.size() - 2) / 2);
  for (size_t i = 2; i + 1 < text.size(); i += 2) {
    // Two hex digits make one byte: "ff" is 15 * 16 + 15 = 255.
    bytes.push_back(static_cast<unsigned char>(HexValue(text[i]) * 16 + HexValue(text[i + 1])));
  }
  // The server's empty bytea, "\x", reads as Null, as Oracle treats an empty value.
  if (bytes.empty()) return Cell::Null();
  return Cell::Blob(std::move(bytes));
}

// An interval as the days it spans ("30 days 11:59:59", "-1 days +02:00:00",
// "04:00:00"): the difference of two moments, which Oracle gives in days.
Cell IntervalCell(std::string_view text) {
  // Each turn reads a number and then either a unit or, at a colon, the closing time of day. "-1
  // days +02:00:00" adds -1, then 7200 / 86400, and gives about -0.9167.
  std::string s(text);
  double days = 0;
  size_t at = 0;
  while (at < s.size()) {
    char* end = nullptr;
    double number = std::strtod(s.c_str() + at, &end);
    size_t next = static_cast<size_t>(end - s.c_str());
    if (next == at) break;
    if (next < s.size() && s[next] == ':') {  // [-]hh:mm:ss[.f]
      int hours = 0, minutes = 0;
      double seconds = 0;
      std::sscanf(s.c_str() + at, "%d:%d:%lf", &hours, &minutes, &seconds);
      // The sign comes from the character, because "-00:30:00" scans as hour 0 and would lose its
      // minus.
      double sign = s[at] == '-' ? -1 : 1;
      days += sign * (std::abs(hours) * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
      break;
    }
    size_t unit = s.find_first_not_of(' ', next);
    if (unit == std::string::npos) break;
    // Years and months have no fixed length, so they count as 365.25 and 30 days.
    if (s.compare(unit, 4, "year") == 0) days += number * 365.25;
    if (s.compare(unit, 3, "mon") == 0) days += number * 30;
    if (s.compare(unit, 3, "day") == 0) days += number;
    size_t after = s.find(' ', unit);
    if (after == std::string::npos) break;
    at = s.find_first_not_of(' ', after);
    if (at == std::string::npos) break;
  }
  return Cell::Real(days);
}

std::string RealText(double r, bool whole) {
  char buffer[40];
  // Integer types refuse an exponent, and %.17g would write 1e18 as "1e+18", hence %.0f for them.
  // Seventeen significant digits bring any finite double back unchanged.
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.17g", r);
  return buffer;
}

// The bound of 2^63 keeps the value within a 64-bit integer, and the text of RealText within its
// buffer.
bool IsWhole(double r) { return std::isfinite(r) && std::trunc(r) == r && std::fabs(r) < 0x1p63; }

}  // namespace

Cell CellFromText(unsigned type_oid, std::string_view text) {
  switch (type_oid) {
    case oid::kInt2:
    case oid::kInt4:
    case oid::kInt8:
    case oid::kOid:
      return Cell::Int(std::strtoll(std::string(text).c_str(), nullptr, 10));
    case oid::kNumeric:
      return NumericCell(text);
    case oid::kFloat4:
    case oid::kFloat8:
      return Cell::Real(std::strtod(std::string(text).c_str(), nullptr));
    case oid::kBool:
      return Cell::Int(text == "t" ? 1 : 0);
    case oid::kTimestamp:
    case oid::kTimestampTz:
    case oid::kDate:
      return MomentCell(text);
    case oid::kBytea:
      return BlobCell(text);
    case oid::kInterval:
      return IntervalCell(text);
    default:
      return Cell::Text(std::string(text));
  }
}

unsigned ParameterType(const Cell& cell, bool typed_texts) {
  if (cell.IsInt()) return oid::kInt8;
  if (cell.IsReal()) return oid::kNumeric;
  if (cell.IsDate()) return oid::kTimestamp;
  if (cell.IsBlob()) return oid::kBytea;
  // Null cells come here as well as texts, so an untyped NULL takes the type the server infers.
  return typed_texts ? oid::kText : oid::kUnspecified;
}

bool Fits(const Cell& cell, unsigned type_oid, bool strict) {
  if (cell.IsNull() || cell.IsText()) return true;
  // Just type text is refused here: Int 5 does not bind text under strict, but does bind varchar.
  if (strict && type_oid == oid::kText && !cell.IsBlob()) return false;
  if (cell.IsBlob()) return type_oid == oid::kBytea;
  if (cell.IsDate()) return IsMomentType(type_oid) || IsTextType(type_oid);
  if (IsMomentType(type_oid) || type_oid == oid::kBytea) return false;
  // A Real binds an integer parameter if it loses nothing: 2.0 fits, 2.5 does not.
  if (cell.IsReal() && IsWholeType(type_oid)) return IsWhole(cell.AsReal());
  return true;
}

std::optional<std::string> ParameterText(const Cell& cell, unsigned type_oid) {
  // The cases are positions in the cell's variant, so reordering its alternatives would make the
  // accessors below read the wrong one.
  switch (cell.v.index()) {
    case 1:
      return std::to_string(cell.AsInt());
    case 2:
      return RealText(cell.AsReal(), IsWholeType(type_oid) && IsWhole(cell.AsReal()));
    case 3:
      if (cell.AsText().empty()) return std::nullopt;
      return cell.AsText();
    case 4:
      if (cell.AsBlob().empty()) return std::nullopt;
      // The string may hold zero bytes, so its size, not a terminator, gives the length to send.
      return std::string(cell.AsBlob().begin(), cell.AsBlob().end());
    case 5:
      return TimestampText(cell.AsDate());
    default:
      return std::nullopt;
  }
}

std::string TimestampText(double julian) {
  std::optional<CivilTime> t = FromJulian(julian);
  // A day without a calendar date becomes the server's own word for an endless timestamp.
  if (!t) return "infinity";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t->year, t->month, t->day, t->hour, t->minute,
                t->second);
  return buffer;
}

}  // namespace sqldb::postgres

#include "sqldb/postgres/function_masks.h"

#include <cctype>

#include "sqldb/dialect/lexer.h"

namespace sqldb::postgres {
namespace {

// How an element prints on the server.
enum class Shape {
  kPadded,  // digits or a name, padded unless FM: "FM" goes before it when padding is off
  kPlain,   // never padded (Q, D, J)
  kMeridian,
  kFillMode,
  kExact,
};

struct Element {
  const char* oracle;  // spelling, upper case
  const char* server;  // upper-case spelling on the server
  Shape shape;
};

// Longest spellings first, so that "MONTH" is not read as "MON" + "TH".
constexpr Element kElements[] = {
    {"SYYYY", "YYYY", Shape::kPadded}, {"SSSSS", "SSSSS", Shape::kPadded}, {"MONTH", "MONTH", Shape::kPadded},
    {"A.M.", "A.M.", Shape::kMeridian}, {"P.M.", "A.M.", Shape::kMeridian}, {"YYYY", "YYYY", Shape::kPadded},
    {"RRRR", "YYYY", Shape::kPadded},   {"HH24", "HH24", Shape::kPadded},   {"HH12", "HH12", Shape::kPadded},
    {"YYY", "YYY", Shape::kPadded},     {"MON", "MON", Shape::kPadded},     {"DDD", "DDD", Shape::kPadded},
    {"DAY", "DAY", Shape::kPadded},     {"YY", "YY", Shape::kPadded},       {"RR", "YY", Shape::kPadded},
    {"MM", "MM", Shape::kPadded},       {"DD", "DD", Shape::kPadded},       {"DY", "DY", Shape::kPadded},
    {"HH", "HH12", Shape::kPadded},     {"MI", "MI", Shape::kPadded},       {"SS", "SS", Shape::kPadded},
    {"AM", "AM", Shape::kMeridian},     {"PM", "AM", Shape::kMeridian},     {"WW", "WW", Shape::kPadded},
    {"IW", "IW", Shape::kPadded},       {"FM", "", Shape::kFillMode},       {"FX", "", Shape::kExact},
    {"Y", "Y", Shape::kPadded},         {"Q", "Q", Shape::kPlain},          {"D", "D", Shape::kPlain},
    {"J", "J", Shape::kPlain},
};

bool IsUpper(std::string_view written, size_t i) {
  return i < written.size() && std::isupper(static_cast<unsigned char>(written[i]));
}

// A name element in the case it was written: "MON" upper, "Mon"
// capitalised, anything else lower; the server knows these three spellings.
std::string InCaseOf(std::string_view server, std::string_view written) {
  if (IsUpper(written, 0) && IsUpper(written, 1)) return std::string(server);
  std::string lower = AsciiLower(server);
  if (IsUpper(written, 0)) lower[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lower[0])));
  return lower;
}

bool IsName(std::string_view server) { return server == "MONTH" || server == "MON" || server == "DAY" || server == "DY"; }

// The element of the mask that starts at `at`, or nullptr.
const Element* ElementAt(std::string_view mask, size_t at) {
  for (const Element& e : kElements) {
    std::string_view spelling = e.oracle;
    if (AsciiUpper(mask.substr(at, spelling.size())) == spelling) return &e;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> ServerDateMask(std::string_view mask) {
  std::string out;
  bool fill = true;
  size_t i = 0;
  while (i < mask.size()) {
    if (mask[i] == '"') {
      size_t end = mask.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      out += '"';
      for (char c : mask.substr(i + 1, end - i - 1)) {
        if (c == '\\') out += '\\';  // in quotes the server's backslash escapes; Oracle's stands for itself
        out += c;
      }
      out += '"';
      i = end + 1;
      continue;
    }
    const Element* e = ElementAt(mask, i);
    if (!e) {
      if (std::isalpha(static_cast<unsigned char>(mask[i]))) return std::nullopt;
      out += mask[i++];
      continue;
    }
    std::string_view written = mask.substr(i, std::string_view(e->oracle).size());
    i += written.size();
    switch (e->shape) {
      case Shape::kFillMode: fill = !fill; break;
      case Shape::kExact: break;
      case Shape::kPlain: out += e->server; break;
      case Shape::kMeridian: out += IsUpper(written, 0) ? e->server : AsciiLower(e->server); break;
      case Shape::kPadded:
        if (!fill) out += "FM";
        // A signed year keeps a place for its sign: a blank for the years after Christ.
        if (std::string_view(e->oracle) == "SYYYY" && fill) out += "\" \"";
        out += IsName(e->server) ? InCaseOf(e->server, written) : std::string(e->server);
        break;
    }
  }
  return out;
}

std::string ServerNumberMask(std::string_view oracle_mask) {
  std::string out = AsciiUpper(oracle_mask);
  for (char& c : out) {
    if (c == 'G') c = ',';
    if (c == 'D') c = '.';
  }
  return out;
}

}  // namespace sqldb::postgres

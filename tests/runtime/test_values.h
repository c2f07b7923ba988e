// Small constructors of Values for the runtime tests.
#pragma once

#include <ostream>
#include <string>

#include "runtime/value.h"

namespace rt {

// How test failures print a Decimal and a Value.
inline void PrintTo(const Decimal& value, std::ostream* out) { *out << value.ToString(); }

inline void PrintTo(const Value& value, std::ostream* out) {
  *out << DebugString(value) << " (" << TypeName(value.type()) << ")";
}

}  // namespace rt

namespace rt::testing {

inline Value Dec(const char* text) { return Value(*Decimal::Parse(text)); }

inline Value Day(int y, int m, int d) { return Value(*Date::FromYmd(y, m, d)); }

inline Value Moment(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int micro = 0) {
  return Value(DateTime{*Date::FromYmd(y, mo, d), *Time::FromHms(h, mi, s, micro)});
}

inline Value Clock(int h, int mi, int s) { return Value(*Time::FromHms(h, mi, s)); }

}  // namespace rt::testing

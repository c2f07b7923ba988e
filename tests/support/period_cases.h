// Periods of the calendar control whose start or end is no date, with the
// error each gives: the windows that retrieve for a period refuse them all
// alike, before anything is retrieved.
#pragma once

#include <vector>

namespace kestrova::testing {

struct BadPeriod {
  const char* from;
  const char* to;
  const char* text;  // the error shown ("错误")
};

// A day that does not exist, an empty text, a date with text after it and
// a text that is no date at all, at either end; with both ends bad, the
// start is named.
inline std::vector<BadPeriod> PeriodsWithABoundThatIsNoDate() {
  return {
      {"2026-02-30", "2026-12-31", "起始日期不是有效日期！"},
      {"", "2026-12-31", "起始日期不是有效日期！"},
      {"2026-01-01abc", "2026-12-31", "起始日期不是有效日期！"},
      {"天", "x", "起始日期不是有效日期！"},
      {"2026-01-01", "2026-13-01", "终止日期不是有效日期！"},
      {"2026-01-01", "", "终止日期不是有效日期！"},
      {"2026-01-01", "2026-12-31 x", "终止日期不是有效日期！"},
  };
}

}  // namespace kestrova::testing

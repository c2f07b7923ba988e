/*
 * Folds A to Z by arithmetic instead of through the C locale, so a name gives the same key under
 * any locale.
 */
#include "runtime/names.h"

#include <algorithm>

namespace rt {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string LowerName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  // Given both end iterators, equal finds names of different length unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace rt

/*
 * Keeps one factor per direction, in points per unit, because the default units differ across and
 * down.
 */
#include "runtime/print/layout_units.h"

#include <cmath>

namespace rt::print {
namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

LayoutUnits::LayoutUnits(long units) {
  switch (units) {
    case 1: across_ = down_ = kPointsPerInch / 96.0; break;
    case 2: across_ = down_ = kPointsPerInch / 1000.0; break;
    case 3: across_ = down_ = kPointsPerInch / 2540.0; break;
    default:
      across_ = kPointsPerInch / 440.0;
      down_ = kPointsPerInch / 384.0;
      break;
  }
}

long LayoutUnits::DownUnits(double points) const {
  // The small addition keeps a quotient just under a whole number through rounding from losing a
  // unit.
  return static_cast<long>(std::floor(points / down_ + 1e-9));
}

}  // namespace rt::print

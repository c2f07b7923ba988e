/*
 * Converts vertical pixels to layout units; 25 pixels give 100.
 */
#include "runtime/units.h"

namespace rt {

namespace {

constexpr int32_t kUnitsPerPixelY = 4;

}  // namespace

int32_t PixelsToUnitsY(int32_t pixels) { return pixels * kUnitsPerPixelY; }

}  // namespace rt

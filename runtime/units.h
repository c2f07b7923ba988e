// Conversions between a screen's pixels and the layout units of windows and
// controls.
//
// Layout units follow the system font rather than the screen, so that a
// window keeps its proportions on any display. The runtime lays out as the
// platform does on a display of 96 dots per inch with its standard system
// font, where one pixel is four layout units high.
#pragma once

#include <cstdint>

namespace rt {

// A vertical distance of `pixels` pixels in layout units.
int32_t PixelsToUnitsY(int32_t pixels);

}  // namespace rt

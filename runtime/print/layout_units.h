// Layout units: how the geometry of a DataWindow's objects maps to paper.
//
// Positions and sizes in a definition are in the units its
// DataWindow.Units names: 0, the host's layout units (the default), 1
// screen pixels, 2 thousandths of an inch, 3 thousandths of a centimetre.
// The host's layout units follow its screen: a quarter of a 96-dpi pixel
// down the page and a little less across it, so that a record form drawn
// for the screen fills one A4 page and a 9-point text fits a field drawn
// for it. Printing works in points (1/72 inch).
#pragma once

namespace rt::print {

class LayoutUnits {
 public:
  // The units DataWindow.Units names; any other number counts as 0.
  explicit LayoutUnits(long units);

  // Points of a length across (x, width) and down (y, height) the page.
  double AcrossPoints(double units) const { return units * across_; }
  double DownPoints(double units) const { return units * down_; }
  // Layout units down the page in `points`, rounded down.
  long DownUnits(double points) const;

 private:
  double across_;  // points per unit across
  double down_;    // points per unit down
};

}  // namespace rt::print

// The page layout of a DataWindow, drawn as a PDF document.
//
// Pages are A4 with a margin of a quarter inch on every side. A layout that
// fits the width of an upright page (every record form) is printed upright
// at its size; a wider one, a list of many columns, goes across the page,
// scaled down to the page's width when it is wider still, so that every
// column the list shows is printed and nothing reaches into the margin.
// The layout's width is the right edge of its rightmost object.
//
// Every page shows the header band at its top and the footer band at its
// foot; the rows of
// the primary buffer follow one another between them, one detail band each
// (a free-form record fills its detail band with its fields, a list gives
// each row one line), and the summary band follows the last row (see
// pagination.h). The layers above and below the bands are drawn on every
// page from its top. Each band is cut at its own height. The header, the
// footer and the layers stand for the page's first row, the summary for the
// last row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/print/layout_units.h"
#include "runtime/print/pagination.h"
#include "runtime/print/print_object.h"

namespace rt {
class DataWindowBase;
}

namespace rt::print {

// A4 in points (upright), and the margin on each side.
constexpr double kPageWidth = 595.2756;
constexpr double kPageHeight = 841.8898;
constexpr double kPageMargin = 18.0;

// The paper a layout is printed on: its size in points and how much the
// layout is scaled to fit it.
struct PageFormat {
  double width = kPageWidth;
  double height = kPageHeight;
  double scale = 1;
};

// The paper for a layout `layout_width` points wide.
PageFormat PageFormatFor(double layout_width);

class DataWindowPrinter {
 public:
  // Lays out the rows `dw` holds now.
  explicit DataWindowPrinter(const DataWindowBase& dw);

  // The pages of the layout, and the paper they are printed on.
  const std::vector<PagePlan>& pages() const { return pages_; }
  const PageFormat& format() const { return format_; }

  // Draws every page and answers the PDF document's bytes, or nullopt with
  // `error`. `pagination` is what the DataWindow's page() and pageCount()
  // answer: it is set to this layout, and to each page while that page is
  // drawn. A computed field that raises a run-time error ends the drawing
  // with it.
  std::optional<std::string> Render(Pagination& pagination, std::string* error) const;

 private:
  // Draws the objects of `band` standing for `row`, with the band's top
  // `top` layout units below the top of the page's printable area, cut to
  // `height` units (and never below `bottom`).
  void DrawBand(class PdfDocument& document, Band band, long row, long top, long height,
                long bottom) const;

  const DataWindowBase& dw_;
  LayoutUnits units_;
  BandHeights bands_;
  std::vector<PrintObject> objects_;
  PageFormat format_;
  long page_height_ = 0;  // printable height in layout units
  std::vector<PagePlan> pages_;
};

}  // namespace rt::print

// The page layout of a DataWindow, drawn as a PDF document.
//
// Pages are A4 with a margin of a quarter inch on every side. A layout that
// fits the width of an upright page (every record form) is printed upright
// at its size; a wider one, a list of many columns, goes across the page,
// scaled down to the page's width when it is wider still, but never below
// kSmallestScale: a list wider yet continues on further sheets, each page
// of rows on as many sheets side by side as its columns need, cut between
// cells (Strips). So every column the list shows is printed and nothing
// reaches into the margin. The layout's width is the right edge of its
// rightmost object.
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

// The least a layout is scaled to fit across a page: a 9-point text is
// still read at 6.3 points.
constexpr double kSmallestScale = 0.7;

// The paper a layout is printed on: its size in points and how much the
// layout is scaled to fit it.
struct PageFormat {
  double width = kPageWidth;
  double height = kPageHeight;
  double scale = 1;

  // The width of the layout, in its points, that one sheet shows.
  double Room() const { return (width - 2 * kPageMargin) / scale; }
};

// The paper for a layout `layout_width` points wide.
PageFormat PageFormatFor(double layout_width);

// The part of a layout one sheet shows, from `left` to `right` in the
// layout's points.
struct Strip {
  double left = 0;
  double right = 0;
};

// Cuts a layout `width` points wide into the strips of sheets that show
// `room` points each: one strip when the layout fits; else each strip ends
// where the rightmost cell that begins within it begins (`edges`: the left
// edges of the cells), so that no cell is split, or at its room when no
// cell begins within it. The last strip shows its whole room.
std::vector<Strip> Strips(std::vector<double> edges, double width, double room);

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
  // Draws the part `strip` of page `page` on the document's current sheet.
  void DrawPage(class PdfDocument& document, const PagePlan& page, const Strip& strip) const;
  // Draws the objects of `band` standing for `row`, with the band's top
  // `top` layout units below the top of the page's printable area, cut to
  // `height` units (and never below `bottom`), as far as `strip` shows them.
  void DrawBand(PdfDocument& document, const Strip& strip, Band band, long row, long top,
                long height, long bottom) const;

  const DataWindowBase& dw_;
  LayoutUnits units_;
  BandHeights bands_;
  std::vector<PrintObject> objects_;
  PageFormat format_;
  std::vector<Strip> strips_;  // the sheets side by side of each page
  long page_height_ = 0;  // printable height in layout units
  std::vector<PagePlan> pages_;
};

}  // namespace rt::print

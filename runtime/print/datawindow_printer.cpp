/*
 * Lays a DataWindow out once, in the constructor: the objects' spans on one row give the paper
 * format and the strips across, the band heights give the pages down. Render then draws each pair
 * of page and strip as one sheet. Vertical positions stay in layout units until DrawBand turns
 * them into points, while strips are in points throughout. Row count and object contents are read
 * from the DataWindow again while drawing, so it must outlive the printer and keep its rows in
 * between.
 */
#include "runtime/print/datawindow_printer.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/print/pdf_document.h"

namespace rt::print {
namespace {

// A number Describe answers for the DataWindow; 0 when it is none.
long DescribedNumber(const DataWindowBase& dw, const std::string& property) {
  std::string text = dw.Describe("DataWindow." + property);
  return std::strtol(text.c_str(), nullptr, 10);
}

// Restores the DataWindow's pages to "no page being drawn" however the
// drawing ends.
class DrawnPage {
 public:
  explicit DrawnPage(Pagination& pagination) : pagination_(pagination) {}
  ~DrawnPage() { pagination_.SetDrawnPage(0); }
  void Set(long page) { pagination_.SetDrawnPage(page); }

 private:
  Pagination& pagination_;
};

// The layout's width in points: the right edge of its rightmost object on
// `row`.
double LayoutWidth(const DataWindowBase& dw, const std::vector<PrintObject>& objects, long row) {
  double width = 0;
  for (const PrintObject& object : objects) {
    if (auto span = object.Span(dw, row)) width = std::max(width, span->second);
  }
  return width;
}

// The left edges, in points, of the cells of a table: the objects of the
// bands on `row`, not the layers above and below them (a title across the
// page).
std::vector<double> CellEdges(const DataWindowBase& dw, const std::vector<PrintObject>& objects,
                              long row) {
  std::vector<double> edges;
  for (const PrintObject& object : objects) {
    if (object.band() == Band::Background || object.band() == Band::Foreground) continue;
    if (auto span = object.Span(dw, row)) edges.push_back(span->first);
  }
  return edges;
}

}  // namespace

PageFormat PageFormatFor(double layout_width) {
  if (layout_width <= kPageWidth - 2 * kPageMargin) return PageFormat{};
  PageFormat across{kPageHeight, kPageWidth, 1};
  // The room across is 841.89 - 36 = 805.89 points. A layout of 1000 points is scaled to 0.806;
  // one of 1400 would need 0.576, so it stays at 0.7 and each sheet shows about 1151 layout
  // points.
  const double fit = (across.width - 2 * kPageMargin) / layout_width;
  across.scale = std::clamp(fit, kSmallestScale, 1.0);
  return across;
}

std::vector<Strip> Strips(std::vector<double> edges, double width, double room) {
  constexpr double kSlack = 1e-6;  // for edges computed in floating point
  std::sort(edges.begin(), edges.end());
  std::vector<Strip> strips;
  double left = 0;
  // Without the slack, a remainder wider than the room by a rounding error alone would cost an
  // extra sheet.
  while (width - left > room + kSlack) {
    double cut = left + room;
    auto beyond = std::upper_bound(edges.begin(), edges.end(), left + room + kSlack);
    // The cut must lie beyond left, or the strip would be empty and the loop would not advance.
    // With edges 0, 60 and 120, width 160 and room 100, the first strip is 0 to 60 and the last 60
    // to 160.
    if (beyond != edges.begin() && *(beyond - 1) > left + kSlack) cut = *(beyond - 1);
    strips.push_back(Strip{left, cut});
    left = cut;
  }
  strips.push_back(Strip{left, left + room});
  return strips;
}

DataWindowPrinter::DataWindowPrinter(const DataWindowBase& dw)
    : dw_(dw), units_(DescribedNumber(dw, "Units")) {
  bands_.header = DescribedNumber(dw, "Header.Height");
  bands_.detail = DescribedNumber(dw, "Detail.Height");
  bands_.summary = DescribedNumber(dw, "Summary.Height");
  bands_.footer = DescribedNumber(dw, "Footer.Height");
  bool grid = dw.Describe("DataWindow.Processing") == "1";
  objects_ = PrintObject::Read(dw, units_, grid);
  const long rows = dw.RowCount();
  const long row = rows > 0 ? 1 : 0;
  const double width = LayoutWidth(dw, objects_, row);
  format_ = PageFormatFor(width);
  strips_ = Strips(CellEdges(dw, objects_, row), width, format_.Room());
  // Needs format_ first: the division by the scale gives the height before scaling, so at 0.7 a
  // page holds about 1.43 times the units.
  page_height_ = units_.DownUnits((format_.height - 2 * kPageMargin) / format_.scale);
  pages_ = Paginate(bands_, rows, page_height_);
}

std::optional<std::string> DataWindowPrinter::Render(Pagination& pagination,
                                                     std::string* error) const {
  const long across = static_cast<long>(strips_.size());
  // Set before any band is drawn, so that expressions already see the full page count on the first
  // sheet.
  pagination = Pagination(pages_, across);
  DrawnPage drawn(pagination);
  PdfDocument document(format_.width, format_.height, dw_.DataObject());
  for (size_t p = 0; p < pages_.size(); ++p) {
    for (size_t s = 0; s < strips_.size(); ++s) {
      // Sheets count from 1: with two strips, the second strip of the second page is 1 * 2 + 1 + 1
      // = 4.
      const long sheet = static_cast<long>(p) * across + static_cast<long>(s) + 1;
      drawn.Set(sheet);
      if (sheet > 1) document.NextPage();
      DrawPage(document, pages_[p], strips_[s]);
    }
  }
  return document.Finish(error);
}

void DataWindowPrinter::DrawPage(PdfDocument& document, const PagePlan& page,
                                 const Strip& strip) const {
  const long rows = dw_.RowCount();
  const long body_bottom = page_height_ - bands_.footer;
  // A page holding only the summary begins at rows + 1, which is no row, so the last row stands in
  // for it.
  const long first = page.last_row >= page.first_row ? page.first_row : rows;
  // The background goes first and the foreground last because later drawing covers earlier.
  DrawBand(document, strip, Band::Background, first, 0, page_height_, page_height_);
  DrawBand(document, strip, Band::Header, first, 0, bands_.header, page_height_);
  long top = bands_.header;
  for (long row = page.first_row; row <= page.last_row; ++row) {
    DrawBand(document, strip, Band::Detail, row, top, bands_.detail, body_bottom);
    top += bands_.detail;
  }
  if (page.summary) {
    DrawBand(document, strip, Band::Summary, rows, top, bands_.summary, body_bottom);
  }
  DrawBand(document, strip, Band::Footer, first, body_bottom, bands_.footer, page_height_);
  DrawBand(document, strip, Band::Foreground, first, 0, page_height_, page_height_);
}

void DataWindowPrinter::DrawBand(PdfDocument& document, const Strip& strip, Band band, long row,
                                 long top, long height, long bottom) const {
  // A detail band 500 high at top 100 with its bottom limit at 400 shows 300 units; one with
  // nothing left to show is skipped.
  const long cut = std::min(top + height, bottom);
  if (cut <= top) return;
  // The band is drawn in layout points, the strip's left edge at the
  // printable area's left, scaled to the paper.
  const double y = units_.DownPoints(static_cast<double>(top));
  // The shift is in paper points, so the strip's edge is scaled first: for a left of 600 at 0.7 it
  // is 18 - 420 = -402, which puts layout point 600 at the margin. The clip follows the placement
  // because its rectangle is in layout points.
  document.PushPlacement(kPageMargin - strip.left * format_.scale, kPageMargin, format_.scale);
  document.PushClip(strip.left, y, strip.right - strip.left,
                    units_.DownPoints(static_cast<double>(cut - top)));
  for (const PrintObject& object : objects_) {
    if (object.band() != band) continue;
    std::optional<Drawing> drawing = object.Draw(dw_, row);
    if (!drawing) continue;
    if (const TextBox* box = std::get_if<TextBox>(&*drawing)) {
      document.DrawText(*box, 0, y);
    } else {
      document.DrawLine(std::get<LineSegment>(*drawing), 0, y);
    }
  }
  document.PopClip();
  document.PopPlacement();
}

}  // namespace rt::print

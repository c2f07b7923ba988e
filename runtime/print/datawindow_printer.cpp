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
  for (const PrintObject& object : objects) width = std::max(width, object.RightEdge(dw, row));
  return width;
}

}  // namespace

PageFormat PageFormatFor(double layout_width) {
  if (layout_width <= kPageWidth - 2 * kPageMargin) return PageFormat{};
  PageFormat across{kPageHeight, kPageWidth, 1};
  across.scale = std::min(1.0, (across.width - 2 * kPageMargin) / layout_width);
  return across;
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
  format_ = PageFormatFor(LayoutWidth(dw, objects_, rows > 0 ? 1 : 0));
  page_height_ = units_.DownUnits((format_.height - 2 * kPageMargin) / format_.scale);
  pages_ = Paginate(bands_, rows, page_height_);
}

std::optional<std::string> DataWindowPrinter::Render(Pagination& pagination,
                                                     std::string* error) const {
  pagination = Pagination(pages_);
  DrawnPage drawn(pagination);
  PdfDocument document(format_.width, format_.height, dw_.DataObject());
  const long rows = dw_.RowCount();
  const long body_bottom = page_height_ - bands_.footer;
  for (size_t p = 0; p < pages_.size(); ++p) {
    const PagePlan& page = pages_[p];
    drawn.Set(static_cast<long>(p) + 1);
    if (p > 0) document.NextPage();
    const long first = page.last_row >= page.first_row ? page.first_row : rows;
    DrawBand(document, Band::Background, first, 0, page_height_, page_height_);
    DrawBand(document, Band::Header, first, 0, bands_.header, page_height_);
    long top = bands_.header;
    for (long row = page.first_row; row <= page.last_row; ++row) {
      DrawBand(document, Band::Detail, row, top, bands_.detail, body_bottom);
      top += bands_.detail;
    }
    if (page.summary) DrawBand(document, Band::Summary, rows, top, bands_.summary, body_bottom);
    DrawBand(document, Band::Footer, first, body_bottom, bands_.footer, page_height_);
    DrawBand(document, Band::Foreground, first, 0, page_height_, page_height_);
  }
  return document.Finish(error);
}

void DataWindowPrinter::DrawBand(PdfDocument& document, Band band, long row, long top, long height,
                                 long bottom) const {
  const long cut = std::min(top + height, bottom);
  if (cut <= top) return;
  // The band is drawn in layout points from the printable area's top left,
  // scaled to the paper.
  const double y = units_.DownPoints(static_cast<double>(top));
  document.PushPlacement(kPageMargin, kPageMargin, format_.scale);
  document.PushClip(0, y, (format_.width - 2 * kPageMargin) / format_.scale,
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

// Pages of a printed DataWindow: which rows fall on which page.
//
// A page holds the header band at its top and the footer band at its foot;
// between them the detail band of one row after another, as many as fit,
// and after the last row the summary band. A row's detail band is never
// split: a row that does not fit in what is left of a page begins the next
// one, and a summary that does not fit after the last row gets a page of
// its own (a summary band of no height needs none). Heights are in the
// DataWindow's layout units.
#pragma once

#include <vector>

namespace rt::print {

// The heights of a DataWindow's four bands.
struct BandHeights {
  long header = 0;
  long detail = 0;
  long summary = 0;
  long footer = 0;
};

// One page: rows first_row..last_row (none when last_row < first_row) and
// whether the summary band follows them.
struct PagePlan {
  long first_row = 1;
  long last_row = 0;
  bool summary = false;
};

// Lays `rows` rows out on pages `page_height` high. A page holds at least
// one row, also when its detail band is higher than the page leaves room
// for (the band is then cut at the footer). Without rows there is one page
// with the summary.
std::vector<PagePlan> Paginate(const BandHeights& bands, long rows, long page_height);

// What page() and pageCount() answer after a layout: the page each row fell
// on and the number of pages. A layout too wide for one sheet prints each
// page on `across` sheets side by side, numbered one after the other: a row
// is on the first of them. While a page is drawn, every expression sees
// that page, also in the header, footer and summary, where no row of the
// page may be the one evaluated. Before any layout there is one page.
class Pagination {
 public:
  Pagination() = default;
  explicit Pagination(std::vector<PagePlan> pages, long across = 1);

  // The page being drawn, or else the page `row` fell on; 1 for a row the
  // layout did not place.
  long PageOf(long row) const;
  // The number of pages, 1 before any layout.
  long Count() const;
  // Makes `page` the page being drawn; 0 when none is.
  void SetDrawnPage(long page) { drawn_page_ = page; }

 private:
  std::vector<PagePlan> pages_;
  long across_ = 1;
  long drawn_page_ = 0;
};

}  // namespace rt::print

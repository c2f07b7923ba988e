/*
 * Plans the pages in one pass over the rows, then finds a row's page by binary search, which
 * relies on last_row never decreasing.
 */
#include "runtime/print/pagination.h"

#include <algorithm>

namespace rt::print {

std::vector<PagePlan> Paginate(const BandHeights& bands, long rows, long page_height) {
  const long body = page_height - bands.header - bands.footer;
  std::vector<PagePlan> pages;
  long row = 1;
  while (true) {
    PagePlan page{row, row - 1, false};
    long used = 0;
    // The first row is taken whatever its height, so each round advances. With a body of 100 and
    // details of 30, rows 1 to 3 share a page.
    while (row <= rows && (row == page.first_row || used + bands.detail <= body)) {
      used += bands.detail;
      page.last_row = row++;
    }
    if (row <= rows) {
      pages.push_back(page);
      continue;
    }
    bool summary_fits = bands.summary == 0 || used + bands.summary <= body;
    // The page is empty here only when there are no rows.
    if (page.last_row < page.first_row || summary_fits) {
      page.summary = true;
      pages.push_back(page);
    } else {
      pages.push_back(page);
      pages.push_back(PagePlan{rows + 1, rows, true});
    }
    return pages;
  }
}

Pagination::Pagination(std::vector<PagePlan> pages, long across)
    : pages_(std::move(pages)), across_(std::max(across, 1L)) {}

long Pagination::PageOf(long row) const {
  if (drawn_page_ > 0) return drawn_page_;
  auto page = std::lower_bound(pages_.begin(), pages_.end(), row,
                               [](const PagePlan& p, long r) { return p.last_row < r; });
  if (row < 1 || page == pages_.end()) return 1;
  // With two sheets across, a row on the third page gives 2 * 2 + 1 = 5.
  return static_cast<long>(page - pages_.begin()) * across_ + 1;
}

long Pagination::Count() const {
  return pages_.empty() ? 1 : static_cast<long>(pages_.size()) * across_;
}

}  // namespace rt::print

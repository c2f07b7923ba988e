// The page plan of a print, what page() and pageCount() answer from it,
// and the sheets side by side of a layout too wide for one.

#include "runtime/print/pagination.h"

#include "runtime/print/datawindow_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using rt::print::BandHeights;
using rt::print::PagePlan;
using rt::print::Paginate;
using rt::print::Pagination;

// A layout to paginate and the pages expected of it. Rows count from 1, and a page without rows
// has a last_row one below its first_row, as in {5, 4, true}.
struct PlanCase {
  std::string what;
  BandHeights bands;
  long rows;
  long page_height;
  std::vector<PagePlan> pages;
};

TEST(PaginateTest, LaysRowsAndTheSummaryOutOverPages) {
  // Header 100 and footer 50 leave a body of 850 on a page 1000 high.
  const BandHeights list{100, 200, 90, 50};
  // Four rows of 200 take 800 of the 850, so a fifth (1000) goes over. With four rows a summary of
  // 90 needs 890 and moves to a page of its own, while one of 50 fills the 850 exactly and stays.
  const std::vector<PlanCase> cases = {
      {"rows and summary on one page", list, 3, 1000, {{1, 3, true}}},
      {"a fifth row begins the next page", list, 5, 1000, {{1, 4, false}, {5, 5, true}}},
      {"the summary fits exactly after four rows", {100, 200, 50, 50}, 4, 1000, {{1, 4, true}}},
      {"a summary that does not fit gets a page of its own",
       list,
       4,
       1000,
       {{1, 4, false}, {5, 4, true}}},
      {"a row taller than the body still gets a page each",
       {100, 2000, 0, 50},
       2,
       1000,
       {{1, 1, false}, {2, 2, true}}},
      {"no rows: one page with the summary", list, 0, 1000, {{1, 0, true}}},
      {"a detail band of no height keeps every row on one page",
       {100, 0, 90, 50},
       500,
       1000,
       {{1, 500, true}}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PagePlan> pages = Paginate(c.bands, c.rows, c.page_height);
    // Stops here on a differing count, because the loop below indexes both vectors by the same p.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].first_row, c.pages[p].first_row) << "page " << p + 1;
      EXPECT_EQ(pages[p].last_row, c.pages[p].last_row) << "page " << p + 1;
      EXPECT_EQ(pages[p].summary, c.pages[p].summary) << "page " << p + 1;
    }
  }
}

TEST(PaginationTest, AnswersThePageOfEachRowAndTheCount) {
  // The third page holds the summary alone. Row 9 is its first_row but lies past its last_row of
  // 8, so a lookup has to check both bounds; an unplaced row falls back to page 1.
  Pagination pages({{1, 4, false}, {5, 8, false}, {9, 8, true}});
  EXPECT_EQ(pages.Count(), 3);
  EXPECT_EQ(pages.PageOf(1), 1);
  EXPECT_EQ(pages.PageOf(4), 1);
  EXPECT_EQ(pages.PageOf(5), 2);
  EXPECT_EQ(pages.PageOf(8), 2);
  EXPECT_EQ(pages.PageOf(9), 1) << "a row the layout did not place";
  EXPECT_EQ(pages.PageOf(0), 1);
}

TEST(PaginationTest, ThePageBeingDrawnIsEveryRowsPage) {
  Pagination pages({{1, 4, false}, {5, 8, false}, {9, 8, true}});
  // A drawn page overrides the lookup by row until 0 clears it, after which row 8 is on page 2
  // again.
  pages.SetDrawnPage(3);
  EXPECT_EQ(pages.PageOf(8), 3) << "the summary page, which holds no row";
  EXPECT_EQ(pages.PageOf(1), 3);
  pages.SetDrawnPage(0);
  EXPECT_EQ(pages.PageOf(8), 2);
}

TEST(PaginationTest, PagesOnSheetsSideBySideCountEverySheet) {
  // Three sheets to a page give 2 * 3 = 6. Row 5 is on the second page, whose sheets are 4 to 6,
  // and a drawn page is likewise counted in sheets.
  Pagination pages({{1, 4, false}, {5, 8, true}}, 3);
  EXPECT_EQ(pages.Count(), 6);
  EXPECT_EQ(pages.PageOf(4), 1);
  EXPECT_EQ(pages.PageOf(5), 4) << "the first sheet of the second page";
  pages.SetDrawnPage(5);
  EXPECT_EQ(pages.PageOf(5), 5);
}

TEST(StripsTest, CutsAWideLayoutBetweenItsCells) {
  using rt::print::Strip;
  struct Case {
    std::string what;
    std::vector<double> edges;
    double width, room;
    std::vector<std::pair<double, double>> strips;
  };
  // Each strip ends at the last cell edge within the room, or at the full room when no edge lies
  // beyond its start. With edges 0 and 50 and a room of 200 the cuts fall at 50, 250 and 450. The
  // last strip keeps the full room, even past the layout's width.
  const std::vector<Case> cases = {
      {"a layout that fits", {0, 100, 200}, 300, 500, {{0, 500}}},
      {"exactly the room", {0, 100}, 500, 500, {{0, 500}}},
      {"cut where the cell crossing the edge begins", {0, 100, 200, 300, 400}, 480, 350,
       {{0, 300}, {300, 650}}},
      {"a cell on the edge begins the next sheet", {0, 100, 200}, 290, 200, {{0, 200}, {200, 400}}},
      {"a cell wider than the room is cut at the room", {0, 50}, 500, 200,
       {{0, 50}, {50, 250}, {250, 450}, {450, 650}}},
      {"three sheets", {0, 100, 200, 300, 400, 500}, 590, 250, {{0, 200}, {200, 400}, {400, 650}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<double, double>> strips;
    for (const Strip& strip : rt::print::Strips(c.edges, c.width, c.room)) {
      strips.emplace_back(strip.left, strip.right);
    }
    EXPECT_EQ(strips, c.strips) << c.what;
  }
}

TEST(PaginationTest, BeforeAnyLayoutThereIsOnePage) {
  // Expressions may ask for a page before a print has set a plan, so the default answers 1 rather
  // than 0.
  Pagination none;
  EXPECT_EQ(none.Count(), 1);
  EXPECT_EQ(none.PageOf(7), 1);
}

}  // namespace

// The paper a print takes: a layout as wide as an upright A4 page prints
// upright, a wider list across the page and, wider still, scaled to the
// page's width, or beyond the least scale on sheets side by side cut
// between its cells; a date-time laid out for the screen prints whole in
// its field; and nothing is drawn into the margins.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "print_fixture.h"

namespace {

using print_test::InkInMargins;
using print_test::PdfPageCount;
using print_test::PdfPageSize;
using print_test::PdfPageText;
using print_test::PdfPageWords;
using print_test::PdfWord;

constexpr double kMargin = 18;             // a quarter inch
constexpr double kPointsPerUnit = 72.0 / 440;  // the host's layout units across
constexpr long kCellWidth = 420;           // as the report lists give a date-time
constexpr long kCellStep = 429;            // with the lists' gap between cells

// A grid of `columns` date-time columns "c01" ..., each under its heading
// "列01" ..., shown as the report lists show a moment.
std::string DateTimeGrid(int columns) {
  std::string fields;
  std::string headings;
  for (int c = 0; c < columns; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", c + 1);
    std::string x = std::to_string(9 + c * kCellStep);
    std::string width = std::to_string(kCellWidth);
    fields += std::string(c ? "," : "") + R"({"name": "c)" + name +
              R"(", "type": "datetime", "format": "yyyy-mm-dd hh:mm", "x": )" + x +
              R"(, "y": 0, "width": )" + width + R"(, "height": 112, "alignment": 2})";
    headings += std::string(c ? "," : "") + R"({"name": "c)" + name + R"(_t", "text": "列)" +
                name + R"(", "band": "header", "x": )" + x + R"(, "y": 4, "width": )" + width +
                R"(, "height": 112, "alignment": 2})";
  }
  return R"({"name": "d_wide_list", "processing": "grid",
             "bands": {"header": {"height": 120}, "detail": {"height": 116}},
             "columns": [)" +
         fields + R"(], "texts": [)" + headings + "]}";
}

struct PaperCase {
  int columns;
  double width, height;  // of the page, in points
  double scale;          // worked out by hand: printable width / layout width
  std::vector<int> first_cells = {0};  // the first cell of each sheet side by side
};

void PrintTo(const PaperCase& paper, std::ostream* out) {
  *out << paper.columns << " columns on " << paper.width << " x " << paper.height;
}

class PageFormatTest : public print_test::PrintTest,
                       public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PageFormatTest, EveryColumnPrintsWholeWithinTheMargins) {
  const PaperCase paper = GetParam();
  std::unique_ptr<rt::DataStore> grid = Store(DateTimeGrid(paper.columns));
  const rt::Value moment(
      rt::DateTime{*rt::Date::FromYmd(2026, 3, 8), *rt::Time::FromHms(14, 30, 0)});
  for (int row = 1; row <= 2; ++row) {
    ASSERT_EQ(grid->InsertRow(0), row);
    for (int c = 1; c <= paper.columns; ++c) ASSERT_EQ(grid->SetItem(row, c, moment), 1);
  }
  ASSERT_EQ(grid->Print(), 1);
  const std::string file = grid->PrintedFile();
  const int sheets = static_cast<int>(paper.first_cells.size());
  ASSERT_EQ(PdfPageCount(file), sheets);
  auto [width, height] = PdfPageSize(file);
  EXPECT_NEAR(width, paper.width, 0.01);
  EXPECT_NEAR(height, paper.height, 0.01);

  for (int sheet = 0; sheet < sheets; ++sheet) {
    SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
    EXPECT_EQ(InkInMargins(file, sheet + 1, static_cast<int>(kMargin)), 0);
    const int first = paper.first_cells[sheet];
    const int end = sheet + 1 < sheets ? paper.first_cells[sheet + 1] : paper.columns;
    const std::string text = PdfPageText(file, sheet + 1);
    std::vector<PdfWord> times;
    for (const PdfWord& word : PdfPageWords(file, sheet + 1)) {
      if (word.text == "14:30") times.push_back(word);
    }
    ASSERT_EQ(times.size(), 2u * (end - first)) << "every cell of the sheet, and no other";
    std::sort(times.begin(), times.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    // The sheet shows the layout from its first cell's left edge on.
    const double shown_from = sheet == 0 ? 0 : (9 + first * kCellStep) * kPointsPerUnit;
    for (int c = first; c < end; ++c) {
      char heading[16];
      std::snprintf(heading, sizeof heading, "列%02d", c + 1);
      EXPECT_NE(text.find(heading), std::string::npos) << heading;
      // The cell's right edge on the sheet; its text ends within it.
      const double right =
          kMargin +
          paper.scale * ((9 + c * kCellStep + kCellWidth) * kPointsPerUnit - shown_from);
      for (int row = 0; row < 2; ++row) {
        EXPECT_LE(times[2 * (c - first) + row].right, right + 0.1) << heading << " is cut";
      }
    }
    EXPECT_NE(text.find("2026-03-0814:30"), std::string::npos);
  }
}

// A list's heading in a narrow cell, as the report lists head their print
// count: wrapped it would need two lines where the cell holds one.
constexpr const char* kNarrowHeading = R"json({
  "name": "d_narrow_heading",
  "processing": "grid",
  "bands": {"header": {"height": 120}, "detail": {"height": 116}},
  "columns": [{"name": "dycs", "type": "number", "x": 9, "y": 0, "width": 220, "height": 112}],
  "texts": [{"name": "dycs_t", "text": "打印次数", "band": "header", "x": 9, "y": 4, "width": 220,
             "height": 112, "alignment": 2}]
})json";

class HeadingPrintTest : public print_test::PrintTest {};

TEST_F(HeadingPrintTest, AHeadingTooLongForItsCellIsNarrowedOntoOneLine) {
  std::unique_ptr<rt::DataStore> grid = Store(kNarrowHeading);
  ASSERT_EQ(grid->InsertRow(0), 1);
  ASSERT_EQ(grid->Print(), 1);
  std::vector<PdfWord> words = PdfPageWords(grid->PrintedFile(), 1);
  auto heading = std::find_if(words.begin(), words.end(),
                              [](const PdfWord& word) { return word.text == "打印次数"; });
  ASSERT_NE(heading, words.end()) << "one line, not two";
  const double top = kMargin + 4 * 72.0 / 384;  // the cell's top, in points down the page
  const double bottom = kMargin + (4 + 112) * 72.0 / 384;
  EXPECT_GE(heading->top, top - 0.1);
  EXPECT_LE(heading->bottom, bottom + 0.1);
  EXPECT_LE(heading->right, kMargin + (9 + 220) * kPointsPerUnit + 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PageFormatTest,
    ::testing::Values(
        // 5 cells: 2145 units, 351.0 points, fit the upright page's 559.3.
        PaperCase{5, 595.28, 841.89, 1},
        // 14 cells: 6006 units, 982.8 points; across the page 805.9 fit.
        PaperCase{14, 841.89, 595.28, 805.89 / 982.8},
        // 9 cells: 3861 units, 631.8 points: across the page at full size.
        PaperCase{9, 841.89, 595.28, 1},
        // 30 cells: 12870 units, 2106 points, would be scaled to 0.38; at the
        // least scale 0.7 a sheet shows 1151.3 points (7035 units), which
        // cells 1 to 16 fill; cell 17 begins at 6873 units the second sheet.
        PaperCase{30, 841.89, 595.28, 0.7, {0, 16}}),
    [](const ::testing::TestParamInfo<PaperCase>& info) {
      return std::to_string(info.param.columns) + "Columns";
    });

}  // namespace

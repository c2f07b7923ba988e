// What the print draws of each object of a layout: which objects, in which
// band, where, and how their property expressions apply to each row.

#include "runtime/print/print_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "print_fixture.h"

namespace {

using rt::print::Band;
using rt::print::Drawing;
using rt::print::Frame;
using rt::print::LayoutUnits;
using rt::print::LineSegment;
using rt::print::PrintObject;
using rt::print::TextBox;
using rt::print::TextFlow;

// In the host's layout units 440 across and 384 down make an inch (72
// points).
constexpr const char* kLayout = R"json({
  "name": "d_layout",
  "processing": "tabular",
  "bands": {"header": {"height": 100}, "detail": {"height": 100}},
  "columns": [
    {"name": "xh", "type": "long", "x": 440, "y": 384, "width": 880, "height": 192,
     "visible": {"expression": "if(xh > 1, 0, 1)", "default": 1},
     "color": {"expression": "if(xh = 1, 255, 0)", "default": 0},
     "background": {"mode": 0, "color": 15780518}, "border": 5,
     "font": {"height": -12, "weight": 700}, "alignment": 1},
    {"name": "bz", "type": "char(100)", "edit": {"multiline": true},
     "x": 0, "y": 0, "width": 440, "height": 96, "font": {"height": 96}, "border": 4},
    {"name": "jlxh", "type": "long"}
  ],
  "texts": [
    {"name": "xh_t", "text": "序\r\n号", "band": "header", "x": 0, "y": 0, "width": 440, "height": 96,
     "background": {"mode": 0, "color": 67108864}}
  ],
  "buttons": [
    {"name": "cb_xh", "text": "序号", "x": 0, "y": 0, "width": 440, "height": 96}
  ],
  "computes": [
    {"name": "c_page", "band": "footer", "expression": "page()", "x": 0, "y": 0, "width": 440,
     "height": 96}
  ],
  "lines": [
    {"name": "l_1", "band": "header", "x1": 0, "y1": 96, "x2": 880, "y2": 96,
     "pen": {"width": 8, "color": 255}}
  ]
})json";

// Gives each test two rows that the expressions in kLayout tell apart: xh is 1 on the first, where
// it is visible and coloured 255, and 2 on the second, where it is hidden.
class PrintObjectTest : public print_test::PrintTest {
 protected:
  void SetUp() override {
    // The base goes first: it connects sqlca, to which Store binds the datastore.
    print_test::PrintTest::SetUp();
    store = Store(kLayout);
    store->InsertRow(0);
    store->InsertRow(0);
    store->SetItem(1, "xh", rt::Value(int32_t{1}));
    store->SetItem(2, "xh", rt::Value(int32_t{2}));
    // The line end inside the value lets a test see that a multi-line field keeps it. Row 2 has no
    // bz, and jlxh is left unset on both rows.
    store->SetItem(1, "bz", rt::Value("第一行\n第二行"));
  }

  // What the object `name` draws on `row`, read with the grid style or not.
  std::optional<Drawing> Draw(const std::string& name, long row, bool grid = false) {
    // The objects are read anew on each call, since the grid style is settled when they are read
    // and not when they are drawn.
    for (const PrintObject& object : PrintObject::Read(*store, LayoutUnits(0), grid)) {
      if (object.name() == name) return object.Draw(*store, row);
    }
    // An object that was not read fails the test, which keeps it apart from one that was read but
    // draws nothing on this row; both return nullopt.
    ADD_FAILURE() << "the print does not draw " << name;
    return std::nullopt;
  }

  // The text box in a drawing. An empty drawing fails the expectation and yields a default box, so
  // the caller's checks still run; a line segment makes std::get throw.
  static TextBox Box(const std::optional<Drawing>& drawing) {
    EXPECT_TRUE(drawing && std::holds_alternative<TextBox>(*drawing));
    return drawing ? std::get<TextBox>(*drawing) : TextBox{};
  }

  // Being a member of the derived class, it is destroyed before the base's sqlca, to which it is
  // bound.
  std::unique_ptr<rt::DataStore> store;
};

TEST_F(PrintObjectTest, ColumnsWithAFieldTextsComputesAndLinesArePrintedButNoButton) {
  std::vector<std::pair<std::string, Band>> printed;
  for (const PrintObject& object : PrintObject::Read(*store, LayoutUnits(0), false)) {
    printed.emplace_back(object.name(), object.band());
  }
  // Sorting by name leaves the order in which Read returns the objects out of the test.
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(printed, (std::vector<std::pair<std::string, Band>>{{"bz", Band::Detail},
                                                                {"c_page", Band::Footer},
                                                                {"jlxh", Band::Detail},
                                                                {"l_1", Band::Header},
                                                                {"xh", Band::Detail},
                                                                {"xh_t", Band::Header}}));
  // Read does return jlxh, in the detail band by default, but without a position and size it has
  // nothing to draw.
  EXPECT_EQ(Draw("jlxh", 1), std::nullopt) << "a column without a field";
}

TEST_F(PrintObjectTest, AColumnDrawsItsDisplayTextWithItsLookOnEachRow) {
  TextBox first = Box(Draw("xh", 1));
  EXPECT_EQ(first.text, "1");
  // Across, 440 units are 72 points, so x 440 gives 72 and width 880 gives 144. Down, 384 units
  // are 72 points, so y 384 gives 72 and height 192 gives 36.
  EXPECT_DOUBLE_EQ(first.x, 72.0);
  EXPECT_DOUBLE_EQ(first.y, 72.0);
  EXPECT_DOUBLE_EQ(first.width, 144.0);
  EXPECT_DOUBLE_EQ(first.height, 36.0);
  EXPECT_EQ(first.color, 255) << "the colour expression on row 1";
  EXPECT_EQ(first.fill, 15780518);
  EXPECT_EQ(first.frame, Frame::Box);
  EXPECT_EQ(first.alignment, 1);
  EXPECT_EQ(first.flow, TextFlow::Line);
  EXPECT_DOUBLE_EQ(first.font.points, 12.0) << "a negative height is in points";
  EXPECT_EQ(first.font.weight, 700);
  // On row 2 xh is 2, so if(xh > 1, 0, 1) gives 0 and the whole object is left out, not drawn as
  // an empty box.
  EXPECT_EQ(Draw("xh", 2), std::nullopt) << "the visible expression on row 2";
}

TEST_F(PrintObjectTest, MultiLineFieldsTextsAndScreenColoursAreDrawnForPaper) {
  TextBox memo = Box(Draw("bz", 1));
  EXPECT_EQ(memo.text, "第一行\n第二行");
  EXPECT_EQ(memo.flow, TextFlow::Block);
  EXPECT_EQ(memo.frame, Frame::Underline);
  // The height 96 is converted on the vertical scale: 96 / 384 * 72 = 18 points.
  EXPECT_DOUBLE_EQ(memo.font.points, 18.0) << "a positive height is in layout units";
  EXPECT_EQ(memo.fill, std::nullopt) << "a transparent field";
  TextBox label = Box(Draw("xh_t", 1));
  // The definition has a carriage return and a line feed here; the drawing gets the line feed
  // alone.
  EXPECT_EQ(label.text, "序\n号") << "a text's line ends";
  EXPECT_EQ(label.flow, TextFlow::Wrapped);
  EXPECT_EQ(label.fill, std::nullopt) << "a screen colour has no paper colour";
  std::optional<Drawing> drawn = Draw("l_1", 1);
  // The test must stop here if the drawing is missing or of another kind, since the next line
  // dereferences it and takes the segment out.
  ASSERT_TRUE(drawn && std::holds_alternative<LineSegment>(*drawn));
  LineSegment line = std::get<LineSegment>(*drawn);
  EXPECT_DOUBLE_EQ(line.x2, 144.0);
  // The pen width goes by the vertical scale, 8 / 384 * 72 = 1.5; the horizontal one would give
  // about 1.31.
  EXPECT_DOUBLE_EQ(line.width, 1.5);
  EXPECT_EQ(line.color, 255);
}

TEST_F(PrintObjectTest, TheGridStyleBoxesTheCellsOfTheHeaderAndDetailOnly) {
  // The heading has no border of its own, as the last check shows, so the box comes from the grid
  // flag alone.
  EXPECT_EQ(Box(Draw("xh_t", 1, true)).frame, Frame::Box) << "a heading";
  EXPECT_EQ(Box(Draw("c_page", 1, true)).frame, Frame::None) << "the footer";
  EXPECT_EQ(Box(Draw("xh_t", 1, false)).frame, Frame::None);
}

}  // namespace

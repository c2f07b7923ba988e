/*
 * Turns the objects of a DataWindow layout into drawings measured in points. PrintObject::Read
 * lists the layout's objects and keeps those whose type and band a print knows; building each one
 * reads its properties into ObjectProperty values. Draw and Span then work out those properties
 * for one row, so a constant costs no further call to the DataWindow and an expression follows the
 * row. Numbers stay in layout units until LayoutUnits converts them, and a missing or unreadable
 * number becomes the fallback given at the place of use.
 */
#include "runtime/print/print_object.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/text_util.h"

namespace rt::print {
namespace {

// A colour as paper shows it; nullopt for numbers beyond 0xFFFFFF, which
// stand for the screen's own colours (a button's face, a window's
// background), and for negative ones.
std::optional<long> PaperColour(double number) {
  if (number < 0 || number > 0xFFFFFF) return std::nullopt;
  return static_cast<long>(number);
}

// Letter case does not matter. A name outside the table gives nullopt, and Read then leaves the
// object out.
std::optional<Band> BandNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Band> kBands[] = {
      {"header", Band::Header}, {"detail", Band::Detail},         {"summary", Band::Summary},
      {"footer", Band::Footer}, {"foreground", Band::Foreground}, {"background", Band::Background},
  };
  for (const auto& [band_name, band] : kBands) {
    if (dw::EqualsIgnoreCase(band_name, name)) return band;
  }
  return std::nullopt;
}

// The grid adds a box only where the object has no frame of its own: border 0 in a grid cell gives
// Box, while border 4 stays Underline there too.
Frame FrameOf(long border, bool grid) {
  switch (border) {
    case 1:  // shadow box
    case 2:  // box
    case 3:  // resize frame
    case 5:  // lowered
    case 6:  // raised
      return Frame::Box;
    case 4: return Frame::Underline;
    default: return grid ? Frame::Box : Frame::None;
  }
}

// A text object's line ends as the layout writes them ("\r\n") become
// plain line ends.
std::string PlainLineEnds(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return directly before a line feed is dropped, so "a\r\nb" becomes "a\nb"
    // and a lone one is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

}  // namespace

// ---- ObjectProperty ---------------------------------------------------------------

ObjectProperty::ObjectProperty(const DataWindowBase& dw, const std::string& object,
                               const std::string& property)
    : object_(object), property_(property), constant_(dw.Describe(object + "." + property)) {
  // Describe writes an expression as "default<TAB>expression".
  per_row_ = constant_.find('\t') != std::string::npos;
}

// The tab found by the constructor decides the path: with one, the DataWindow evaluates the
// expression for `row`; without one, `row` plays no part.
std::string ObjectProperty::Text(const DataWindowBase& dw, long row) const {
  return per_row_ ? dw.EvaluateProperty(object_, property_, row) : constant_;
}

double ObjectProperty::Number(const DataWindowBase& dw, long row, double fallback) const {
  std::string text = Text(dw, row);
  std::string_view trimmed = dw::TrimBlanks(text);
  if (trimmed.empty()) return fallback;
  // strtod needs a terminated string, which a view does not promise, so the trimmed part is
  // copied.
  std::string digits(trimmed);
  char* end = nullptr;
  double number = std::strtod(digits.c_str(), &end);
  // The whole text must be a number: " 12 " gives 12, but "12abc" and "?" give the fallback.
  return end == digits.c_str() + digits.size() ? number : fallback;
}

// ---- PrintObject --------------------------------------------------------------------

std::vector<PrintObject> PrintObject::Read(const DataWindowBase& dw, const LayoutUnits& units,
                                           bool grid) {
  std::vector<PrintObject> objects;
  std::string names = dw.Describe("DataWindow.Objects");
  size_t start = 0;
  // The names are separated by tabs. The last one has no tab after it, so its end is the end of
  // the list, and `start` then passes the size and stops the loop. An empty list gives no objects.
  while (start < names.size()) {
    size_t end = names.find('\t', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    start = end + 1;
    std::string type = dw.Describe(name + ".type");
    // Stays empty for types not drawn, such as buttons, which the test below then skips.
    std::optional<Kind> kind;
    if (type == "column") kind = Kind::Column;
    if (type == "text") kind = Kind::Text;
    if (type == "compute") kind = Kind::Compute;
    if (type == "line") kind = Kind::Line;
    std::optional<Band> band = BandNamed(dw.Describe(name + ".band"));
    if (kind && band) objects.push_back(PrintObject(dw, name, *kind, *band, units, grid));
  }
  return objects;
}

// The grid flag is kept only for the header and detail bands, so a text in the summary of a grid
// shows just its own border.
PrintObject::PrintObject(const DataWindowBase& dw, const std::string& name, Kind kind, Band band,
                         const LayoutUnits& units, bool grid)
    : name_(name),
      kind_(kind),
      band_(band),
      units_(units),
      grid_(grid && (band == Band::Header || band == Band::Detail)),
      look_(LookOf(dw, name, kind)) {}

std::variant<PrintObject::BoxLook, PrintObject::LineLook> PrintObject::LookOf(
    const DataWindowBase& dw, const std::string& name, Kind kind) {
  // Each call reads its property from the DataWindow at once, so the object must exist there under
  // `name` by now.
  auto p = [&](const char* path) { return ObjectProperty(dw, name, path); };
  if (kind == Kind::Line) {
    return LineLook{p("visible"), p("x1"),        p("y1"),       p("x2"),
                    p("y2"),      p("pen.width"), p("pen.color")};
  }
  // The values are matched to the fields of BoxLook by position. All have the same type, so the
  // compiler would not notice two swapped entries; a new property must take the same place in both
  // lists.
  return BoxLook{p("visible"),
                 p("x"),
                 p("y"),
                 p("width"),
                 p("height"),
                 p("color"),
                 p("background.mode"),
                 p("background.color"),
                 p("font.height"),
                 p("font.weight"),
                 p("font.italic"),
                 p("font.underline"),
                 p("alignment"),
                 p("border"),
                 p("text"),
                 p("edit.multiline")};
}

// Visibility is settled first, so a hidden object costs no further evaluation. The fallback 1
// means that an object without a readable `visible` is drawn.
std::optional<Drawing> PrintObject::Draw(const DataWindowBase& dw, long row) const {
  if (const LineLook* line = std::get_if<LineLook>(&look_)) {
    if (line->visible.Number(dw, row, 1) == 0) return std::nullopt;
    return DrawLine(dw, *line, row);
  }
  const BoxLook& box = std::get<BoxLook>(look_);
  if (box.visible.Number(dw, row, 1) == 0) return std::nullopt;
  return DrawBox(dw, box, row);
}

std::optional<std::pair<double, double>> PrintObject::Span(const DataWindowBase& dw,
                                                          long row) const {
  if (const LineLook* line = std::get_if<LineLook>(&look_)) {
    if (line->visible.Number(dw, row, 1) == 0) return std::nullopt;
    const double x1 = line->x1.Number(dw, row, 0);
    const double x2 = line->x2.Number(dw, row, 0);
    // A line may run from right to left: x1 = 300 and x2 = 100 give the edges of 100 and 300. A
    // vertical line has two equal edges and still counts as having a span.
    return std::pair(units_.AcrossPoints(std::min(x1, x2)), units_.AcrossPoints(std::max(x1, x2)));
  }
  const BoxLook& box = std::get<BoxLook>(look_);
  if (box.visible.Number(dw, row, 1) == 0) return std::nullopt;
  const double width = box.width.Number(dw, row, 0);
  // Width and height must both be positive, as in DrawBox, so that a box left undrawn takes no
  // room across the band either.
  if (width <= 0 || box.height.Number(dw, row, 0) <= 0) return std::nullopt;
  const double x = box.x.Number(dw, row, 0);
  return std::pair(units_.AcrossPoints(x), units_.AcrossPoints(x + width));
}

std::optional<Drawing> PrintObject::DrawBox(const DataWindowBase& dw, const BoxLook& look,
                                            long row) const {
  TextBox box;
  box.x = units_.AcrossPoints(look.x.Number(dw, row, 0));
  box.y = units_.DownPoints(look.y.Number(dw, row, 0));
  box.width = units_.AcrossPoints(look.width.Number(dw, row, 0));
  box.height = units_.DownPoints(look.height.Number(dw, row, 0));
  // Leaves before the text and the font are evaluated, since nothing of an empty rectangle would
  // show.
  if (box.width <= 0 || box.height <= 0) return std::nullopt;
  box.text = Content(dw, look, row);
  box.font = FontOn(dw, look, row);
  // A screen colour has no value on paper, so the text falls back to 0, black.
  box.color = PaperColour(look.color.Number(dw, row, 0)).value_or(0);
  // Mode 0 is an opaque background. With the fallback 1 the object is transparent and `fill` stays
  // empty; an opaque one whose colour is missing gets -1, which PaperColour also turns into no
  // fill.
  if (look.background_mode.Number(dw, row, 1) == 0) {
    box.fill = PaperColour(look.background_color.Number(dw, row, -1));
  }
  box.alignment = static_cast<int>(look.alignment.Number(dw, row, 0));
  box.frame = FrameOf(static_cast<long>(look.border.Number(dw, row, 0)), grid_);
  // Fields and computed fields keep the default flow of one line; only a column can become a
  // block, through its multiline edit style.
  if (kind_ == Kind::Text) box.flow = TextFlow::Wrapped;
  if (kind_ == Kind::Column && look.multiline.Number(dw, row, 0) != 0) box.flow = TextFlow::Block;
  return box;
}

std::optional<Drawing> PrintObject::DrawLine(const DataWindowBase& dw, const LineLook& look,
                                             long row) const {
  LineSegment line;
  line.x1 = units_.AcrossPoints(look.x1.Number(dw, row, 0));
  line.y1 = units_.DownPoints(look.y1.Number(dw, row, 0));
  line.x2 = units_.AcrossPoints(look.x2.Number(dw, row, 0));
  line.y2 = units_.DownPoints(look.y2.Number(dw, row, 0));
  // The pen has one width for every direction, converted by the vertical scale. Without a readable
  // width it is one layout unit.
  line.width = units_.DownPoints(look.pen_width.Number(dw, row, 1));
  line.color = PaperColour(look.pen_color.Number(dw, row, 0)).value_or(0);
  return line;
}

std::string PrintObject::Content(const DataWindowBase& dw, const BoxLook& look, long row) const {
  // Columns and computed fields show what the DataWindow displays on the row. Only a text object
  // takes its words from the layout, where "?" stands for no value and prints as nothing.
  if (kind_ != Kind::Text) return dw.DisplayText(row, name_);
  std::string text = look.text.Text(dw, row);
  return PlainLineEnds(text == "?" ? "" : text);
}

Font PrintObject::FontOn(const DataWindowBase& dw, const BoxLook& look, long row) const {
  Font font;
  // A negative height is in points, a positive one in layout units.
  double height = look.font_height.Number(dw, row, -font.points);
  if (height < 0) font.points = -height;
  if (height > 0) font.points = units_.DownPoints(height);
  font.weight = static_cast<int>(look.font_weight.Number(dw, row, 400));
  font.italic = look.font_italic.Number(dw, row, 0) != 0;
  font.underline = look.font_underline.Number(dw, row, 0) != 0;
  return font;
}

}  // namespace rt::print

// The objects of a DataWindow as a print draws them.
//
// A print draws, in each band, the columns that have a field (their display
// text: code table, display format), the texts, the computed fields and the
// lines of the layout, each as it applies to the row the band stands for:
// its visibility, colours and geometry may be property expressions.
// Buttons are controls for the person and are not printed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/print/layout_units.h"

namespace rt {
class DataWindowBase;
}

namespace rt::print {

// Where an object is drawn: one of the four bands, or the layers above and
// below them, which are placed from the top of the page.
enum class Band { Background, Header, Detail, Summary, Footer, Foreground };

enum class Frame { None, Box, Underline };

// How a text fills its rectangle: one line cut at its right edge (a field),
// lines wrapped at its width (a text object), both centred in its height;
// or lines wrapped from its top down (a multi-line field).
enum class TextFlow { Line, Wrapped, Block };

struct Font {
  double points = 9;
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
};

// A text in its rectangle.
struct TextBox {
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  Font font;
  long color = 0;            // 0xBBGGRR, as rgb(r, g, b) gives it
  std::optional<long> fill;  // the background colour of an opaque object
  int alignment = 0;         // 0 left, 1 right, 2 centre, 3 justified
  Frame frame = Frame::None;
  TextFlow flow = TextFlow::Line;
};

struct LineSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0;
  long color = 0;
};

using Drawing = std::variant<TextBox, LineSegment>;

// A property of an object, read once: a constant, or an expression that is
// evaluated on each row.
class ObjectProperty {
 public:
  ObjectProperty(const DataWindowBase& dw, const std::string& object, const std::string& property);
  // The property's text on `row`: "?" when it holds no value.
  std::string Text(const DataWindowBase& dw, long row) const;
  // The property as a number on `row`; `fallback` when it is none.
  double Number(const DataWindowBase& dw, long row, double fallback) const;

 private:
  std::string object_;
  std::string property_;
  std::string constant_;
  bool per_row_ = false;
};

// One object of the layout as the print draws it: where it is, what it
// shows and how, on the row a band stands for.
class PrintObject {
 public:
  // The objects a print draws, in the layout's order. With `grid` (the grid
  // style) every column, computed field and text of the header and detail
  // bands is drawn in a box: the grid's cells.
  static std::vector<PrintObject> Read(const DataWindowBase& dw, const LayoutUnits& units,
                                       bool grid);

  const std::string& name() const { return name_; }
  Band band() const { return band_; }
  // What the object shows on `row`, in points from the top left of its
  // band; nullopt when it is hidden on that row or has no size.
  std::optional<Drawing> Draw(const DataWindowBase& dw, long row) const;
  // Where the object lies across its band on `row`: its left and right
  // edges in points from the band's left edge; nullopt when it is hidden on
  // that row or has no size. Its text is not evaluated.
  std::optional<std::pair<double, double>> Span(const DataWindowBase& dw, long row) const;

 private:
  enum class Kind { Column, Text, Compute, Line };
  // What a column, text or computed field is drawn with.
  struct BoxLook {
    ObjectProperty visible, x, y, width, height, color, background_mode, background_color,
        font_height, font_weight, font_italic, font_underline, alignment, border, text, multiline;
  };
  // What a line is drawn with.
  struct LineLook {
    ObjectProperty visible, x1, y1, x2, y2, pen_width, pen_color;
  };

  PrintObject(const DataWindowBase& dw, const std::string& name, Kind kind, Band band,
              const LayoutUnits& units, bool grid);
  // Reads the properties object `name` of `kind` is drawn with.
  static std::variant<BoxLook, LineLook> LookOf(const DataWindowBase& dw, const std::string& name,
                                                Kind kind);

  std::optional<Drawing> DrawBox(const DataWindowBase& dw, const BoxLook& look, long row) const;
  std::optional<Drawing> DrawLine(const DataWindowBase& dw, const LineLook& look, long row) const;
  // The text the object shows on `row`.
  std::string Content(const DataWindowBase& dw, const BoxLook& look, long row) const;
  Font FontOn(const DataWindowBase& dw, const BoxLook& look, long row) const;

  std::string name_;
  Kind kind_;
  Band band_;
  LayoutUnits units_;
  bool grid_;
  std::variant<BoxLook, LineLook> look_;
};

}  // namespace rt::print

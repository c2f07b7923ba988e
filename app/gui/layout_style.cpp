/*
 * Turns the property texts a DataWindow answers into Qt values: rectangles, fonts, colours,
 * alignments and frame styles. Numbers go through NumberOf, and properties that may differ by row
 * go through PropertyOn, which chooses between evaluating on the row and the designed value.
 * Nothing is kept between calls; PaintObject and FrameObject change only the widget they are
 * given.
 */
#include "app/gui/layout_style.h"

#include <QFrame>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <charconv>

namespace app::gui {

namespace {

// What a face of the layouts is drawn with when the desktop lacks it: the
// Chinese faces of the definitions fall back on the installed Chinese font;
// the Song face (宋体) on its monospaced cut, whose Latin letters and digits
// are half as wide as a Chinese character, as the Song face draws them, so
// that a date fills the width the layout gives it there.
constexpr const char* kChineseFallback = "Noto Sans CJK SC";
constexpr const char* kSongFallback = "Noto Sans Mono CJK SC";

// The cast matters where char is signed: bytes of 0x80 and above would compare as negative there.
bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

// 32 units make 7 pixels, with the fraction dropped: 100 units give 700 / 32 = 21. The
// multiplication comes first, to keep the precision.
int PixelsAcross(int32_t units) { return units * 7 / 32; }
int PixelsDown(int32_t units) { return units / 4; }

QString DesktopText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");
  return shown;
}

// Reads the leading digits and ignores what follows, so "12abc" gives 12. When no number is found
// or it overflows, from_chars leaves the 0 in place; leading blanks are not skipped.
int32_t NumberOf(const std::string& text) {
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string PropertyOn(const rt::DataWindowBase& dw, const std::string& object, std::string_view property,
                       long row) {
  if (row > 0 && row <= dw.RowCount()) return dw.EvaluateProperty(object, property, row);
  const std::string text = dw.Describe(object + "." + std::string(property));
  // Only the part before the first tab is kept; without a tab, find gives npos and the whole text
  // is returned.
  return text.substr(0, text.find('\t'));
}

std::optional<QColor> ColourOf(const std::string& text) {
  // These must be caught before NumberOf, which would turn them into 0, a valid black.
  if (text.empty() || text == "!" || text == "?") return std::nullopt;
  const int32_t value = NumberOf(text);
  if (value < 0 || value > 0xFFFFFF) return std::nullopt;
  // Red is the lowest byte: 255 gives pure red, 16711680 (0xFF0000) pure blue.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Position and size are rounded separately, so edges that touch in units can lie a pixel apart: x
// 3 with width 2 ends at pixel 0, while x 5 starts at pixel 1.
QRect PlaceOf(const rt::DataWindowBase& dw, const std::string& object) {
  auto number = [&](const char* property) { return NumberOf(dw.Describe(object + "." + property)); };
  return QRect(PixelsAcross(number("x")), PixelsDown(number("y")), PixelsAcross(number("width")),
               PixelsDown(number("height")));
}

QFont FontOf(const rt::DataWindowBase& dw, const std::string& object, const QFont& base) {
  QFont font = base;
  const std::string face = dw.Describe(object + ".font.face");
  if (!face.empty() && face != "?" && face != "!") {
    QStringList families{QString::fromStdString(face)};
    // Goes ahead of the general fallback because Qt tries families in order.
    if (face.find("宋") != std::string::npos) families << kSongFallback;
    if (!IsAscii(face)) families << kChineseFallback;
    font.setFamilies(families);
  } else {
    font.setFamilies({font.family(), kChineseFallback});
  }
  const int32_t height = NumberOf(dw.Describe(object + ".font.height"));
  // -10 gives 10 points, 80 gives 20 pixels, and 0 keeps the size of the base font.
  if (height < 0) font.setPointSize(-height);
  if (height > 0) font.setPixelSize(PixelsDown(height));
  const int32_t weight = NumberOf(dw.Describe(object + ".font.weight"));
  if (weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setItalic(dw.Describe(object + ".font.italic") == "1");
  font.setUnderline(dw.Describe(object + ".font.underline") == "1");
  return font;
}

Qt::Alignment AlignmentOf(const rt::DataWindowBase& dw, const std::string& object) {
  switch (NumberOf(dw.Describe(object + ".alignment"))) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
      return Qt::AlignJustify | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

std::optional<QColor> BackgroundOf(const rt::DataWindowBase& dw, const std::string& object, long row) {
  if (PropertyOn(dw, object, "background.mode", row) != "0") return std::nullopt;
  return ColourOf(PropertyOn(dw, object, "background.color", row));
}

void PaintObject(QWidget& widget, const rt::DataWindowBase& dw, const std::string& object, long row) {
  QPalette palette = widget.palette();
  if (auto colour = ColourOf(PropertyOn(dw, object, "color", row))) {
    palette.setColor(QPalette::WindowText, *colour);
    palette.setColor(QPalette::Text, *colour);
    palette.setColor(QPalette::ButtonText, *colour);
  }
  if (auto colour = BackgroundOf(dw, object, row)) {
    palette.setColor(QPalette::Base, *colour);
    palette.setColor(QPalette::Window, *colour);
    // A plain QWidget does not paint its palette's background unless this is set.
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

void FrameObject(QFrame& frame, const rt::DataWindowBase& dw, const std::string& object) {
  switch (NumberOf(dw.Describe(object + ".border"))) {
    case 1:
    case 2:
      frame.setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
    case 5:
      frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case 6:
      frame.setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    // Also taken when the property holds no number, which reads as 0.
    default:
      frame.setFrameStyle(QFrame::NoFrame);
      break;
  }
}

}  // namespace app::gui

// How the objects of a DataWindow definition look on the desktop: their
// place in pixels, their colours, font, alignment and border, read through
// the engine (a property expression evaluated on the row it is drawn for).
//
// Layout units are the host's: a pixel is four units high and about 4.6
// units wide on the 96-dot display the layouts were designed on. Font
// heights are points when negative, as the definitions write them.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/datawindow/datawindow_base.h"

class QWidget;
class QFrame;

namespace app::gui {

// Pixels of a layout distance across and down.
int PixelsAcross(int32_t units);
int PixelsDown(int32_t units);

// A text of the engine with its line breaks as the desktop writes them.
QString DesktopText(const std::string& text);

// The number a property's text holds, 0 for none.
int32_t NumberOf(const std::string& text);

// A property of `object` on `row`; on row 0, or a DataWindow without rows,
// its constant or default as designed.
std::string PropertyOn(const rt::DataWindowBase& dw, const std::string& object, std::string_view property,
                       long row);

// A colour as the engine writes it (blue, green, red in one number); none
// for the system's own colours and the transparent one.
std::optional<QColor> ColourOf(const std::string& text);

// The object's place in pixels within its band.
QRect PlaceOf(const rt::DataWindowBase& dw, const std::string& object);

// The object's font: its face (a Chinese face falls back on the installed
// Chinese font), its size in points, weight, italic and underline.
QFont FontOf(const rt::DataWindowBase& dw, const std::string& object, const QFont& base);

// The object's alignment across (0 left, 1 right, 2 centre, 3 justified),
// centred down.
Qt::Alignment AlignmentOf(const rt::DataWindowBase& dw, const std::string& object);

// The object's own background on `row`: its colour when it is opaque and
// has one; none when what lies behind it shows.
std::optional<QColor> BackgroundOf(const rt::DataWindowBase& dw, const std::string& object, long row);

// Gives the widget the object's text colour and, when it is opaque or has a
// colour of its own, its background, both as they apply to `row`.
void PaintObject(QWidget& widget, const rt::DataWindowBase& dw, const std::string& object, long row);

// Gives the frame the object's border: none, a box, a line under it, or a
// sunken or raised edge.
void FrameObject(QFrame& frame, const rt::DataWindowBase& dw, const std::string& object);

}  // namespace app::gui

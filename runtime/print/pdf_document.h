// A PDF document drawn page by page in memory.
//
// Texts are laid out with a CJK font (Noto Sans CJK SC), so that Chinese
// prints and can be read back from the file; the font is embedded. Every
// coordinate is in points from the top left of the page, or of the
// placement in force.
#pragma once

#include <optional>
#include <string>

#include "runtime/print/print_object.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace rt::print {

class PdfDocument {
 public:
  // A document of pages `width` by `height` points with the title `title`;
  // its first page is begun.
  PdfDocument(double width, double height, const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Limits the drawing to a rectangle until PopClip; clips nest.
  void PushClip(double x, double y, double width, double height);
  void PopClip();
  // Until PopPlacement, coordinates are taken from (x, y) and lengths
  // (fonts and pens too) are multiplied by `scale`; placements nest with
  // each other and with clips.
  void PushPlacement(double x, double y, double scale);
  void PopPlacement();
  // Draws a text in its rectangle (cut at its edges), moved by (dx, dy). A
  // one-line text a little too long for its rectangle is drawn narrower, so
  // that a date-time or a name shows whole; one much too long is cut.
  void DrawText(const TextBox& box, double dx, double dy);
  // Draws a line, moved by (dx, dy).
  void DrawLine(const LineSegment& line, double dx, double dy);
  // Ends the page and begins the next.
  void NextPage();

  // Ends the document: the bytes of the PDF file, or nullopt with `error`
  // when drawing failed. Nothing can be drawn afterwards.
  std::optional<std::string> Finish(std::string* error);

 private:
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace rt::print

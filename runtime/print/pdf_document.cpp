#include "runtime/print/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace rt::print {
namespace {

constexpr const char* kFontFamily = "Noto Sans CJK SC";
// Room between a text and the sides of its rectangle.
constexpr double kTextInset = 1.0;
// The thinnest line drawn, so that a pen of zero width still shows.
constexpr double kThinnestLine = 0.5;
// How much narrower than its font a one-line text may be drawn to fit its
// rectangle: enough for a date-time laid out for the screen's font, not so
// much that a long text becomes hard to read (it is cut instead).
constexpr double kNarrowestText = 0.75;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, long bgr) {
  cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0,
                       ((bgr >> 16) & 0xFF) / 255.0);
}

PangoAlignment AlignmentOf(int alignment) {
  switch (alignment) {
    case 1: return PANGO_ALIGN_RIGHT;
    case 2: return PANGO_ALIGN_CENTER;
    default: return PANGO_ALIGN_LEFT;
  }
}

// A layout of the box's text in its font, wrapped at its width.
PangoLayout* LayoutText(cairo_t* cr, const TextBox& box) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_absolute_size(font, box.font.points * PANGO_SCALE);
  pango_font_description_set_weight(
      font, static_cast<PangoWeight>(std::clamp(box.font.weight, 100, 1000)));
  pango_font_description_set_style(font, box.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (box.font.underline) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  if (box.flow == TextFlow::Line) {
    // One line, not wrapped: DrawText places it by its alignment, and what
    // is too long is cut at the edge of the rectangle.
    pango_layout_set_single_paragraph_mode(layout, true);
  } else {
    double width = std::max(box.width - 2 * kTextInset, 1.0);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, AlignmentOf(box.alignment));
    pango_layout_set_justify(layout, box.alignment == 3);
  }
  pango_layout_set_text(layout, box.text.c_str(), static_cast<int>(box.text.size()));
  return layout;
}

// How much a one-line text of `text_width` is narrowed to fit the box: 1
// when it fits or is too long to be narrowed that far.
double Narrowing(const TextBox& box, double text_width) {
  if (box.flow != TextFlow::Line || text_width <= 0) return 1;
  double fit = (box.width - 2 * kTextInset) / text_width;
  return fit < 1 && fit >= kNarrowestText ? fit : 1;
}

// How far right of the rectangle's inset a line of `text_width` begins.
double LineIndent(const TextBox& box, double text_width) {
  if (box.flow != TextFlow::Line) return 0;
  double room = box.width - 2 * kTextInset - text_width;
  if (room <= 0) return 0;
  switch (box.alignment) {
    case 1: return room;
    case 2: return room / 2;
    default: return 0;
  }
}

// A box's text laid out, with its size in points, and the box as it is
// drawn (its flow may have changed).
struct LaidOutText {
  PangoLayout* layout;
  TextBox box;
  double width;
  double height;
};

LaidOutText Measured(PangoLayout* layout, const TextBox& box) {
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout, &width, &height);
  return LaidOutText{layout, box, static_cast<double>(width) / PANGO_SCALE,
                     static_cast<double>(height) / PANGO_SCALE};
}

// The box's text laid out as its flow asks; but a text of one paragraph
// whose wrapped lines are higher than the box (a heading in a narrow
// column) becomes one line when that line can be narrowed to fit.
LaidOutText LayOut(cairo_t* cr, const TextBox& box) {
  LaidOutText text = Measured(LayoutText(cr, box), box);
  if (box.flow != TextFlow::Wrapped || text.height <= box.height ||
      box.text.find('\n') != std::string::npos) {
    return text;
  }
  TextBox line = box;
  line.flow = TextFlow::Line;
  LaidOutText one = Measured(LayoutText(cr, line), line);
  if (one.width * kNarrowestText > box.width - 2 * kTextInset) {
    g_object_unref(one.layout);
    return text;
  }
  g_object_unref(text.layout);
  return one;
}

void DrawFrame(cairo_t* cr, const TextBox& box, double x, double y) {
  if (box.frame == Frame::None) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kThinnestLine);
  if (box.frame == Frame::Box) {
    cairo_rectangle(cr, x, y, box.width, box.height);
  } else {
    cairo_move_to(cr, x, y + box.height);
    cairo_line_to(cr, x + box.width, y + box.height);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

PdfDocument::PdfDocument(double width, double height, const std::string& title) {
  surface_ = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, width, height);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cr_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void PdfDocument::PushClip(double x, double y, double width, double height) {
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, width, height);
  cairo_clip(cr_);
}

void PdfDocument::PopClip() { cairo_restore(cr_); }

void PdfDocument::PushPlacement(double x, double y, double scale) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, scale, scale);
}

void PdfDocument::PopPlacement() { cairo_restore(cr_); }

void PdfDocument::DrawText(const TextBox& box, double dx, double dy) {
  const double x = box.x + dx;
  const double y = box.y + dy;
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, box.width, box.height);
  if (box.fill) {
    SetColour(cr_, *box.fill);
    cairo_fill_preserve(cr_);
  }
  cairo_clip(cr_);
  if (!box.text.empty()) {
    LaidOutText text = LayOut(cr_, box);
    // A text that fits is centred in the height of its rectangle, as a
    // field shows it; a longer one, and a multi-line field, starts at the
    // top and is cut below.
    bool centred = text.box.flow != TextFlow::Block && text.height < box.height;
    double top = centred ? (box.height - text.height) / 2 : 0;
    double narrowing = Narrowing(text.box, text.width);
    double indent = LineIndent(text.box, text.width * narrowing);
    SetColour(cr_, box.color);
    cairo_translate(cr_, x + kTextInset + indent, y + top);
    cairo_scale(cr_, narrowing, 1);
    cairo_move_to(cr_, 0, 0);
    pango_cairo_show_layout(cr_, text.layout);
    g_object_unref(text.layout);
  }
  cairo_restore(cr_);
  DrawFrame(cr_, box, x, y);
}

void PdfDocument::DrawLine(const LineSegment& line, double dx, double dy) {
  cairo_save(cr_);
  SetColour(cr_, line.color);
  cairo_set_line_width(cr_, std::max(line.width, kThinnestLine));
  cairo_move_to(cr_, line.x1 + dx, line.y1 + dy);
  cairo_line_to(cr_, line.x2 + dx, line.y2 + dy);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void PdfDocument::NextPage() { cairo_show_page(cr_); }

std::optional<std::string> PdfDocument::Finish(std::string* error) {
  cairo_show_page(cr_);
  cairo_status_t drawn = cairo_status(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  cairo_status_t written = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : written;
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = cairo_status_to_string(status);
    return std::nullopt;
  }
  return std::move(bytes_);
}

}  // namespace rt::print

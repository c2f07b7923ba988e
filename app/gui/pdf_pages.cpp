/*
 * Wraps a Poppler document that is loaded once and then asked for sizes and images by page.
 */
#include "app/gui/pdf_pages.h"

#include <poppler-qt6.h>

namespace app::gui {

PdfPages::PdfPages(const QString& path) : document_(Poppler::Document::load(path)) {
  // A file that needs a password loads but stays locked; it is dropped too, so that Count gives 0
  // and the page checks below refuse every number.
  if (document_ == nullptr || document_->isLocked()) {
    document_.reset();
    problem_ = "无法读取打印文件：" + path;
    return;
  }
  document_->setRenderHint(Poppler::Document::Antialiasing);
  document_->setRenderHint(Poppler::Document::TextAntialiasing);
}

// Defined here because unique_ptr needs the complete Poppler::Document, which the header only
// declares.
PdfPages::~PdfPages() = default;

int PdfPages::Count() const { return document_ == nullptr ? 0 : document_->numPages(); }

QSizeF PdfPages::PageSize(int page) const {
  if (page < 1 || page > Count()) return {};
  // Poppler counts pages from 0.
  std::unique_ptr<Poppler::Page> read = document_->page(page - 1);
  return read == nullptr ? QSizeF() : read->pageSizeF();
}

QImage PdfPages::Render(int page, double scale) const {
  if (page < 1 || page > Count()) return {};
  std::unique_ptr<Poppler::Page> read = document_->page(page - 1);
  if (read == nullptr) return {};
  // Poppler draws at dots per inch; a point is 1/72 inch.
  const double dpi = 72.0 * scale;
  // Scale 1.25 gives 90 dpi, so a page 600 points wide comes out 750 pixels wide.
  return read->renderToImage(dpi, dpi);
}

}  // namespace app::gui

// The pages of a PDF file, read to be looked at on the screen.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

namespace Poppler {
class Document;
}

namespace app::gui {

class PdfPages {
 public:
  // Reads the file; a file that is missing or no PDF gives no pages and a
  // problem to tell the person.
  explicit PdfPages(const QString& path);
  ~PdfPages();

  // How many pages the file has (0 when it could not be read).
  int Count() const;
  // Why the file could not be read, "" when it was.
  const QString& problem() const { return problem_; }
  // The size of page `page` (from 1) in points; empty for no such page.
  QSizeF PageSize(int page) const;
  // Page `page` (from 1) drawn at `scale` screen pixels per point; a null
  // image for no such page.
  QImage Render(int page, double scale) const;

 private:
  std::unique_ptr<Poppler::Document> document_;
  QString problem_;
};

}  // namespace app::gui

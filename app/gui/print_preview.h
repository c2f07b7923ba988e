// The print preview: the pages of a print's PDF file, one at a time.
//
// The page is drawn to fit the window (as it opens, and again whenever the
// window is resized while fitting), or larger and smaller by steps; Page Up
// and Page Down (and the buttons 上一页 and 下一页) go through the pages, Esc
// and 关闭 close the preview. A file that cannot be read shows why instead
// of a page.
#pragma once

#include <QDialog>

#include "app/gui/pdf_pages.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace app::gui {

class PrintPreview : public QDialog {
 public:
  PrintPreview(const QString& pdf_path, QWidget* parent);

  int PageCount() const { return pages_.Count(); }
  // The page shown, from 1; 0 when the file has none.
  int CurrentPage() const { return page_; }
  // Shows page `page`, kept within the first and the last.
  void ShowPage(int page);
  // Draws the page to fit the window, and keeps it fitting.
  void ZoomToFit();
  // Draws the page larger (`steps` > 0) or smaller by steps.
  void Zoom(int steps);
  // Screen pixels per point of the page as drawn.
  double scale() const { return scale_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Draws the current page at the scale and tells where it stands.
  void Draw();
  // The scale at which the current page fits the visible area.
  double FittingScale() const;

  PdfPages pages_;
  int page_ = 0;
  double scale_ = 1.0;
  bool fitting_ = true;
  QScrollArea* area_;
  QLabel* sheet_;
  QLabel* where_;
  QPushButton* previous_;
  QPushButton* next_;
};

}  // namespace app::gui

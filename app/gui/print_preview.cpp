/*
 * Shows one page of a PDF as a pixmap in a scroll area and redraws it for each change of page,
 * zoom or window size. The page number, the scale and the fitting flag decide what is seen:
 * ShowPage and Zoom change them and then call Draw. While fitting is on, the scale is worked out
 * again for each page shown; a zoom step turns it off until ZoomToFit. Without pages the
 * constructor leaves a message and disabled buttons, and the page number stays 0.
 */
#include "app/gui/print_preview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace app::gui {

namespace {

// Each step of the zoom draws the page this much larger or smaller.
constexpr double kZoomStep = 1.25;
// These limits hold for fitted and stepped scales alike; the upper one also bounds the size of the
// image rendered.
constexpr double kSmallestScale = 0.1;
constexpr double kLargestScale = 8.0;

QPushButton* AddButton(QHBoxLayout* row, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press one of
  // them.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

PrintPreview::PrintPreview(const QString& pdf_path, QWidget* parent)
    : QDialog(parent), pages_(pdf_path), area_(new QScrollArea), sheet_(new QLabel),
      where_(new QLabel) {
  setObjectName("printpreview");
  setWindowTitle("打印预览");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  previous_ = AddButton(row, "上一页", "previous");
  next_ = AddButton(row, "下一页", "next");
  QPushButton* fit = AddButton(row, "适合窗口", "fit");
  QPushButton* larger = AddButton(row, "放大", "larger");
  QPushButton* smaller = AddButton(row, "缩小", "smaller");
  where_->setObjectName("where");
  row->addWidget(where_);
  row->addStretch();
  QPushButton* close = AddButton(row, "关闭", "close");
  layout->addLayout(row);
  sheet_->setObjectName("sheet");
  sheet_->setAlignment(Qt::AlignCenter);
  area_->setObjectName("pages");
  area_->setWidget(sheet_);
  // Lets the label fill the area, so a small page sits in the middle; a page larger than the area
  // still scrolls.
  area_->setWidgetResizable(true);
  area_->setAlignment(Qt::AlignCenter);
  area_->setBackgroundRole(QPalette::Dark);
  layout->addWidget(area_, 1);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
  connect(fit, &QPushButton::clicked, this, [this] { ZoomToFit(); });
  connect(larger, &QPushButton::clicked, this, [this] { Zoom(1); });
  connect(smaller, &QPushButton::clicked, this, [this] { Zoom(-1); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen->availableGeometry();
  // On a screen with 1920 by 1080 available this gives 900 by 972. The size is set before the
  // first page is drawn, and resizeEvent fits the page again when the window's size changes.
  resize(std::min(900, room.width()), room.height() * 9 / 10);
  if (PageCount() == 0) {
    sheet_->setText(pages_.problem().isEmpty() ? "打印文件中没有页。" : pages_.problem());
    for (QPushButton* button : {previous_, next_, fit, larger, smaller}) button->setEnabled(false);
    where_->clear();
    return;
  }
  ShowPage(1);
}

void PrintPreview::ShowPage(int page) {
  if (PageCount() == 0) return;
  // Callers may pass a number past either end: from page 1, the previous page asks for 0 and gets
  // 1. The check above keeps clamp's upper bound from falling below 1.
  page_ = std::clamp(page, 1, PageCount());
  // Pages of one file may differ in size, so a fitted scale holds for one page only.
  if (fitting_) scale_ = FittingScale();
  Draw();
}

void PrintPreview::ZoomToFit() {
  fitting_ = true;
  ShowPage(page_);
}

void PrintPreview::Zoom(int steps) {
  if (PageCount() == 0) return;
  fitting_ = false;
  double scale = scale_;
  // Starts from the scale in use, fitted or not: 1.0 and two steps up give 1.5625, while 7.0 and
  // one step give 8.75, cut to 8.0.
  for (int i = 0; i < std::abs(steps); ++i) scale = steps > 0 ? scale * kZoomStep : scale / kZoomStep;
  scale_ = std::clamp(scale, kSmallestScale, kLargestScale);
  Draw();
}

void PrintPreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp: ShowPage(page_ - 1); return;
    case Qt::Key_PageDown: ShowPage(page_ + 1); return;
    case Qt::Key_Home: ShowPage(1); return;
    case Qt::Key_End: ShowPage(PageCount()); return;
    // Other keys, Esc among them, keep the dialog's own handling.
    default: QDialog::keyPressEvent(event);
  }
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A page zoomed by hand keeps its scale when the window is resized.
  if (fitting_ && PageCount() > 0) ShowPage(page_);
}

void PrintPreview::Draw() {
  // A page that cannot be rendered comes back as a null image and leaves the sheet blank.
  sheet_->setPixmap(QPixmap::fromImage(pages_.Render(page_, scale_)));
  where_->setText(QString("第 %1 页，共 %2 页").arg(page_).arg(PageCount()));
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(page_ < PageCount());
}

double PrintPreview::FittingScale() const {
  const QSizeF page = pages_.PageSize(page_);
  // An empty size would mean a division by zero below.
  if (page.isEmpty()) return 1.0;
  // The room inside the scroll area, less a margin around the sheet.
  const QSize room = area_->maximumViewportSize() - QSize(16, 16);
  // maximumViewportSize leaves scroll bars out of account, so the result does not depend on
  // whether they are showing. The tighter side decides: a room of 900 by 1000 and a page of 600 by
  // 800 give 1.5 and 1.25, so 1.25. In a tiny window the room can fall below zero, and the clamp
  // then gives the smallest scale.
  const double scale = std::min(room.width() / page.width(), room.height() / page.height());
  return std::clamp(scale, kSmallestScale, kLargestScale);
}

}  // namespace app::gui

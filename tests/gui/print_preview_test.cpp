// The print preview: a print of the main window's report form shows the
// pages of the PDF it wrote, and the preview goes through the pages, zooms
// and fits them, and tells why a file cannot be shown.
#include "app/gui/print_preview.h"

#include <stdio.h>

#include <QApplication>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QStatusBar>
#include <QTest>
#include <fstream>

#include "app/gui/datawindow_widget.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/environment.h"
#include "runtime/print/print_setup.h"
#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {
namespace {

// The number of pages of a PDF file as poppler's own tool counts them, -1
// when it cannot tell.
int PagesByPdfinfo(const std::string& path) {
  // The error output is dropped, so a file pdfinfo cannot read yields no matching line and the
  // count stays -1.
  FILE* out = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (out == nullptr) return -1;
  int pages = -1;
  char line[512];
  while (fgets(line, sizeof line, out) != nullptr) {
    // Only a line that begins with "Pages:" and a number converts. Any other line gives 0 and
    // leaves `pages` untouched.
    if (sscanf(line, "Pages: %d", &pages) == 1) break;
  }
  pclose(out);
  return pages;
}

// Writes a PDF of `count` A4 pages, each with its number.
void WritePages(const QString& path, int count) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // Declared after the writer and so destroyed before it: the painting ends first, and the PDF is
  // complete when the function returns.
  QPainter painter(&writer);
  for (int page = 1; page <= count; ++page) {
    // The writer starts with a page already open, so three pages need only two calls of newPage.
    if (page > 1) writer.newPage();
    painter.drawText(200, 400, QString("第 %1 页").arg(page));
  }
}

// Prints go into a folder below the test's own directory. It is set after the base SetUp and set
// back before the base TearDown, since the setting belongs to the process and would outlast the
// test.
class PrintPreviewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    rt::SetPrintFolder((directory / "prints").string());
  }
  void TearDown() override {
    rt::SetPrintFolder("");
    GuiTest::TearDown();
  }
  QString Pdf(const char* name) { return QString::fromStdString((directory / name).string()); }
};

TEST_F(PrintPreviewTest, APrintOfTheReportFormShowsEveryPageOfItsPdf) {
  LogOn("10007", "0101", "2");
  frame->OpenModuleWindow("w_vomrak");
  Settle();
  rt::Ref<w_vomrak> window = rt::Env().FindOpenWindow("w_vomrak").As<w_vomrak>();
  ASSERT_TRUE(window.IsValid());
  app::gui::WindowView* view = ViewOf("w_vomrak");
  QTableWidget* list = view->Grid("dw_1")->findChild<QTableWidget*>("rows");
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->rowCount(), 0);
  const QPoint at = list->visualItemRect(list->item(0, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  Settle();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");

  // Start values no shown preview gives: if none opens, the checks against the page count and page
  // 1 fail.
  int shown_pages = -1;
  int first_page = -1;
  QString where;
  // Two dialogs follow one click on print. The handler for the second is set inside the first,
  // before 确定 is clicked, so that it is waiting when the preview opens.
  WhenModal([&](QWidget* setup) {
    EXPECT_EQ(setup->objectName().toStdString(), "printsetup");
    WhenModal([&](QWidget* dialog) {
      auto* preview = dynamic_cast<app::gui::PrintPreview*>(dialog);
      if (preview != nullptr) {
        shown_pages = preview->PageCount();
        first_page = preview->CurrentPage();
        where = preview->findChild<QLabel*>("where")->text();
        Screenshot(*preview, "print-preview");
      }
      // Sent whatever dialog came up, so that a wrong one is closed too and the click on print can
      // return.
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ClickBoxButton(setup, "确定");
  });
  QPushButton* print = nullptr;
  for (QPushButton* button : view->findChildren<QPushButton*>("cb_print")) print = button;  // the newest
  ASSERT_NE(print, nullptr);
  print->click();
  Settle();
  const std::string pdf = window->dw_1->PrintedFile();
  ASSERT_FALSE(pdf.empty());
  // Counted from the file by a separate program, so the preview's own count is not checked against
  // itself.
  const int pages = PagesByPdfinfo(pdf);
  ASSERT_GT(pages, 0);
  EXPECT_EQ(shown_pages, pages);
  EXPECT_EQ(first_page, 1);
  EXPECT_EQ(where.toStdString(), "第 1 页，共 " + std::to_string(pages) + " 页");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The frame's status bar names the file the print wrote.
  EXPECT_EQ(StatusNotice(), "已打印：" + pdf);
}

TEST_F(PrintPreviewTest, PageKeysGoThroughThePagesAndStopAtTheEnds) {
  WritePages(Pdf("three.pdf"), 3);
  app::gui::PrintPreview preview(Pdf("three.pdf"), frame.get());
  preview.show();
  ASSERT_EQ(preview.PageCount(), 3);
  EXPECT_EQ(preview.CurrentPage(), 1);
  // The preview starts at page 1, so the first PageUp has nowhere to go, and the third PageDown
  // stays on 3. End leaves it on the last page, which the button checks below rely on.
  const std::pair<Qt::Key, int> steps[] = {
      {Qt::Key_PageUp, 1},   {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3},
      {Qt::Key_PageUp, 2},   {Qt::Key_Home, 1},     {Qt::Key_End, 3},
  };
  for (const auto& [key, page] : steps) {
    QTest::keyClick(&preview, key);
    EXPECT_EQ(preview.CurrentPage(), page) << QTest::toString(key);
  }
  EXPECT_TRUE(preview.findChild<QPushButton*>("previous")->isEnabled());
  EXPECT_FALSE(preview.findChild<QPushButton*>("next")->isEnabled());
  preview.findChild<QPushButton*>("previous")->click();
  EXPECT_EQ(preview.CurrentPage(), 2);
}

TEST_F(PrintPreviewTest, ThePageFitsTheWindowUntilZoomedAndFitsAgainOnAsking) {
  WritePages(Pdf("one.pdf"), 1);
  app::gui::PrintPreview preview(Pdf("one.pdf"), frame.get());
  preview.resize(700, 800);
  preview.show();
  Settle();
  auto* area = preview.findChild<QScrollArea*>("pages");
  auto* sheet = preview.findChild<QLabel*>("sheet");
  // Fitting means the page lies within the room both ways and comes within 40 pixels of filling it
  // one way. In a room of 680 by 700, a page of 480 by 680 fits, while one of 300 by 424 is too
  // small.
  const auto fits = [&] {
    const QSize page = sheet->pixmap().size();
    // The size without scroll bars, so the measure stays the same when a zoomed page brings them
    // up.
    const QSize room = area->maximumViewportSize();
    return page.width() <= room.width() && page.height() <= room.height() &&
           (page.width() >= room.width() - 40 || page.height() >= room.height() - 40);
  };
  EXPECT_TRUE(fits());
  const double fitting = preview.scale();
  preview.findChild<QPushButton*>("larger")->click();
  EXPECT_DOUBLE_EQ(preview.scale(), fitting * 1.25);
  EXPECT_FALSE(fits());
  // A zoomed page keeps its zoom when the window is resized ...
  preview.resize(500, 600);
  Settle();
  EXPECT_DOUBLE_EQ(preview.scale(), fitting * 1.25);
  // ... and a fitting one fits the new size.
  preview.findChild<QPushButton*>("fit")->click();
  EXPECT_TRUE(fits());
  // The window is now 500 by 600 instead of 700 by 800, so the fitting scale must have dropped.
  EXPECT_LT(preview.scale(), fitting);
  // Fitting lasts after the button is pressed: this resize is followed without another click.
  preview.resize(900, 1000);
  Settle();
  EXPECT_TRUE(fits());
}

TEST_F(PrintPreviewTest, AFileThatIsNoPdfShowsWhyAndNoPage) {
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // preview reads it. The second name, missing.pdf, is never written.
  std::ofstream(directory / "broken.pdf") << "no pages here";
  for (const char* name : {"broken.pdf", "missing.pdf"}) {
    app::gui::PrintPreview preview(Pdf(name), frame.get());
    EXPECT_EQ(preview.PageCount(), 0) << name;
    EXPECT_EQ(preview.CurrentPage(), 0) << name;
    EXPECT_TRUE(preview.findChild<QLabel*>("sheet")->text().startsWith("无法读取打印文件")) << name;
    EXPECT_FALSE(preview.findChild<QPushButton*>("next")->isEnabled()) << name;
    // With no pages the current page is 0, and PageDown must not move it to 1.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.CurrentPage(), 0) << name;
  }
}

}  // namespace
}  // namespace kestrova::gui_testing

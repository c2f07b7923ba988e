// The main window on the desktop: opened from the frame's menu with the
// defect-report list, a record opened by a double click on its row, a field
// typed into (the unsaved state turns on) and saved, a code picked from the
// pick list after Enter, and the window closed through its close box.
#include <QLabel>
#include <QTreeWidget>

#include "tests/gui/main_window_fixture.h"

namespace kestrova::gui_testing {
namespace {

class MainWindowOnTheDesktop : public MainWindowTest {
 protected:
  QLineEdit* Field(const char* column) { return Line(column); }
  // A multi-line field of the form, as 发生经过 is.
  QTextEdit* TextField(const char* column) { return Text(column); }
  QPushButton* Button(const char* name) { return View().findChild<QPushButton*>(name); }
};

TEST_F(MainWindowOnTheDesktop, OpensWithTheDefectListAndItsBar) {
  ASSERT_NE(ViewOf("w_vomrak"), nullptr);
  QTableWidget* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rowCount(), window->dw_1->RowCount());
  EXPECT_GT(list->rowCount(), 0);
  auto* bar = View().findChild<QTreeWidget*>("dw_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(bar->topLevelItemCount(), 1);
  QPushButton* save = Button("cb_save");
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  auto* from = View().findChild<QLineEdit*>("em_1");
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(from->text().toStdString(), window->uo_1->em_1->text);
  Screenshot(*frame, "main-window-list");
}

TEST_F(MainWindowOnTheDesktop, ADoubleClickOpensTheRecordInItsForm) {
  OpenRow(0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  Screenshot(*frame, "main-window-report-form");
  QTextEdit* happened = TextField("fsjg");
  ASSERT_NE(happened, nullptr);
  EXPECT_EQ(happened->toPlainText().toStdString(), window->dw_1->DisplayText(1, "fsjg"));
  // The demo report is signed by its head nurse: its fields are locked.
  EXPECT_TRUE(happened->isReadOnly());
  EXPECT_FALSE(Button("cb_save")->isEnabled());
}

TEST_F(MainWindowOnTheDesktop, ANewReportTakesTypingAPickedCodeAndIsSaved) {
  Button("cb_new")->click();
  Settle();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  QTextEdit* happened = TextField("fsjg");
  ASSERT_NE(happened, nullptr);
  ASSERT_FALSE(happened->isReadOnly());
  happened->setFocus();
  TypeText(happened, "夜班输液未核对腕带");
  EXPECT_EQ(window->dw_1->GetText(), "夜班输液未核对腕带");

  QLineEdit* category = Field("qxfl");
  ASSERT_NE(category, nullptr);
  category->setFocus();  // leaving the field before accepts it
  Settle();
  EXPECT_EQ(window->dw_1->DisplayText(1, "fsjg"), "夜班输液未核对腕带");
  EXPECT_TRUE(Button("cb_save")->isEnabled());

  category = Field("qxfl");
  QTest::keyClicks(category, "gy");
  std::string picked_from;
  WhenModal([&](QWidget* dialog) {
    picked_from = dialog->objectName().toStdString();
    auto* rows = dialog->findChild<QTableWidget*>("rows");
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->rowCount(), 0);
    const QPoint at = rows->visualItemRect(rows->item(0, 0)).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
  });
  QTest::keyClick(category, Qt::Key_Return);
  Settle();
  EXPECT_EQ(picked_from, "w_select");
  EXPECT_EQ(window->dw_1->DisplayText(1, "qxfl"), "给药缺陷");
  ASSERT_NE(Field("qxfl"), nullptr);
  EXPECT_EQ(Field("qxfl")->text().toStdString(), "给药缺陷");

  // Both times through the date window, which proposes today.
  for (const char* when : {"fssj", "fxsj"}) {
    std::string dated_in;
    WhenModal([&](QWidget* dialog) {
      dated_in = dialog->objectName().toStdString();
      auto* ok = dialog->findChild<QPushButton*>("cb_ok");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    QPushButton* button = FormButton(when == std::string("fssj") ? "发生时间" : "发现时间");
    ASSERT_NE(button, nullptr) << when;
    button->click();
    Settle();
    EXPECT_EQ(dated_in, "w_date") << when;
    EXPECT_FALSE(window->dw_1->DisplayText(1, when).empty()) << when;
  }

  std::vector<std::string> told;
  std::function<void(QWidget*)> answer = [&](QWidget* box) {
    auto* text = box->findChild<QLabel*>("qt_msgbox_label");
    told.push_back(text == nullptr ? "" : text->text().toStdString());
    QTest::keyClick(box, Qt::Key_Return);
  };
  WhenModal(answer);
  Button("cb_save")->click();
  Settle();
  EXPECT_FALSE(window->cb_save->enabled) << (told.empty() ? "" : told.front());
  const long jlxh = static_cast<long>(window->dw_1->GetItemNumber(1, "jlxh").ToDecimal()->Truncated());
  host::n_cst_tr& sqlca = app->sqlca();
  rt::Value stored = rt::Value::Null(rt::Type::String);
  ASSERT_EQ(sqlca.SelectInto("SELECT fsjg FROM hl_hlqxsb WHERE jlxh = " + std::to_string(jlxh), {}, {stored}), 0)
      << sqlca.sqlerrtext();
  ASSERT_FALSE(stored.IsNull());
  EXPECT_EQ(stored.AsString(), "夜班输液未核对腕带");
}

// Closing the frame asks the main window's closequery, which asks whether
// to leave: "是" closes it, "否" keeps it and the frame open.
TEST_F(MainWindowOnTheDesktop, ClosingTheFrameAsksTheWindowsClosequery) {
  for (const auto& [caption, closes] : {std::pair{"否(&N)", false}, std::pair{"是(&Y)", true}}) {
    QString asked;
    AnswerBox(caption, &asked);
    frame->close();
    Settle();
    EXPECT_EQ(asked.toStdString(), "您确认要退出vomrak吗？") << caption;
    EXPECT_EQ(window.IsValid(), !closes) << caption;
    EXPECT_EQ(frame->isVisible(), !closes) << caption;
  }
}

}  // namespace
}  // namespace kestrova::gui_testing

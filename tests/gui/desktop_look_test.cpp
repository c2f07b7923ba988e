// The desktop as people who use desktop clients expect it: a protected field
// looks protected, the frame's status bar tells the work done and the
// staff member logged on, the frame opens within the screen and where it
// was last closed, and Qt's own dialogs speak Chinese, the export's file
// chooser opening in the person's documents folder.
#include <stdlib.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTranslator>
#include <fstream>

#include "app/gui/desktop_look.h"
#include "app/gui/frame_place.h"
#include "app/gui/logon_dialog.h"
#include "app/gui/outlook_bar_view.h"
#include "app/gui/qt_translations.h"
#include "tests/gui/main_window_fixture.h"

namespace kestrova::gui_testing {
namespace {

using app::gui::FitWithin;

// The area the offscreen screen of the tests offers.
const QRect kLaptop(0, 0, 1366, 768);

QString StatusOf(app::gui::FrameWindow& frame) { return frame.statusBar()->currentMessage(); }

// ---- Fields -------------------------------------------------------------------

class FieldLook : public MainWindowTest {};

// Protected and editable fields of a new report: the record number, which
// no one types, beside the defect category; then the multi-line account of
// the occurrence in a read-only form.
TEST_F(FieldLook, AProtectedFieldIsGreyedWithoutATextCursorAndAnEditableOneIsNot) {
  NewReport();
  QLineEdit* number = Line("jlxh");
  QLineEdit* category = Line("qxfl");
  ASSERT_NE(number, nullptr);
  ASSERT_NE(category, nullptr);
  const QColor face = QApplication::palette().color(QPalette::Window);
  ASSERT_NE(face, QApplication::palette().color(QPalette::Base)) << "the style greys nothing";

  EXPECT_TRUE(number->isReadOnly());
  EXPECT_EQ(number->palette().color(QPalette::Base), face);
  EXPECT_EQ(number->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(category->isReadOnly());
  EXPECT_EQ(category->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(category->cursor().shape(), Qt::IBeamCursor);
  Screenshot(*Form(), "field-protected-and-editable");

  QTextEdit* account = Text("fsjg");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->viewport()->cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(account->textInteractionFlags() & Qt::TextEditable);
  window->dw_1->Modify("datawindow.readonly=yes");
  person->board().RedrawAll();
  account = Text("fsjg");
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(account->isReadOnly());
  EXPECT_EQ(account->palette().color(QPalette::Base), face);
  EXPECT_EQ(account->viewport()->cursor().shape(), Qt::ArrowCursor);
  // Neither typing nor a keyboard's text cursor: what is shown may be
  // selected with the mouse only.
  EXPECT_EQ(account->textInteractionFlags(), Qt::TextSelectableByMouse);
}

// ---- The status bar -----------------------------------------------------------

class StatusBar : public MainWindowTest {
 protected:
  // A new report with its times, as the person fills them.
  void FillReport(const rt::DateTime& happened) {
    NewReport();
    ASSERT_EQ(window->dw_1->SetItem(1, "fssj", rt::Value(happened)), 1);
    ASSERT_EQ(window->dw_1->SetItem(1, "fxsj", rt::Value(happened)), 1);
    window->cb_save->enabled = true;
    person->board().RedrawAll();
  }
  void ClickSave() {
    QPushButton* save = nullptr;
    for (QPushButton* button : View().findChildren<QPushButton*>("cb_save")) save = button;  // the newest
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->click();
    Settle();
  }
  static rt::DateTime At(int year, int month, int day) {
    return rt::DateTime{*rt::Date::FromYmd(year, month, day), *rt::Time::FromHms(8, 0, 0)};
  }
};

TEST_F(StatusBar, ASaveSaysSoWithTheRecordNumberAndARefusalStaysAMessageBox) {
  EXPECT_EQ(StatusOf(*frame).toStdString(), "就绪");
  // An occurrence after today is refused by the form's gate: the box, and
  // nothing said in the status bar.
  FillReport(At(2099, 1, 1));
  QString refusal;
  AnswerBox("确定", &refusal);
  ClickSave();
  EXPECT_TRUE(refusal.contains("发生时间不能大于当前时间")) << refusal.toStdString();
  EXPECT_EQ(StatusOf(*frame).toStdString(), "就绪");

  ASSERT_EQ(window->dw_1->SetItem(1, "fssj", rt::Value(At(2026, 1, 2))), 1);
  ASSERT_EQ(window->dw_1->SetItem(1, "fxsj", rt::Value(At(2026, 1, 2))), 1);
  ClickSave();
  const rt::Value jlxh = window->dw_1->GetItemNumber(1, "jlxh");
  ASSERT_FALSE(jlxh.IsNull());
  const std::string saved = "已保存，记录号 " + std::to_string(rt::Long(jlxh).AsInt());
  EXPECT_EQ(StatusNotice(), saved);
  Screenshot(*frame, "frame-status-saved");
}

// The status bar tells of the last action: the time of its notice, a
// second save of the same record marked as such, and nothing once the
// person has gone on to New or another item of the bar.
TEST_F(StatusBar, ItTellsOfTheLastActionOnlyAndASecondSaveAsSuch) {
  const QRegularExpression timed(R"(^已保存，记录号 \d+（\d\d:\d\d:\d\d）$)");
  const QRegularExpression again(R"(^已保存，记录号 \d+（再次，\d\d:\d\d:\d\d）$)");
  FillReport(At(2026, 1, 2));
  ClickSave();
  const QString first = StatusOf(*frame);
  EXPECT_TRUE(timed.match(first).hasMatch()) << first.toStdString();
  // Changed and saved again: the same record.
  FocusField("fsjg");
  TypeText(Text("fsjg"), "，已补记");
  FocusField("qxfl");
  EXPECT_EQ(StatusNotice(), "就绪") << "typing is the last action now";
  ClickSave();
  const QString second = StatusOf(*frame);
  EXPECT_TRUE(again.match(second).hasMatch()) << second.toStdString();
  Screenshot(*frame, "frame-status-saved-again");

  FillReport(At(2026, 1, 3));  // New
  EXPECT_EQ(StatusNotice(), "就绪");
  ClickSave();  // saved, then another item of the bar
  EXPECT_TRUE(StatusNotice().starts_with("已保存")) << StatusNotice();
  auto* bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->Entry("意外拔管上报")).center());
  Settle();
  EXPECT_EQ(StatusNotice(), "就绪");
}

// ---- The staff member ---------------------------------------------------------

class FrameStaff : public GuiTest {
 protected:
  QString Shown() { return frame->findChild<QLabel*>("staff")->text(); }
};

TEST_F(FrameStaff, TheStatusBarShowsTheStaffMemberAndTheDepartment) {
  EXPECT_EQ(Shown(), "");  // no one logged on yet
  LogOn("10007", "0101", "2");
  app->login().username = rt::Value("陈丽华");
  frame->ShowStaff();
  Settle();
  EXPECT_EQ(Shown().toStdString(), "操作员：陈丽华（10007）  科室：心内科病区");
  auto* staff = frame->findChild<QLabel*>("staff");
  EXPECT_GE(staff->width(), staff->sizeHint().width());
  EXPECT_TRUE(staff->isVisible());
  EXPECT_TRUE(frame->rect().contains(staff->mapTo(frame.get(), staff->rect().bottomRight())));
  Screenshot(*frame, "frame-staff");
  // A department the table does not name shows by its code.
  LogOn("10007", "7777", "2");
  EXPECT_EQ(Shown().toStdString(), "操作员：陈丽华（10007）  科室：7777");
}

// ---- Size and place -----------------------------------------------------------

struct FitCase {
  const char* name;
  QRect wanted;
  QRect fitted;
};

const FitCase kFits[] = {
    {"within already", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
    {"too large", QRect(0, 0, 1920, 1080), QRect(0, 0, 1366, 768)},
    {"off the right and the bottom", QRect(1000, 600, 800, 400), QRect(566, 368, 800, 400)},
    {"off the left and the top", QRect(-200, -50, 800, 400), QRect(0, 0, 800, 400)},
    {"on a screen no longer there", QRect(2000, 100, 1280, 860), QRect(86, 0, 1280, 768)},
};

TEST(FramePlace, APlaceIsShrunkAndMovedIntoTheAvailableArea) {
  for (const FitCase& c : kFits) {
    EXPECT_EQ(FitWithin(c.wanted, kLaptop), c.fitted) << c.name;
  }
  // A first start leaves room for the title bar above the frame.
  const QRect first = app::gui::FirstPlace(kLaptop);
  EXPECT_TRUE(app::gui::FrameArea(kLaptop).contains(first));
  EXPECT_GT(first.top(), kLaptop.top());
  EXPECT_EQ(first.width(), 1280);
}

class FrameOnTheScreen : public GuiTest {
 protected:
  // The frame made again, as at the program's next start.
  void StartAgain() {
    frame.reset();
    frame = std::make_unique<app::gui::FrameWindow>(*person, "Velmora");
    frame->show();
    Settle();
  }
};

TEST_F(FrameOnTheScreen, ItOpensWithinTheAvailableAreaWithItsStatusBarShown) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kLaptop);
  EXPECT_TRUE(kLaptop.contains(frame->frameGeometry())) << QTest::toString(frame->frameGeometry());
  QStatusBar* status = frame->statusBar();
  const QRect bar(status->mapToGlobal(QPoint(0, 0)), status->size());
  EXPECT_TRUE(kLaptop.contains(bar));
  EXPECT_TRUE(status->isVisible());
  // As the person sees it: the main window open in the work space.
  LogOn("10007", "0101", "2");
  app->login().username = rt::Value("陈丽华");
  frame->ShowStaff();
  frame->OpenModuleWindow("w_vomrak");
  Settle();
  EXPECT_TRUE(kLaptop.contains(frame->frameGeometry())) << QTest::toString(frame->frameGeometry());
  Screenshot(*frame, "frame-on-1366x768");
}

TEST_F(FrameOnTheScreen, ItOpensAgainWithTheSizeAndPlaceItWasClosedWith) {
  const QRect closed(120, 80, 900, 560);
  frame->setGeometry(closed);
  Settle();
  ASSERT_TRUE(frame->close());
  StartAgain();
  EXPECT_EQ(frame->geometry(), closed);

  // A maximised frame opens maximised again.
  frame->showMaximized();
  // A window manager maximises it in its own time.
  ASSERT_TRUE(WaitUntil([&] { return frame->isMaximized() && frame->width() > closed.width(); }));
  ASSERT_TRUE(frame->close());
  StartAgain();
  EXPECT_TRUE(frame->isMaximized());
}

TEST_F(FrameOnTheScreen, APlaceKeptOnALargerScreenIsBroughtWithin) {
  frame->setGeometry(QRect(300, 200, 1800, 1000));
  ASSERT_TRUE(frame->close());
  StartAgain();
  EXPECT_TRUE(kLaptop.contains(frame->frameGeometry())) << frame->geometry().width();
}

// ---- Qt's dialogs -------------------------------------------------------------

class QtDialogs : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    locale_ = QLocale();
  }
  void TearDown() override {
    chinese_.reset();
    QLocale::setDefault(locale_);
    GuiTest::TearDown();
  }
  void SpeakChinese() {
    QString why;
    chinese_ = app::gui::SpeakChinese(&why);
    ASSERT_NE(chinese_, nullptr) << why.toStdString();
  }
  std::unique_ptr<QTranslator> chinese_;
  QLocale locale_;
};

TEST_F(QtDialogs, StandardButtonsAndInputDialogsSpeakChinese) {
  SpeakChinese();
  EXPECT_EQ(QLocale().name().toStdString(), "zh_CN");
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "取消");
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text().toStdString(), "确定");
  QString cancel;
  OnDialog([&](QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == "取消") cancel = button->text();
    }
    Screenshot(*dialog, "input-dialog-chinese");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  bool confirmed = true;
  QInputDialog::getText(frame.get(), "检查", "姓名：", QLineEdit::Normal, "", &confirmed);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(cancel.toStdString(), "取消");
}

// The export's chooser opens in the documents folder the desktop names,
// with its buttons in Chinese.
TEST_F(QtDialogs, TheFileChooserOpensInTheDocumentsFolder) {
  SpeakChinese();
  const std::filesystem::path config = directory / "config";
  const std::filesystem::path documents = directory / "文档";
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(documents);
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
  const char* before = getenv("XDG_CONFIG_HOME");
  const std::string kept = before == nullptr ? "" : before;
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  QString opened_in;
  bool asks_before_replacing = false;
  QStringList captions;
  OnDialog([&](QWidget* dialog) {
    auto* chooser = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(chooser, nullptr);
    opened_in = chooser->directory().absolutePath();
    asks_before_replacing = !chooser->testOption(QFileDialog::DontConfirmOverwrite);
    for (QPushButton* button : chooser->findChildren<QPushButton*>()) captions << button->text();
    Screenshot(*chooser, "export-file-chooser");
    chooser->reject();
  });
  const std::optional<std::string> chosen =
      person->SaveFile(rt::SaveFileRequest{"导出到电子表格", "d_hlqxsbcx.xlsx", "xlsx", "Excel 工作簿 (*.xlsx)"});
  if (before == nullptr) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  }
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(opened_in.toStdString(), documents.string());
  // A file that is there is replaced only after the chooser has asked.
  EXPECT_TRUE(asks_before_replacing);
  EXPECT_TRUE(captions.contains("取消")) << captions.join(",").toStdString();
}

// ---- The program's frame and dialogs ---------------------------------------

class ProgramLook : public MainWindowTest {
 protected:
  // Whether `icon` is the program's own (the picture the installation ships).
  static bool IsTheProgramsIcon(const QIcon& icon) {
    const QImage own = app::gui::ProgramIcon().pixmap(32).toImage();
    return !own.isNull() && !icon.isNull() && icon.pixmap(32).toImage() == own;
  }
  // Whether the dialog keeps one size and offers no maximise button.
  static void ExpectFixed(QWidget* dialog) {
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << dialog->objectName().toStdString();
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint) << dialog->objectName().toStdString();
    EXPECT_TRUE(IsTheProgramsIcon(dialog->windowIcon())) << dialog->objectName().toStdString();
  }
};

// The frame and the windows in it carry the program's icon; a box that
// asks a question shows the question's picture; the dialogs laid out at
// one size (the log-on, the printer set-up, the date window) offer no
// maximise button.
TEST_F(ProgramLook, TheProgramsIconQuestionsPictureAndFixedDialogs) {
  EXPECT_TRUE(IsTheProgramsIcon(frame->windowIcon()));
  QMdiSubWindow* main = frame->findChild<QMdiArea*>()->activeSubWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(IsTheProgramsIcon(main->windowIcon()));

  for (const rt::Buttons buttons : {rt::Buttons::YesNo, rt::Buttons::OkCancel, rt::Buttons::Ok}) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    WhenModal([&](QWidget* box) {
      shown = qobject_cast<QMessageBox*>(box)->icon();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    person->MessageBox({"确认", "记录已修改，是否保存？", rt::Icon::Information, buttons, 1});
    EXPECT_EQ(shown, buttons == rt::Buttons::Ok ? QMessageBox::Information : QMessageBox::Question);
  }

  WhenModal([](QWidget* dialog) {
    ExpectFixed(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  person->PrintSetup({"/tmp/prints"});

  app::gui::LogonDialog logon;
  OnDialog([](QWidget* dialog) {
    ExpectFixed(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  app::LogonAnswers answers;
  EXPECT_FALSE(logon.Complete(answers));

  NewReport();
  OnDialog([](QWidget* dialog) {
    EXPECT_EQ(dialog->objectName().toStdString(), "w_date");
    ExpectFixed(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  FormButton("发生时间")->click();
  Settle();
}

}  // namespace
}  // namespace kestrova::gui_testing

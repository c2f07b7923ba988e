// The host's own windows as desktop dialogs, worked as a person works them:
// the pick list and the date window (its calendar) opened from a new
// report's form, the staff-category choice and the staff picker from its
// staff button, the re-log-on and the authorisation checked by the built
// log-on library with their passwords never shown, the filter dialog on the
// list (its lists of columns and operators, its date edit), the database
// error window and the template editor.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/datawindow_widget.h"
#include "module/host/application.h"
#include "module/host/n_ccu_dberrorattrib.h"
#include "module/host/w_date.h"
#include "module/host/w_filter_dialog.h"
#include "module/host/w_security.h"
#include "module/host/w_select.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/environment.h"
#include "runtime/scripted_frontend.h"
#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {
namespace {

// The demo passwords of staff member 10007 (level 2) and of 10001 (level 1)
// (db/demo_logon.sql).
constexpr char kHeadNursePassword[] = "demo10007";
constexpr char kTopLevelPassword[] = "demo10001";

// The dialog's child of that name as drawn now (a redraw leaves the
// drawing it replaced beside the new one until it is deleted).
template <class T>
T* Drawn(QWidget* dialog, const QString& name) {
  const QList<T*> found = dialog->findChildren<T*>(name);
  return found.isEmpty() ? nullptr : found.back();  // the newest
}

// The rows table of the DataWindow `name` drawn in a dialog.
QTableWidget* RowsOf(QWidget* dialog, const char* name) {
  auto* grid = Drawn<app::gui::DataWindowWidget>(dialog, name);
  return grid == nullptr ? nullptr : grid->findChild<QTableWidget*>("rows");
}

// Every text the dialog shows, in labels and edits as they are drawn.
QStringList ShownTexts(QWidget* dialog) {
  QStringList texts;
  for (auto* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (auto* edit : dialog->findChildren<QLineEdit*>()) texts << edit->displayText();
  return texts;
}

void ClickCell(QTableWidget* rows, int row, bool twice) {
  const QPoint at = rows->visualItemRect(rows->item(row, 0)).center();
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
}

// Chooses `item` from the drop-down list as a person does: the list opened,
// the item made current and Enter.
void Choose(QComboBox* list, const QString& item) {
  ASSERT_NE(list, nullptr);
  const int index = list->findText(item);
  ASSERT_GE(index, 0) << item.toStdString();
  list->showPopup();
  list->view()->setCurrentIndex(list->model()->index(index, 0));
  QTest::keyClick(list->view(), Qt::Key_Return);
}

// The items of the drop-down list, in order.
QStringList ItemsOf(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// The day a date value of a window stands for.
QDate DayOf(const rt::Value& date) {
  const rt::Date day = date.AsDate();
  return QDate(day.Year(), day.Month(), day.Day());
}

// The text of a message box's label.
QString BoxText(QWidget* box) {
  auto* text = box->findChild<QLabel*>("qt_msgbox_label");
  return text == nullptr ? QString() : text->text();
}

class DialogsOnTheDesktop : public GuiLogOnTest {
 protected:
  void SetUp() override {
    GuiLogOnTest::SetUp();
    if (HasFatalFailure()) return;
    LogOn("10007", "0101", "2");
    app->login().username = rt::Value("陈丽华");
    frame->OpenModuleWindow("w_vomrak");
    Settle();
    window = rt::Env().FindOpenWindow("w_vomrak").As<w_vomrak>();
    ASSERT_TRUE(window.IsValid());
  }
  app::gui::WindowView& View() { return *ViewOf("w_vomrak"); }
  QLineEdit* Field(const char* column) {
    app::gui::DataWindowWidget* grid = View().Grid("dw_1");
    return grid == nullptr ? nullptr : qobject_cast<QLineEdit*>(grid->FieldEditor(column));
  }
  QPushButton* FormButton(const QString& text) {
    app::gui::DataWindowWidget* grid = View().Grid("dw_1");
    if (grid == nullptr) return nullptr;
    for (QPushButton* button : grid->findChildren<QPushButton*>()) {
      if (button->text() == text) return button;
    }
    return nullptr;
  }
  // A new defect report in the form.
  void NewReport() {
    View().findChild<QPushButton*>("cb_new")->click();
    Settle();
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  }
  // Types the input code into the category field and presses Enter, which
  // opens the pick list; `act` works it.
  void LookUpCategory(std::function<void(QWidget*)> act) {
    QLineEdit* category = Field("qxfl");
    ASSERT_NE(category, nullptr);
    category->setFocus();
    QTest::keyClicks(category, "gy");
    OnDialog(std::move(act));
    QTest::keyClick(category, Qt::Key_Return);
    Settle();
  }

  rt::Ref<w_vomrak> window;
};

TEST_F(DialogsOnTheDesktop, ThePickListOpensBesideTheFormAndTakesTheRowChosenWithEnter) {
  NewReport();
  QRect shown;
  QRect form;
  QString title;
  LookUpCategory([&](QWidget* dialog) {
    title = dialog->windowTitle();
    shown = dialog->frameGeometry();
    auto* grid = View().Grid("dw_1");
    form = QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    QTableWidget* rows = RowsOf(dialog, "dw_1");
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->rowCount(), 0);
    // Every row and column of the list fits without scrolling across.
    EXPECT_FALSE(rows->horizontalScrollBar()->isVisible());
    Settle();
    Screenshot(*dialog, "pick-list");
    rows = RowsOf(dialog, "dw_1");
    ClickCell(rows, 0, false);
    Settle();
    QTest::keyClick(RowsOf(dialog, "dw_1"), Qt::Key_Return);
  });
  EXPECT_EQ(title.toStdString(), "请选择");
  EXPECT_EQ(window->dw_1->DisplayText(1, "qxfl"), "给药缺陷");
  EXPECT_FALSE(rt::Env().FindOpenWindow("w_select").IsValid());
  // Opened at the place the look-up gives, which lies over the form, and
  // wholly on the screen.
  EXPECT_TRUE(form.intersects(shown)) << shown.x() << "," << shown.y();
  EXPECT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(shown));
}

// The pick list from the keyboard: it opens in 输入码, the list narrows with
// each letter typed, Up and Down move the current row, which is the row
// picked, and Enter takes it; a double click still picks.
TEST_F(DialogsOnTheDesktop, ThePickListIsWorkedFromTheKeyboard) {
  NewReport();
  QLineEdit* category = Field("qxfl");
  ASSERT_NE(category, nullptr);
  category->setFocus();
  std::string opened_in;
  std::vector<int> narrowed;  // the rows shown before and after each letter
  std::vector<long> picked;   // the row picked after each arrow
  std::string taken;          // the text of the row Enter took
  OnDialog([&](QWidget* dialog) {
    Settle();
    opened_in = Focused();
    auto* list = dynamic_cast<host::w_select*>(rt::Env().FindOpenWindow("w_select").Peek());
    ASSERT_NE(list, nullptr);
    narrowed.push_back(RowsOf(dialog, "dw_1")->rowCount());
    Type("h");
    narrowed.push_back(RowsOf(dialog, "dw_1")->rowCount());
    EXPECT_EQ(Focused(), "sle_srm");
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
      Press(key);
      picked.push_back(list->PickedRow());
      EXPECT_EQ(list->dw_1->GetRow(), list->PickedRow());
      QTableWidget* rows = RowsOf(dialog, "dw_1");
      EXPECT_TRUE(rows->selectionModel()->isRowSelected(static_cast<int>(list->PickedRow() - 1), QModelIndex()));
    }
    Screenshot(*dialog, "pick-list-keyboard");
    if (list->PickedRow() > 0) taken = list->dw_1->GetItemString(list->PickedRow(), list->ReturnColumn()).AsString();
    Press(Qt::Key_Return);
  });
  QTest::keyClick(category, Qt::Key_Return);
  Settle();
  EXPECT_EQ(opened_in, "sle_srm");
  ASSERT_EQ(narrowed.size(), 2u);
  EXPECT_EQ(narrowed, (std::vector<int>{3, 2})) << "the demo's three categories, two of them beginning with h";
  // Down to the second row and no further, then Up to the first again.
  EXPECT_EQ(picked, (std::vector<long>{2, 2, 1}));
  EXPECT_FALSE(rt::Env().FindOpenWindow("w_select").IsValid());
  EXPECT_EQ(taken, "护理操作缺陷");
  EXPECT_EQ(window->dw_1->DisplayText(1, "qxfl"), taken);
}

TEST_F(DialogsOnTheDesktop, EscClosesThePickListWithoutACode) {
  NewReport();
  bool opened = false;
  LookUpCategory([&](QWidget* dialog) {
    opened = dialog->objectName() == "w_select";
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_TRUE(opened);
  EXPECT_FALSE(rt::Env().FindOpenWindow("w_select").IsValid());
  // The typed input code stays for another look-up.
  EXPECT_EQ(window->dw_1->DisplayText(1, "qxfl"), "gy");
}

TEST_F(DialogsOnTheDesktop, TheDateWindowTakesATypedDateAndRefusesOneThatIsNone) {
  NewReport();
  QString refused;
  OnDialog([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "请选择日期");
    auto* date = Drawn<QLineEdit>(dialog, "em_date");
    ASSERT_NE(date, nullptr);
    EXPECT_FALSE(date->text().isEmpty());  // today is proposed
    Settle();
    Screenshot(*dialog, "date-window");
    date = Drawn<QLineEdit>(dialog, "em_date");
    date->selectAll();
    QTest::keyClicks(date, "2026-02-30");
    OnDialog([&](QWidget* box) {
      refused = BoxText(box);
      QTest::keyClick(box, Qt::Key_Return);
      // Still open: the right date this time.
      OnDialog([](QWidget* again) {
        auto* retyped = Drawn<QLineEdit>(again, "em_date");
        ASSERT_NE(retyped, nullptr);
        retyped->setFocus();
        retyped->selectAll();
        QTest::keyClicks(retyped, "2026-12-01");
        QTest::keyClick(retyped, Qt::Key_Return);
      });
    });
    QTest::keyClick(date, Qt::Key_Return);
  });
  QPushButton* button = FormButton("发生时间");
  ASSERT_NE(button, nullptr);
  button->click();
  Settle();
  EXPECT_FALSE(refused.isEmpty());
  EXPECT_EQ(window->dw_1->DisplayText(1, "fssj").substr(0, 10), "2026-12-01");
}

// The date window's calendar, opened from the form's date button beside the
// field: it shows the window's date, today marked; the arrow keys move by
// day and PgUp / PgDn by month, each day the person's pick; Enter takes the
// day into the field, Esc leaves the field as it was.
TEST_F(DialogsOnTheDesktop, TheDateWindowsCalendarMovesByKeyAndEnterTakesTheDayEscNone) {
  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
    bool take;  // Enter, else Esc
    std::function<QDate(QDate)> chosen;  // from today
  };
  const std::vector<Case> cases = {
      {"today as it opens", {}, true, [](QDate today) { return today; }},
      {"a day on and a week on", {Qt::Key_Right, Qt::Key_Down}, true, [](QDate today) { return today.addDays(8); }},
      {"a month on and a day back", {Qt::Key_PageDown, Qt::Key_Left}, true,
       [](QDate today) { return today.addMonths(1).addDays(-1); }},
      {"a month back", {Qt::Key_PageUp}, true, [](QDate today) { return today.addMonths(-1); }},
      {"moved, then Esc", {Qt::Key_Right, Qt::Key_PageDown}, false, nullptr},
  };
  NewReport();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = window->dw_1->DisplayText(1, "fssj");
    QDate today;
    QDate selected;
    QRect shown;
    OnDialog([&](QWidget* dialog) {
      shown = dialog->frameGeometry();
      auto date = rt::Env().FindOpenWindow("w_date").As<host::w_date>();
      ASSERT_TRUE(date.IsValid());
      today = DayOf(date->Today());
      auto* calendar = Drawn<QCalendarWidget>(dialog, "calendar");
      ASSERT_NE(calendar, nullptr);
      EXPECT_EQ(calendar->selectedDate(), today);
      EXPECT_EQ(calendar->dateTextFormat(today).fontWeight(), QFont::Bold);
      EXPECT_EQ(Focused(), "qt_calendar_calendarview");
      for (Qt::Key key : c.keys) {
        Press(key);
        // The window holds the day selected, and the person stays in the calendar.
        EXPECT_EQ(date->em_date->text, calendar->selectedDate().toString("yyyy-MM-dd").toStdString());
        EXPECT_EQ(Focused(), "qt_calendar_calendarview");
      }
      selected = calendar->selectedDate();
      if (c.keys == std::vector<Qt::Key>{Qt::Key_Right, Qt::Key_Down}) Screenshot(*dialog, "date-calendar");
      Press(c.take ? Qt::Key_Return : Qt::Key_Escape);
    });
    QPushButton* button = FormButton("发生时间");
    ASSERT_NE(button, nullptr);
    button->click();
    Settle();
    EXPECT_FALSE(rt::Env().FindOpenWindow("w_date").IsValid());
    auto* grid = View().Grid("dw_1");
    EXPECT_TRUE(QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size()).intersects(shown));
    if (!c.take) {
      EXPECT_EQ(window->dw_1->DisplayText(1, "fssj"), before);
      continue;
    }
    EXPECT_EQ(selected, c.chosen(today));
    EXPECT_EQ(window->dw_1->DisplayText(1, "fssj").substr(0, 10), selected.toString("yyyy-MM-dd").toStdString());
  }
}

// A double click on a day of the calendar takes that day.
TEST_F(DialogsOnTheDesktop, ADoubleClickOnADayOfTheCalendarTakesIt) {
  NewReport();
  QDate fifteenth;
  OnDialog([&](QWidget* dialog) {
    auto* calendar = Drawn<QCalendarWidget>(dialog, "calendar");
    ASSERT_NE(calendar, nullptr);
    fifteenth = QDate(calendar->yearShown(), calendar->monthShown(), 15);
    auto* days = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    // The 15th is in the month's grid once: the days of the months beside
    // it are fewer than fifteen.
    QModelIndex cell;
    for (int row = 0; row < days->model()->rowCount(); ++row) {
      for (int column = 0; column < days->model()->columnCount(); ++column) {
        const QModelIndex at = days->model()->index(row, column);
        if (at.data().toString() == "15") cell = at;
      }
    }
    ASSERT_TRUE(cell.isValid());
    const QPoint at = days->visualRect(cell).center();
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(days->viewport(), Qt::LeftButton, {}, at);
  });
  FormButton("发生时间")->click();
  Settle();
  EXPECT_FALSE(rt::Env().FindOpenWindow("w_date").IsValid());
  EXPECT_EQ(window->dw_1->DisplayText(1, "fssj").substr(0, 10), fifteenth.toString("yyyy-MM-dd").toStdString());
}

TEST_F(DialogsOnTheDesktop, TheStaffButtonAsksTheKindAndThePickerTakesTheChosen) {
  NewReport();
  QString asked;
  OnDialog([&](QWidget* kind) {
    asked = kind->objectName();
    Settle();
    Screenshot(*kind, "staff-category");
    auto* inside = Drawn<QPushButton>(kind, "cb_bnry");
    ASSERT_NE(inside, nullptr);
    OnDialog([](QWidget* picker) {
      EXPECT_EQ(picker->objectName().toStdString(), "w_hlryxz");
      auto* name = Drawn<QLineEdit>(picker, "sle_xm");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      TypeText(name, "李婷");
      RowsOf(picker, "dw_staff")->setFocus();  // leaving the field searches
      Settle();
      QTableWidget* staff = RowsOf(picker, "dw_staff");
      ASSERT_NE(staff, nullptr);
      ASSERT_GT(staff->rowCount(), 0);
      ClickCell(staff, 0, true);
      Settle();
      QTableWidget* chosen = RowsOf(picker, "dw_chosen");
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->rowCount(), 1);
      Screenshot(*picker, "staff-picker");
      QTest::keyClick(picker, Qt::Key_Return);
    });
    inside->click();
  });
  QPushButton* button = FormButton("发 生 者");
  ASSERT_NE(button, nullptr);
  button->click();
  Settle();
  EXPECT_EQ(asked.toStdString(), "w_xzryfl");
  EXPECT_NE(window->dw_1->DisplayText(1, "fsz").find("李婷"), std::string::npos)
      << window->dw_1->DisplayText(1, "fsz");
}

// The filter dialog on the list: the first line's column is chosen by its
// button and its value typed; Enter filters the list by it, Esc leaves the
// list as it was.
TEST_F(DialogsOnTheDesktop, TheFilterDialogFiltersTheListByTheLineMadeAndEscFiltersNothing) {
  for (const bool confirmed : {false, true}) {
    const std::string before = window->dw_1->Describe("DataWindow.Table.Select");
    QString title;
    QString caption;
    OnDialog([&](QWidget* dialog) {
      title = dialog->windowTitle();
      auto* value = Drawn<QLineEdit>(dialog, "sle_value1");
      ASSERT_NE(value, nullptr);
      value->setFocus();
      QTest::keyClicks(value, "1001");
      if (!confirmed) {
        QTest::keyClick(value, Qt::Key_Escape);
        return;
      }
      Drawn<QLineEdit>(dialog, "sle_value2")->setFocus();  // leaving the value takes it
      Settle();
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith("条件：")) caption = label->text();
      }
      Screenshot(*dialog, "filter-dialog");
      QTest::keyClick(Drawn<QLineEdit>(dialog, "sle_value2"), Qt::Key_Return);
    });
    QPushButton* filter = Drawn<QPushButton>(&View(), "cb_filter");
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isEnabled());
    filter->click();
    Settle();
    EXPECT_EQ(title.toStdString(), "过滤");
    EXPECT_FALSE(rt::Env().FindOpenWindow("w_filter_dialog").IsValid());
    const std::string after = window->dw_1->Describe("DataWindow.Table.Select");
    if (confirmed) {
      EXPECT_NE(after.find("hl_hlqxsb.jlxh = 1001"), std::string::npos) << after;
      EXPECT_EQ(caption.toStdString(), "条件：NO 等于 1001");
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

// The filter dialog's lines on the desktop: the column and the operator
// chosen from drop-down lists, a date column's value picked from its date
// edit's calendar. The list is narrowed as by the same choices made through
// the dialog's own buttons and field, with the same caption.
TEST_F(DialogsOnTheDesktop, TheFilterDialogsListsGiveTheAnswerOfItsButtons) {
  struct Road {
    const char* what;
    std::function<void(QWidget*)> act;
  };
  const std::vector<Road> roads = {
      {"the buttons and the typed value",
       [this](QWidget*) {
         app::gui::WindowView* view = ViewOf("w_filter_dialog");
         ASSERT_NE(view, nullptr);
         auto click = [view](const std::string& name) {
           view->PersonActs(name, "clicked", [&](rt::Window& shown) { rt::PersonClick(shown, name); });
         };
         for (int i = 0; i < 2; ++i) click("cb_column1");
         for (int i = 0; i < 3; ++i) click("cb_operator1");
         view->PersonActs("sle_value1", "modified",
                          [](rt::Window& shown) { rt::PersonSetText(shown, "sle_value1", "2026-05-01 00:00"); });
         Settle();
       }},
      {"the lists and the date edit",
       [](QWidget* dialog) {
         auto filter = rt::Env().FindOpenWindow("w_filter_dialog").As<host::w_filter_dialog>();
         ASSERT_TRUE(filter.IsValid());
         QComboBox* columns = Drawn<QComboBox>(dialog, "cb_column1");
         ASSERT_NE(columns, nullptr);
         QStringList labels = {"（不用）"};
         for (const auto& column : filter->columns()) labels << QString::fromStdString(column.label);
         EXPECT_EQ(ItemsOf(columns), labels);
         EXPECT_EQ(columns->currentText(), "NO");
         EXPECT_EQ(Drawn<QComboBox>(dialog, "cb_column2")->currentText(), "（不用）");
         Choose(columns, "发生时间");
         Settle();
         QComboBox* operators = Drawn<QComboBox>(dialog, "cb_operator1");
         ASSERT_NE(operators, nullptr);
         EXPECT_EQ(ItemsOf(operators), QStringList({"等于", "不等于", "大于", "大于等于", "小于", "小于等于", "包含",
                                                    "为空", "不为空"}));
         Choose(operators, "大于等于");
         Settle();
         // A date-time column's value is a date edit to the minute, blank
         // until the person picks.
         auto* value = Drawn<QDateTimeEdit>(dialog, "sle_value1");
         ASSERT_NE(value, nullptr);
         EXPECT_EQ(value->text().trimmed(), "");
         value->setFocus();
         // A click on its arrow drops its calendar down.
         QTest::mouseClick(value, Qt::LeftButton, {}, QPoint(value->width() - 6, value->height() / 2));
         QCalendarWidget* days = value->calendarWidget();
         ASSERT_TRUE(days->isVisible());
         days->setSelectedDate(QDate(2026, 5, 1));
         QTest::keyClick(days->findChild<QAbstractItemView*>("qt_calendar_calendarview"), Qt::Key_Return);
         Settle();
         value = Drawn<QDateTimeEdit>(dialog, "sle_value1");
         ASSERT_NE(value, nullptr);
         EXPECT_EQ(value->text(), "2026-05-01 00:00");
         // The other lines' values are the usual edits.
         EXPECT_NE(Drawn<QLineEdit>(dialog, "sle_value2"), nullptr);
         Screenshot(*dialog, "filter-dialog-lists");
       }},
      {"the keyboard in the lists and the date edit",
       [](QWidget* dialog) {
         Choose(Drawn<QComboBox>(dialog, "cb_column1"), "发生时间");
         Settle();
         // Down goes through the operators, the list staying where the person is.
         Drawn<QComboBox>(dialog, "cb_operator1")->setFocus();
         for (int i = 0; i < 3; ++i) Press(Qt::Key_Down);
         EXPECT_EQ(Focused(), "cb_operator1");
         EXPECT_EQ(Drawn<QComboBox>(dialog, "cb_operator1")->currentText(), "大于等于");
         // A date typed into the blank edit replaces the proposed one, section by
         // section from its year.
         Drawn<QDateTimeEdit>(dialog, "sle_value1")->setFocus();
         Type("202605010000");
         // Enter hands the date typed and answers.
         for (QLabel* label : dialog->findChildren<QLabel*>()) {
           if (label->text().startsWith("条件：")) { EXPECT_EQ(label->text().toStdString(), "条件：发生时间 大于等于 "); }
         }
         QTest::keyClick(Drawn<QDateTimeEdit>(dialog, "sle_value1"), Qt::Key_Return);
       }},
  };
  std::vector<std::string> selects;
  std::vector<QString> captions;
  std::vector<long> listed;
  const long all = window->dw_1->RowCount();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    QString caption;
    OnDialog([&](QWidget* dialog) {
      road.act(dialog);
      if (::testing::Test::HasFatalFailure() || !dialog->isVisible()) return;
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith("条件：")) caption = label->text();
      }
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    Drawn<QPushButton>(&View(), "cb_filter")->click();
    Settle();
    EXPECT_FALSE(rt::Env().FindOpenWindow("w_filter_dialog").IsValid());
    selects.push_back(window->dw_1->Describe("DataWindow.Table.Select"));
    captions.push_back(caption);
    listed.push_back(window->dw_1->RowCount());
    // Back to the whole list for the next road.
    Drawn<QPushButton>(&View(), "cb_js")->click();
    Settle();
    ASSERT_EQ(window->dw_1->RowCount(), all);
  }
  ASSERT_EQ(selects.size(), roads.size());
  EXPECT_NE(selects[0].find("hl_hlqxsb.fssj >= TO_DATE('2026-05-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss')"),
            std::string::npos)
      << selects[0];
  EXPECT_EQ(captions[0].toStdString(), "条件：发生时间 大于等于 2026-05-01 00:00");
  EXPECT_LT(listed[0], all);
  for (size_t road = 1; road < roads.size(); ++road) {
    SCOPED_TRACE(roads[road].what);
    EXPECT_EQ(selects[road], selects[0]);
    EXPECT_EQ(listed[road], listed[0]);
  }
  // Only the roads that leave the dialog by the dialog's Enter read its caption.
  EXPECT_EQ(captions[1], captions[0]);
}

// Tab hands the typed value to the window and takes the person on to the
// next field or button; the redraw that follows leaves the person there.
TEST_F(DialogsOnTheDesktop, TabLeavesAFieldForTheNextOneAndTheFocusStaysThere) {
  std::string before;
  std::string after;
  std::string next;
  QString caption;
  OnDialog([&](QWidget* dialog) {
    auto* value = Drawn<QLineEdit>(dialog, "sle_value1");
    ASSERT_NE(value, nullptr);
    value->setFocus();
    QTest::keyClicks(value, "1001");
    const std::vector<std::string> chain = TabChain(value, 2);
    ASSERT_EQ(chain.size(), 2u);
    next = chain[1];
    before = Focused();
    QTest::keyClick(value, Qt::Key_Tab);
    Settle();
    after = Focused();
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text().startsWith("条件：")) caption = label->text();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  QPushButton* filter = Drawn<QPushButton>(&View(), "cb_filter");
  ASSERT_NE(filter, nullptr);
  filter->click();
  Settle();
  EXPECT_EQ(before, "sle_value1");
  EXPECT_NE(next, "sle_value1");
  EXPECT_EQ(after, next);
  // The window took the value the person left.
  EXPECT_EQ(caption.toStdString(), "条件：NO 等于 1001");
}

TEST_F(DialogsOnTheDesktop, TheDatabaseErrorWindowShowsTheErrorUntilEsc) {
  host::n_ccu_dberrorattrib error;
  error.il_sqldbcode = rt::Value::Long(1);
  error.is_sqlerrtext = rt::Value("ORA-00001: unique constraint violated");
  error.is_errormsg = rt::Value("数据保存不成功！");
  QString title;
  QStringList shown;
  OnDialog([&](QWidget* dialog) {
    Settle();
    title = dialog->windowTitle();
    shown = ShownTexts(dialog);
    Screenshot(*dialog, "database-error");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  person->board().Act("test", [&] { rt::OpenWithParm("w_dberror", error); });
  Settle();
  EXPECT_EQ(title.toStdString(), "数据库错误");
  const QString all = shown.join("\n");
  EXPECT_TRUE(all.contains("数据保存不成功！")) << all.toStdString();
  EXPECT_TRUE(all.contains("ORA-00001: unique constraint violated")) << all.toStdString();
  EXPECT_FALSE(rt::Env().FindOpenWindow("w_dberror").IsValid());
}

TEST_F(DialogsOnTheDesktop, TheTemplateEditorShowsItsGridsAndEscSavesNothing) {
  QString title;
  bool grids = false;
  OnDialog([&](QWidget* dialog) {
    Settle();
    title = dialog->windowTitle();
    grids = Drawn<app::gui::DataWindowWidget>(dialog, "dw_head") != nullptr &&
            Drawn<app::gui::DataWindowWidget>(dialog, "dw_items") != nullptr;
    Screenshot(*dialog, "template-editor");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  person->board().Act("test", [&] { rt::OpenWithParm("w_ywcsmb_modify", rt::Value(0.0)); });
  Settle();
  EXPECT_EQ(title.toStdString(), "护理质量检查模板");
  EXPECT_TRUE(grids);
  EXPECT_EQ(host::message().doubleparm.AsReal(), 0);
}

// The export from the list: the authorisation, then the file chooser; a
// chosen path gets the workbook, a cancelled chooser writes nothing.
TEST_F(DialogsOnTheDesktop, TheExportWritesTheFileChosenAndNothingWhenTheChooserIsCancelled) {
  const std::filesystem::path start = std::filesystem::current_path();
  app->gnv_app().is_apppath = rt::Value(directory.string());
  for (const bool chosen : {false, true}) {
    const std::filesystem::path workbook = directory / (chosen ? "chosen" : "cancelled");
    QString proposed;
    OnDialog([&](QWidget* authorisation) {
      Drawn<QLineEdit>(authorisation, "sle_userid")->setFocus();
      QTest::keyClicks(Drawn<QLineEdit>(authorisation, "sle_userid"), "10001");
      auto* password = Drawn<QLineEdit>(authorisation, "sle_password");
      ASSERT_NE(password, nullptr);
      password->setFocus();
      Settle();
      QTest::keyClicks(password, kTopLevelPassword);
      OnDialog([&](QWidget* chooser) {
        auto* files = qobject_cast<QFileDialog*>(chooser);
        ASSERT_NE(files, nullptr);
        proposed = files->windowTitle();
        if (!chosen) {
          files->reject();
          return;
        }
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(workbook.string()));
        QTest::keyClick(name, Qt::Key_Return);
      });
      QTest::keyClick(password, Qt::Key_Return);
    });
    QPushButton* export_button = Drawn<QPushButton>(&View(), "cb_export");
    ASSERT_NE(export_button, nullptr);
    export_button->click();
    Settle();
    EXPECT_FALSE(proposed.isEmpty()) << chosen;
    // The chooser adds the file kind's extension to a name without one.
    EXPECT_EQ(std::filesystem::exists(workbook.string() + ".xlsx"), chosen);
    EXPECT_FALSE(std::filesystem::exists(workbook));
    // The frame's status bar names the file written, and nothing else.
    const std::string status = StatusNotice();
    EXPECT_EQ(status, chosen ? "已导出：" + workbook.string() + ".xlsx" : "就绪");
  }
  std::filesystem::current_path(start);
}

// The two windows that take a password, worked from the keyboard: the staff
// number where the window asks for one, Tab, the password, Enter. The
// password goes only into the field that hides it; a refused one is told,
// and the same dialog then asks again with the staff number kept and the
// password field empty, for a second password or Esc.
struct PasswordCase {
  const char* name;
  const char* window;  // "w_login" or "w_security"
  const char* staff;   // typed into the staff number of w_security
  const char* password;
  const char* again;   // the second try's password; "" closes with Esc
  bool granted;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

const PasswordCase kPasswords[] = {
    {"LogOnAgain", "w_login", "", kHeadNursePassword, "", true},
    {"LogOnWithAWrongPassword", "w_login", "", "demo10001", "", false},
    {"LogOnRightAtTheSecondTry", "w_login", "", "demo10001", kHeadNursePassword, true},
    {"AuthoriseByTheTopLevel", "w_security", "10001", kTopLevelPassword, "", true},
    {"AuthoriseWithAWrongPassword", "w_security", "10001", "wrong-10001", "", false},
    {"AuthoriseRightAtTheSecondTry", "w_security", "10001", "wrong-10001", kTopLevelPassword, true},
    {"AuthoriseByAUserBelowTheTopLevel", "w_security", "10007", kHeadNursePassword, "", false},
};

class PasswordDialogs : public DialogsOnTheDesktop, public ::testing::WithParamInterface<PasswordCase> {
 protected:
  // The dialog asks for the password in a field that hides it, below the
  // staff number (typed into sle_userid, or shown in st_user) and above the
  // buttons, on the screen and from field to field.
  void ExpectTheOrder(QWidget* dialog, bool asks_staff) {
    auto* password = Drawn<QLineEdit>(dialog, "sle_password");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QWidget* staff = asks_staff ? static_cast<QWidget*>(Drawn<QLineEdit>(dialog, "sle_userid"))
                                : Drawn<QLabel>(dialog, "st_user");
    ASSERT_NE(staff, nullptr);
    auto* ok = Drawn<QPushButton>(dialog, "cb_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_LT(Down(dialog, staff), Down(dialog, password));
    EXPECT_LT(Down(dialog, password), Down(dialog, ok));
    if (asks_staff) {
      EXPECT_EQ(TabChain(staff, 4), (std::vector<std::string>{"sle_userid", "sle_password", "cb_ok", "cb_cancel"}));
    } else {
      EXPECT_EQ(TabChain(password, 3), (std::vector<std::string>{"sle_password", "cb_ok", "cb_cancel"}));
    }
  }
  // What the dialog shows of the staff number: the field's text or the
  // user line.
  static std::string StaffShown(QWidget* dialog) {
    if (auto* staff = Drawn<QLineEdit>(dialog, "sle_userid")) return staff->text().toStdString();
    auto* user = Drawn<QLabel>(dialog, "st_user");
    return user == nullptr ? "" : user->text().toStdString();
  }
};

TEST_P(PasswordDialogs, TakeTheStaffNumberTabAndThePasswordUnseen) {
  const PasswordCase& c = GetParam();
  const bool asks_staff = *c.staff != '\0';
  const std::string staff_shown = asks_staff ? c.staff : "工号：10007  姓名：陈丽华";
  std::string title;
  QString refusal;
  bool asked_again = false;
  OnDialog([&](QWidget* dialog) {
    Settle();
    title = dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->objectName().toStdString(), c.window);
    ExpectTheOrder(dialog, asks_staff);
    if (asks_staff) {
      EXPECT_EQ(Focused(), "sle_userid");
      Type(c.staff);
      Press(Qt::Key_Tab);
    }
    EXPECT_EQ(Focused(), "sle_password");
    Type(c.password);
    EXPECT_EQ(StaffShown(dialog), staff_shown);
    EXPECT_EQ(WhereSeen(c.password), "");
    EXPECT_TRUE(Drawn<QLineEdit>(dialog, "sle_password")->hasFocus());
    Screenshot(*dialog, std::string("password-") + c.window);
    if (!c.granted || *c.again != '\0') {
      OnDialog([&, dialog](QWidget* box) {
        refusal = BoxText(box);
        EXPECT_EQ(WhereSeen(c.password), "");
        QTest::keyClick(box, Qt::Key_Return);
        OnDialog([&, dialog](QWidget* again) {
          Settle();
          asked_again = again == dialog;
          EXPECT_EQ(again->windowTitle().toStdString(), title);
          EXPECT_EQ(StaffShown(again), staff_shown);
          auto* password = Drawn<QLineEdit>(again, "sle_password");
          ASSERT_NE(password, nullptr);
          EXPECT_TRUE(password->text().isEmpty());
          EXPECT_EQ(password->echoMode(), QLineEdit::Password);
          EXPECT_EQ(Focused(), "sle_password");
          ExpectTheOrder(again, asks_staff);
          Screenshot(*again, std::string("password-again-") + c.window);
          if (*c.again == '\0') {
            Press(Qt::Key_Escape);
            return;
          }
          Type(c.again);
          EXPECT_EQ(WhereSeen(c.again), "");
          EXPECT_EQ(StaffShown(again), staff_shown);
          Press(Qt::Key_Return);
        });
      });
    }
    Press(Qt::Key_Return);
  });
  bool granted = false;
  if (std::string(c.window) == "w_login") {
    person->board().Act("test", [&] { rt::OpenWithParm("w_login", app->login()); });
    granted = host::message().doubleparm.AsReal() == 1;
  } else {
    person->board().Act("test", [&] { granted = host::AskAuthorisation(); });
  }
  Settle();
  EXPECT_EQ(title, std::string(c.window) == "w_login" ? "请重新登录" : "授权");
  EXPECT_EQ(granted, c.granted);
  EXPECT_FALSE(rt::Env().FindOpenWindow(c.window).IsValid());
  if (!c.granted || *c.again != '\0') {
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(asked_again);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PasswordDialogs, ::testing::ValuesIn(kPasswords),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::gui_testing

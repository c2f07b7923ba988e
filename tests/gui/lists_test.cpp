// The lists and the outlook bar of the module's windows on the desktop: the
// headings at the definition's widths, the rows the engine selects and its
// current row, the colours of the rows, the inspection query's crosstab
// with its built columns, and the bar's groups with their items, whose
// clicks open the record types' lists.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include "app/gui/layout_style.h"
#include "app/gui/outlook_bar_view.h"
#include "module/evaluation_windows/w_hlzlpj_hlzljccx.h"
#include "tests/gui/main_window_fixture.h"

namespace kestrova::gui_testing {
namespace {

using ListsOnTheDesktop = MainWindowTest;

// The row's cell of column `c`, as a person clicks it.
void ClickCell(QTableWidget* table, int row, int c, bool twice = false) {
  const QPoint at = table->visualItemRect(table->item(row, c)).center();
  if (twice) {
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  } else {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  }
}

bool Selected(QTableWidget* table, int row) { return table->selectionModel()->isRowSelected(row, QModelIndex()); }

TEST_F(ListsOnTheDesktop, TheListHasTheDefinitionsHeadingsAndWidthsAndTheEnginesSelection) {
  app::gui::ListTable* list = List();
  ASSERT_NE(list, nullptr);
  rt::DataWindowControl& dw = *window->dw_1;
  const std::vector<app::ShownField> fields = app::ShownFields(dw, 1);
  ASSERT_EQ(list->columnCount(), static_cast<int>(fields.size()));
  for (int c = 0; c + 1 < list->columnCount(); ++c) {  // the last one stretches
    EXPECT_EQ(list->horizontalHeaderItem(c)->text().toStdString(), fields[c].label);
    EXPECT_GE(list->columnWidth(c),
              std::max(24, app::gui::PixelsAcross(app::gui::NumberOf(dw.Describe(fields[c].name + ".width")))))
        << fields[c].name;
  }
  ASSERT_GE(dw.GetRow(), 1);
  EXPECT_TRUE(list->verticalHeaderItem(static_cast<int>(dw.GetRow() - 1))->text().startsWith("▶"));

  // The grid's click selects the row, a second click deselects it; the
  // table follows the engine, not Qt's own selection.
  for (const bool selected : {true, false}) {
    ClickCell(List(), 0, 1);
    Settle();
    EXPECT_EQ(dw.IsSelected(1), selected);
    EXPECT_EQ(Selected(List(), 0), selected);
    EXPECT_EQ(window->cb_delete->enabled, selected);
  }
  dw.SelectRow(1, true);
  person->board().RedrawAll();
  EXPECT_TRUE(Selected(List(), 0)) << "a script's selection is drawn";
}

// A column opens wide enough for its heading and its texts (dates and
// times whole), and the person may still make it wider or narrower.
TEST_F(ListsOnTheDesktop, ColumnsOpenWideEnoughForTheirTextsAndStayResizable) {
  app::gui::ListTable* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->rowCount(), 0);
  const QFontMetrics metrics(list->font());
  int date_times = 0;
  for (int c = 0; c < list->columnCount(); ++c) {
    const QString heading = list->horizontalHeaderItem(c)->text();
    EXPECT_GE(list->columnWidth(c), QFontMetrics(list->horizontalHeader()->font()).horizontalAdvance(heading))
        << heading.toStdString();
    for (int r = 0; r < list->rowCount(); ++r) {
      const QString text = list->item(r, c)->text();
      if (!QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d)").match(text).hasMatch()) continue;
      ++date_times;
      EXPECT_GT(list->columnWidth(c), metrics.horizontalAdvance(text)) << heading.toStdString() << ": " << text.toStdString();
    }
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(c), QHeaderView::Interactive) << heading.toStdString();
  }
  EXPECT_GT(date_times, 0) << "the defect list shows when each defect happened";
  Screenshot(*frame, "list-columns-fitted");
  list->horizontalHeader()->resizeSection(2, 300);
  EXPECT_EQ(list->columnWidth(2), 300);
}

TEST_F(ListsOnTheDesktop, HeadingsAndRowsRaiseTheControlsMouseEvents) {
  RecordEvents({"clicked", "doubleclicked", "rbuttondown", "ue_keydown"});
  app::gui::ListTable* list = List();
  ASSERT_NE(list, nullptr);
  // A double click on a heading: its click, then its doubleclicked on the
  // heading's text (which sorts the list).
  const int heading = 1;
  const std::string text = list->fields()[heading].label_object;
  ASSERT_FALSE(text.empty());
  const QPoint at(list->horizontalHeader()->sectionViewportPosition(heading) + 5,
                  list->horizontalHeader()->height() / 2);
  QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {}, at);
  Settle();
  ASSERT_EQ(Raised("doubleclicked").size(), 1u);
  EXPECT_EQ(Raised("doubleclicked")[0].args[2], "0");
  EXPECT_EQ(Raised("doubleclicked")[0].args[3], text);
  ASSERT_FALSE(Raised("clicked").empty());
  EXPECT_EQ(Raised("clicked")[0].args[3], text);

  // The right button on a row's cell.
  ForgetEvents();
  list = List();
  const std::string column = list->fields()[2].name;  // the list is drawn anew after the event
  const QRect cell = list->visualItemRect(list->item(0, 2));
  QContextMenuEvent press(QContextMenuEvent::Mouse, cell.center(), list->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(list->viewport(), &press);
  Settle();
  ASSERT_EQ(Raised("rbuttondown").size(), 1u);
  EXPECT_EQ(Raised("rbuttondown")[0].args[2], "1");
  EXPECT_EQ(Raised("rbuttondown")[0].args[3], column);

  // Enter in the list is the control's key, and then opens the current
  // row as the double click does.
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Return);
  Settle();
  ASSERT_EQ(Raised("ue_keydown").size(), 1u);
  EXPECT_EQ(Raised("ue_keydown")[0].args[0], "13");
  ASSERT_EQ(Raised("doubleclicked").size(), 1u);
  EXPECT_EQ(Raised("doubleclicked")[0].args[2], "1");
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  // Back to the list, from the bar.
  auto* bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->Entry("护理缺陷上报")).center());
  Settle();
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");

  // A double click on a row raises one click and one doubleclicked, which
  // opens the record, however the list is drawn anew between the presses.
  ForgetEvents();
  OpenRow(0);
  EXPECT_EQ(Raised("clicked").size(), 1u);
  EXPECT_EQ(Raised("doubleclicked").size(), 1u);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
}

// A column that the definition keeps for the scripts, without a place in
// its layout, is no column of the table.
TEST_F(ListsOnTheDesktop, AColumnWithoutAPlaceIsNotATableColumn) {
  rt::DataWindowControl& dw = *window->dw_1;
  ASSERT_EQ(dw.SetDataObject("d_vomrak_fsz"), 1);
  ASSERT_EQ(dw.InsertRow(0), 1);
  person->board().RedrawAll();
  ASSERT_NE(List(), nullptr);
  std::vector<std::string> names;
  for (const app::ShownField& field : List()->fields()) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ksmc2", "id", "xm", "hsjb", "nj", "xzzw", "jszc"}));
  EXPECT_EQ(List()->columnCount(), 7);
}

// The current cell of a list whose columns may be typed into holds an
// editor: typing there is the control's editchanged, a click on another
// cell takes the text.
TEST_F(ListsOnTheDesktop, TheCurrentCellOfAListIsTypedInto) {
  rt::DataWindowControl& dw = *window->dw_1;
  ASSERT_EQ(dw.SetDataObject("d_vomrak_fsz"), 1);
  ASSERT_EQ(dw.InsertRow(0), 1);
  ASSERT_EQ(dw.InsertRow(0), 2);
  dw.SetRow(1);
  dw.SetColumn("xm");
  dw.SetFocus();
  person->board().RedrawAll();
  RecordEvents({"editchanged", "itemchanged"});
  ASSERT_NE(List(), nullptr);
  auto* name = qobject_cast<QLineEdit*>(Editor("xm"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(List()->indexAt(name->geometry().center()).row(), 0) << "in the current row's cell";
  EXPECT_EQ(QApplication::focusWidget(), name);
  TypeText(name, "田小雨");
  EXPECT_EQ(Raised("editchanged").size(), 3u);
  EXPECT_EQ(dw.GetText(), "田小雨");
  ClickCell(List(), 1, 0);
  Settle();
  ASSERT_EQ(Raised("itemchanged").size(), 1u);
  EXPECT_EQ(dw.GetItemString(1, "xm").AsString(), "田小雨");
  EXPECT_EQ(List()->item(0, static_cast<int>(std::find_if(List()->fields().begin(), List()->fields().end(),
                                                          [](const app::ShownField& f) { return f.name == "xm"; }) -
                                             List()->fields().begin()))
                ->text()
                .toStdString(),
            "田小雨");
}

// The captions the bar draws under each heading, depth first.
QStringList Drawn(QTreeWidget* bar) {
  QStringList drawn;
  for (QTreeWidgetItemIterator it(bar); *it != nullptr; ++it) {
    QString indent;
    for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) indent += "  ";
    drawn << indent + (*it)->text(0);
  }
  return drawn;
}

// From the keyboard: Tab leaves the list for the next control, Enter on
// the list opens its current row as the double click does; in the bar the
// arrows move to an item, Enter or Space chooses it, and the highlight is
// on the item shown all the while.
TEST_F(ListsOnTheDesktop, TheListAndTheBarAreWorkedFromTheKeyboard) {
  auto* bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  ASSERT_NE(bar, nullptr);
  // The highlighted entries of the bar, by their captions.
  auto highlighted = [&] {
    QStringList captions;
    for (QTreeWidgetItem* entry : View().findChild<app::gui::OutlookBarView*>("dw_bar")->selectedItems()) {
      captions << entry->data(0, Qt::UserRole + 1).toString();
    }
    return captions.join(",").toStdString();
  };
  EXPECT_EQ(highlighted(), "护理缺陷上报");
  bar->setFocus();
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(highlighted(), "护理缺陷上报") << "moving to an item is no choice";
  EXPECT_EQ(window->dw_bar->ii_iconid, 10);
  Press(Qt::Key_Return);
  EXPECT_EQ(window->dw_1->DataObject(), "d_ywbgsbcx");
  EXPECT_EQ(highlighted(), "意外拔管上报");
  EXPECT_EQ(Focused(), "dw_bar");
  Press(Qt::Key_Up);
  Press(Qt::Key_Space);
  EXPECT_EQ(window->dw_bar->ii_iconid, 15);
  EXPECT_EQ(highlighted(), "护理近似错误上报");
  Press(Qt::Key_Up);
  Press(Qt::Key_Enter);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");
  Screenshot(*frame, "bar-chosen-from-the-keyboard");

  app::gui::ListTable* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->rowCount(), 1);
  list->setFocus();
  Press(Qt::Key_Tab);
  QWidget* now = QApplication::focusWidget();
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(now == List() || List()->isAncestorOf(now)) << "Tab stayed in the list: " << Focused();
  List()->setFocus();
  Press(Qt::Key_Return);
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsb") << "Enter opens the current row";
}

TEST_F(ListsOnTheDesktop, TheBarShowsItsGroupsAndItsClicksOpenTheirLists) {
  auto* bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->topLevelItemCount(), 1);
  EXPECT_EQ(bar->topLevelItem(0)->text(0).toStdString(), "质量控制");
  QStringList drawn = Drawn(bar);
  EXPECT_EQ(drawn.value(1).toStdString(), "  护理缺陷上报  ◀") << drawn.join("|").toStdString();
  EXPECT_TRUE(drawn.contains("  护理质量评价")) << drawn.join("|").toStdString();

  // An item of the open group: its list.
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->Entry("意外拔管上报")).center());
  Settle();
  EXPECT_EQ(window->dw_1->DataObject(), "d_ywbgsbcx");
  EXPECT_EQ(window->dw_bar->ii_iconid, 20);
  bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  EXPECT_TRUE(bar->Entry("意外拔管上报")->text(0).endsWith("◀"));
  EXPECT_FALSE(bar->Entry("护理缺陷上报")->text(0).endsWith("◀"));

  // The evaluation group opens under its parent item, on its first item.
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->Entry("护理质量评价")).center());
  Settle();
  bar = View().findChild<app::gui::OutlookBarView*>("dw_bar");
  drawn = Drawn(bar);
  ASSERT_GE(window->dw_bar->RowCount(), 1);
  const QString first = QString::fromStdString(window->dw_bar->DisplayText(1, "icontext"));
  EXPECT_TRUE(drawn.contains("    " + first + "  ◀")) << drawn.join("|").toStdString();
  EXPECT_EQ(bar->Entry(first)->parent(), bar->Entry("护理质量评价"));
  const std::string evaluation_list = window->dw_1->DataObject();
  EXPECT_NE(evaluation_list, "d_ywbgsbcx");

  // An item of the closed report group: clicked there, its list again.
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->Entry("护理缺陷上报")).center());
  Settle();
  EXPECT_EQ(window->dw_1->DataObject(), "d_hlqxsbcx");
  EXPECT_EQ(window->dw_bar->ii_iconid, 10);
}

// The inspection query over two inspections of the head nurse's
// department: one of 98 points, one of 88, below 91 and so drawn red.
class InspectionCrosstab : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    AddInspection(7101, "2026-05-01 10:00:00", {{"a011", "-2"}});
    AddInspection(7102, "2026-06-01 10:00:00", {{"a011", "-8"}, {"b011", "-4"}});
    OpenFromMenu("w_hlzlpj_hlzljccx");
    query = rt::Env().FindOpenWindow("w_hlzlpj_hlzljccx").As<w_hlzlpj_hlzljccx>();
    ASSERT_TRUE(query.IsValid());
    query->uo_1->em_1->text = "2026-01-01";
    query->uo_1->em_2->text = "2026-12-31";
    auto* retrieve = ViewOf("w_hlzlpj_hlzljccx")->findChild<QPushButton*>("cb_js");
    ASSERT_NE(retrieve, nullptr);
    retrieve->click();
    Settle();
    ASSERT_EQ(query->dw_1->RowCount(), 2);
  }

  struct Item {
    const char* csdm;
    const char* csz2;
  };
  void AddInspection(int jlxh, const std::string& moment, const std::vector<Item>& items) {
    Exec("INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh) VALUES (" + std::to_string(jlxh) +
         ", '0101', TO_DATE('" + moment + "', 'yyyy-mm-dd hh24:mi:ss'), 1)");
    for (const Item& item : items) {
      Exec("INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz2) VALUES (" + std::to_string(jlxh) + ", '" +
           item.csdm + "', 'number', " + item.csz2 + ")");
    }
  }
  void Exec(const std::string& sql) {
    host::n_cst_tr& sqlca = app->sqlca();
    ASSERT_EQ(sqlca.Execute(sql), 0) << sqlca.sqlerrtext() << "\n" << sql;
    ASSERT_EQ(sqlca.Commit(), 0) << sqlca.sqlerrtext();
  }
  app::gui::ListTable* Crosstab() {
    app::gui::DataWindowWidget* grid = ViewOf("w_hlzlpj_hlzljccx")->Grid("dw_1");
    return grid == nullptr ? nullptr : grid->Table();
  }

  rt::Ref<w_hlzlpj_hlzljccx> query;
};

TEST_F(InspectionCrosstab, ShowsTheBuiltColumnsBeforeTheScoreAndTheLowScoreRed) {
  app::gui::ListTable* table = Crosstab();
  ASSERT_NE(table, nullptr);
  QStringList headings;
  for (int c = 0; c < table->columnCount(); ++c) headings << table->horizontalHeaderItem(c)->text();
  // The built columns, one per item met (in the order of their headings),
  // follow the row columns; the score computed from them comes last.
  rt::DataWindowControl& dw = *query->dw_1;
  std::vector<std::string> built;
  for (std::string name = "kf"; dw.Describe(name + ".type") == "column";
       name = "kf_" + std::to_string(built.size())) {
    built.push_back(name);
  }
  ASSERT_EQ(built.size(), 2u) << "病区管理 and 基础护理 were scored";
  const int after = static_cast<int>(headings.indexOf("打印次数")) + 1;
  ASSERT_GT(after, 0) << headings.join(",").toStdString();
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(headings.value(after + static_cast<int>(i)).toStdString(), dw.Describe(built[i] + "_t.text"));
  }
  EXPECT_TRUE(headings.contains("病区管理") && headings.contains("基础护理")) << headings.join(",").toStdString();
  EXPECT_EQ(headings.indexOf("得分"), after + static_cast<int>(built.size()));
  for (int r = 0; r < table->rowCount(); ++r) {
    const long row = r + 1;
    const bool low = dw.DisplayText(row, "compute_df") == "88";
    for (int c = 0; c < table->columnCount(); ++c) {
      EXPECT_EQ(table->item(r, c)->foreground().color(), low ? QColor(255, 0, 0) : QColor(0, 0, 0))
          << "row " << row << " column " << c;
    }
    for (size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(table->item(r, after + static_cast<int>(i))->text().toStdString(), dw.DisplayText(row, built[i]));
    }
  }
  // The query's click selects one row.
  ClickCell(table, 1, 0);
  Settle();
  EXPECT_TRUE(query->dw_1->IsSelected(2));
  EXPECT_TRUE(Selected(Crosstab(), 1));
  EXPECT_FALSE(Selected(Crosstab(), 0));
  // The record count and the condition above the rows.
  auto* titles = ViewOf("w_hlzlpj_hlzljccx")->Grid("dw_1")->findChild<QWidget*>("titles");
  ASSERT_NE(titles, nullptr);
  QStringList lines;
  for (QLabel* line : titles->findChildren<QLabel*>()) lines << line->text();
  EXPECT_TRUE(lines.join("|").contains("合计记录数：2 条")) << lines.join("|").toStdString();
  Screenshot(*frame, "inspection-crosstab-list");
}

}  // namespace
}  // namespace kestrova::gui_testing

// The free forms of the main window on the desktop: laid out from their
// definitions (bands, texts in their colours and places, fields with their
// masks, tab order and read-only state, buttons over their labels) in a
// scrolled area that reaches the form's end, and the events a person
// raises in them, the edit pop-up menu included.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "app/gui/layout_style.h"
#include "tests/gui/main_window_fixture.h"

namespace kestrova::gui_testing {
namespace {

using FormsOnTheDesktop = MainWindowTest;

// Where a label's text is drawn: inside the label, which cuts off what
// goes beyond it.
QRect DrawnText(const QLabel& label) {
  const QRect inside = label.contentsRect().translated(label.pos());
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  return label.fontMetrics().boundingRect(inside, flags, label.text()) & inside;
}

TEST_F(FormsOnTheDesktop, TheReportFormScrollsToItsEndAndNoTextIsDrawnOverAnother) {
  OpenRow(0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  app::gui::FormCanvas* form = Form();
  ASSERT_NE(form, nullptr);
  // The four bands one under the other: as tall as their heights together.
  int bands = 0;
  for (const char* band : {"header", "detail", "summary", "footer"}) {
    bands += app::gui::PixelsDown(app::gui::NumberOf(window->dw_1->Describe(std::string("datawindow.") + band + ".height")));
  }
  EXPECT_GE(form->height(), bands);
  auto* scroll = Grid()->findChild<QScrollArea*>("scroll");
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(form->height(), scroll->viewport()->height()) << "the form fits; nothing to scroll";
  // Scrolled to its end, the last field and the page count of the footer
  // are in sight.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  const QRect seen(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
  for (const char* last : {"clyj", "compute_1"}) {
    auto* object = form->findChild<QWidget*>(last);
    ASSERT_NE(object, nullptr) << last;
    EXPECT_TRUE(seen.contains(object->geometry())) << last;
  }
  // No two texts are drawn over each other ("NO：" beside the centred title).
  std::vector<QLabel*> labels;
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (label->isVisibleTo(form) && !label->text().isEmpty()) labels.push_back(label);
  }
  for (size_t a = 0; a < labels.size(); ++a) {
    for (size_t b = a + 1; b < labels.size(); ++b) {
      EXPECT_FALSE(DrawnText(*labels[a]).intersects(DrawnText(*labels[b])))
          << labels[a]->text().toStdString() << " / " << labels[b]->text().toStdString();
    }
  }
  auto* number = form->findChild<QLabel*>("t_1");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text().toStdString(), "NO：");
  EXPECT_TRUE(number->alignment() & Qt::AlignRight);
  Screenshot(*form, "main-window-report-form-whole");
}

// What each kind of field of a new defect report is drawn as.
struct FieldCase {
  const char* column;
  bool multi_line;
  bool editable;
  const char* input_mask;  // "" for none
};

const FieldCase kFields[] = {
    {"ksmc", false, true, ""},
    {"fssj", false, true, "0000-00-00    00:00"},
    {"hzxx", true, false, ""},   // out of the tab order, filled by its button
    {"fsjg", true, true, ""},    // 发生经过: wrapped, readable to its end
    {"qxfl", false, true, ""},
    {"yyfx", true, false, ""},
};

TEST_F(FormsOnTheDesktop, FieldsAreDrawnAsTheirEditStyleAndTabOrderSay) {
  NewReport();
  for (const FieldCase& c : kFields) {
    QWidget* editor = Editor(c.column);
    ASSERT_NE(editor, nullptr) << c.column;
    if (c.multi_line) {
      QTextEdit* text = Text(c.column);
      ASSERT_NE(text, nullptr) << c.column;
      EXPECT_EQ(text->lineWrapMode(), QTextEdit::WidgetWidth) << c.column;
      EXPECT_EQ(text->isReadOnly(), !c.editable) << c.column;
    } else {
      QLineEdit* line = Line(c.column);
      ASSERT_NE(line, nullptr) << c.column;
      EXPECT_EQ(line->isReadOnly(), !c.editable) << c.column;
      EXPECT_EQ(line->inputMask().toStdString().substr(0, std::string(c.input_mask).size()), c.input_mask)
          << c.column;
    }
    EXPECT_EQ(editor->focusPolicy() == Qt::StrongFocus, c.editable) << c.column;
  }
  // Tab goes from field to field in the definition's tab sequence.
  std::vector<std::pair<int32_t, std::string>> sequence;
  for (const app::ShownField& field : app::ShownFields(*window->dw_1, 1)) {
    const int32_t tab = app::gui::NumberOf(window->dw_1->Describe(field.name + ".tabsequence"));
    if (field.column && tab > 0 && window->dw_1->IsEditable(1, window->dw_1->ColumnNumber(field.name))) {
      sequence.emplace_back(tab, field.name);
    }
  }
  std::sort(sequence.begin(), sequence.end());
  ASSERT_GE(sequence.size(), 3u);
  QWidget* at = Editor(sequence.front().second.c_str());
  for (size_t i = 1; i < sequence.size(); ++i) {
    at = at->nextInFocusChain();
    while (at != nullptr && at->focusPolicy() != Qt::StrongFocus) at = at->nextInFocusChain();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->objectName().toStdString(), sequence[i].second) << "after " << sequence[i - 1].second;
  }
}

// After New the person types at once into the first field of the tab
// order; Tab then stops at the form's own buttons where they stand among
// the fields, and Space or Enter on one clicks it.
TEST_F(FormsOnTheDesktop, NewStartsInTheFirstFieldAndTabStopsAtTheFormsButtons) {
  View().findChild<QPushButton*>("cb_new")->setFocus();
  NewReport();
  ASSERT_NE(Form(), nullptr);
  ASSERT_NE(Form()->FirstField(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), Form()->FirstField()) << Focused();
  Screenshot(*frame, "new-report-first-field");

  // The chain from the first field round the form: every enabled button
  // in it, each between what the form shows before and after it.
  std::vector<QWidget*> chain;
  for (QWidget* at = Form()->nextInFocusChain(); at != Form() && chain.size() < 500; at = at->nextInFocusChain()) {
    if (!Form()->isAncestorOf(at)) continue;
    if (at->isVisibleTo(Form()) && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)) chain.push_back(at);
  }
  // How far down and across the form the widget stands, as it is read.
  auto place = [&](QWidget* widget) { return widget->geometry(); };
  int buttons = 0;
  for (QPushButton* button : Form()->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(Form()) || !button->isEnabled()) continue;
    ++buttons;
    const auto at = std::find(chain.begin(), chain.end(), button);
    ASSERT_NE(at, chain.end()) << button->text().toStdString() << " is no stop of Tab";
    if (at + 1 != chain.end()) {
      EXPECT_LE(place(button).center().y(), place(*(at + 1)).bottom()) << button->text().toStdString();
    }
  }
  EXPECT_GE(buttons, 4) << "the report's date, staff and cause buttons";

  // Tab from the field before 发生时间 reaches it, and Space clicks it.
  QPushButton* dated = FormButton("发生时间");
  ASSERT_NE(dated, nullptr);
  const auto at = std::find(chain.begin(), chain.end(), dated);
  ASSERT_NE(at, chain.begin());
  (*(at - 1))->setFocus();
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), FormButton("发生时间")) << Focused();
  std::string opened;
  OnDialog([&](QWidget* dialog) {
    opened = dialog->objectName().toStdString();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Press(Qt::Key_Space);
  EXPECT_EQ(opened, "w_date");
}

TEST_F(FormsOnTheDesktop, TextsTakeTheirColoursAndButtonsLieOverTheirLabels) {
  // The stored report is signed: its load colours the labels, and its
  // buttons are hidden, so that the labels under them show.
  OpenRow(0);
  ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  // A colour the module gives a label (a constant, or an expression on
  // the row) is the colour it is drawn in.
  ASSERT_EQ(window->dw_1->Modify("qxfl_t.color=255 fsjg_.color='0~tif(isnull(hszqm),0,32768)'"), "");
  person->board().RedrawAll();
  for (QLabel* label : Form()->findChildren<QLabel*>()) {
    const std::string name = label->objectName().toStdString();
    if (window->dw_1->Describe(name + ".type") != "text") continue;
    const auto colour = app::gui::ColourOf(window->dw_1->EvaluateProperty(name, "color", 1));
    ASSERT_TRUE(colour.has_value()) << name;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), *colour) << name;
  }
  ASSERT_NE(Form()->findChild<QLabel*>("fsjg_"), nullptr);
  EXPECT_EQ(Form()->findChild<QLabel*>("qxfl_t")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Form()->findChild<QLabel*>("fsjg_")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  auto* label = Form()->findChild<QLabel*>("qxfl_t");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(FormButton("缺陷分类"), nullptr);
  EXPECT_EQ(Form()->childAt(label->geometry().center()), label);
  // The page count of the footer shows its expression's value.
  auto* pages = Form()->findChild<QLabel*>("compute_1");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->text().toStdString(), window->dw_1->DisplayText(1, "compute_1"));

  // 缺陷分类 of a new report: the button stands where its label does and
  // covers it.
  NewReport();
  QPushButton* button = FormButton("缺陷分类");
  label = Form()->findChild<QLabel*>("qxfl_t");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(button->geometry(), label->geometry());
  EXPECT_EQ(Form()->childAt(label->geometry().center()), button);
}

TEST_F(FormsOnTheDesktop, AReadOnlyOrDisabledFormTakesNoTyping) {
  NewReport();
  ASSERT_FALSE(Line("qxfl")->isReadOnly());
  for (const bool disabled : {false, true}) {
    if (disabled) {
      window->dw_1->Modify("datawindow.readonly=no");
      window->dw_1->enabled = false;
    } else {
      EXPECT_EQ(window->dw_1->Modify("datawindow.readonly=yes"), "");
    }
    person->board().RedrawAll();
    for (const char* column : {"ksmc", "qxfl"}) {
      ASSERT_NE(Line(column), nullptr) << column;
      EXPECT_TRUE(Line(column)->isReadOnly()) << column << (disabled ? " disabled" : " read-only");
    }
    ASSERT_NE(Text("fsjg"), nullptr);
    EXPECT_TRUE(Text("fsjg")->isReadOnly());
  }
}

TEST_F(FormsOnTheDesktop, KeystrokesLeavingClicksAndEnterRaiseTheirEvents) {
  NewReport();
  RecordEvents({"clicked", "editchanged", "itemchanged", "ue_keydown", "buttonclicked"});
  // A click into 发生经过 makes it current.
  QTextEdit* happened = Text("fsjg");
  ASSERT_NE(happened, nullptr);
  QTest::mouseClick(happened->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  Settle();
  ASSERT_EQ(Raised("clicked").size(), 1u);
  EXPECT_EQ(Raised("clicked")[0].args[2], "1");
  EXPECT_EQ(Raised("clicked")[0].args[3], "fsjg");
  EXPECT_EQ(window->dw_1->GetColumnName(), "fsjg");
  ASSERT_EQ(QApplication::focusWidget(), Text("fsjg")) << "the focus follows the current field";

  // One editchanged per keystroke, with the text so far; nothing accepted.
  TypeText(Text("fsjg"), "补液");
  const std::vector<RaisedEvent> changes = Raised("editchanged");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].args[2], "补");
  EXPECT_EQ(changes[1].args[2], "补液");
  EXPECT_TRUE(Raised("itemchanged").empty());
  EXPECT_TRUE(window->dw_1->EditPending());
  EXPECT_TRUE(View().findChild<QPushButton*>("cb_save")->isEnabled()) << "unsaved as soon as typed";

  // Tab to the next field of the form: the text is accepted once.
  QTest::keyClick(Text("fsjg"), Qt::Key_Tab);
  Settle();
  ASSERT_EQ(Raised("itemchanged").size(), 1u);
  EXPECT_EQ(Raised("itemchanged")[0].args[1], "fsjg");
  EXPECT_EQ(Raised("itemchanged")[0].args[2], "补液");
  EXPECT_EQ(window->dw_1->DisplayText(1, "fsjg"), "补液");
  EXPECT_TRUE(window->cb_save->enabled);
  // On to the look-up button over the next field's label, then the field.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), FormButton("缺陷分类")) << Focused();
  Press(Qt::Key_Tab);
  EXPECT_EQ(window->dw_1->GetColumnName(), "qxfl") << "the next in the tab order";

  // Enter in a one-line field is the control's key.
  QLineEdit* unit = Line("ksmc");
  ASSERT_NE(unit, nullptr);
  FocusField("ksmc");
  WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });  // the department look-up
  QTest::keyClick(Line("ksmc"), Qt::Key_Return);
  Settle();
  ASSERT_EQ(Raised("ue_keydown").size(), 1u);
  EXPECT_EQ(Raised("ue_keydown")[0].args[0], "13");

  // A button of the form raises buttonclicked with its name.
  WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });  // the date window
  ASSERT_NE(FormButton("发现时间"), nullptr);
  FormButton("发现时间")->click();
  Settle();
  ASSERT_EQ(Raised("buttonclicked").size(), 1u);
  EXPECT_EQ(Raised("buttonclicked")[0].args[2], "calendar_fxsj");
}

TEST_F(FormsOnTheDesktop, TheRightButtonPopsTheEditMenuWhoseCopyAndPasteWork) {
  NewReport();
  RecordEvents({"rbuttondown"});
  FocusField("fsjg");
  TypeText(Text("fsjg"), "夜班输液未核对腕带");
  // The person selects 输液 and copies it through the pop-up menu.
  QTextCursor cursor = Text("fsjg")->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  Text("fsjg")->setTextCursor(cursor);
  QString menu;
  ChooseFromPopUp("m_copy", &menu);
  RightClick(Text("fsjg"));
  Settle();
  ASSERT_EQ(Raised("rbuttondown").size(), 1u);
  EXPECT_EQ(Raised("rbuttondown")[0].args[3], "fsjg");
  EXPECT_EQ(menu.toStdString(), "m_edit:m_cut,m_copy,m_paste,m_selectall");
  EXPECT_EQ(rt::Env().clipboard(), "输液");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "输液");
  EXPECT_EQ(window->dw_1->GetText(), "夜班输液未核对腕带") << "copying leaves the text";

  // Pasted into 缺陷分类 through the same menu, as typed there.
  FocusField("qxfl");
  ASSERT_EQ(window->dw_1->GetColumnName(), "qxfl");
  ChooseFromPopUp("m_paste", &menu);
  RightClick(Line("qxfl"));
  Settle();
  EXPECT_EQ(window->dw_1->GetText(), "输液");
  ASSERT_NE(Line("qxfl"), nullptr);
  EXPECT_EQ(Line("qxfl")->text().toStdString(), "输液") << "the pasted text is drawn";
  EXPECT_EQ(window->dw_1->DisplayText(1, "fsjg"), "夜班输液未核对腕带") << "leaving 发生经过 accepted it";
}

// The cause analysis dialog's rows are small forms, laid out as their
// detail band is: a button over each label and the fields beside them,
// typed into as the form's fields are.
// The edit pop-up opens where the right button was pressed, wherever in
// the field that is.
TEST_F(FormsOnTheDesktop, TheRightButtonsMenuOpensAtThePointer) {
  NewReport();
  FocusField("fsjg");
  QWidget* viewport = Text("fsjg")->viewport();
  for (const QPoint where : {QPoint(30, 20), QPoint(viewport->width() - 40, viewport->height() / 2)}) {
    const QPoint pointer = viewport->mapToGlobal(where);
    QString menu;
    QPoint opened;
    ChooseFromPopUp("m_selectall", &menu, 200, &opened);
    RightClick(Text("fsjg"), where);
    Settle();
    EXPECT_EQ(menu.toStdString(), "m_edit:m_cut,m_copy,m_paste,m_selectall");
    EXPECT_EQ(opened, pointer) << "pressed at " << pointer.x() << "," << pointer.y() << ", opened at " << opened.x()
                               << "," << opened.y();
    viewport = Text("fsjg")->viewport();
  }
}

TEST_F(FormsOnTheDesktop, ADetailDialogsRowsAreTypedIntoAsSmallForms) {
  NewReport();
  // The analysis follows the primary cause's class, chosen before.
  window->dw_1->SetItem(1, "syyyfl", rt::Value("未严格执行查对制度"));
  QStringList buttons;
  WhenModal([&](QWidget* dialog) {
    auto row_field = [dialog](const char* column) -> QWidget* {
      for (QWidget* widget : dialog->findChildren<QWidget*>("dw_1")) {
        if (auto* grid = dynamic_cast<app::gui::DataWindowWidget*>(widget); grid != nullptr && grid->Form()) {
          return grid->FieldEditor(column);
        }
      }
      return nullptr;
    };
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->parentWidget()->objectName() == "form") buttons << button->text();
    }
    const std::pair<const char*, QString> typed[] = {
        {"yydj", "首要原因"}, {"yydx", "护士"}, {"yysm", "输液前未核对腕带"}, {"yydj", ""}};
    for (const auto& [column, text] : typed) {
      QApplication::setActiveWindow(dialog);
      QWidget* field = row_field(column);
      if (field == nullptr) QTest::keyClick(dialog, Qt::Key_Escape);
      ASSERT_NE(field, nullptr) << column;
      field->setFocus(Qt::MouseFocusReason);  // leaving the last field accepts it
      Settle();
      if (!text.isEmpty()) TypeText(row_field(column), text);
    }
    Screenshot(*dialog, "cause-analysis-dialog");
    auto* ok = dialog->findChild<QPushButton*>("cb_ok");
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  ASSERT_NE(FormButton("原因分析"), nullptr);
  FormButton("原因分析")->click();
  Settle();
  EXPECT_EQ(buttons, (QStringList{"原因等级", "原因对象", "原因说明"}));
  EXPECT_NE(window->dw_1->DisplayText(1, "yyfx").find("输液前未核对腕带"), std::string::npos)
      << window->dw_1->DisplayText(1, "yyfx");
}

// A drop-down list field (the template's kind of inspection) offers the
// display values of its code table; a choice is typed and accepted.
TEST_F(FormsOnTheDesktop, AChoiceFromADropDownListIsTakenAtOnce) {
  ASSERT_EQ(window->dw_1->SetDataObject("d_hlzlpj_hlzljcmb"), 1);
  ASSERT_EQ(window->dw_1->InsertRow(0), 1);
  person->board().RedrawAll();
  RecordEvents({"editchanged", "itemchanged"});
  auto* kind = qobject_cast<QComboBox*>(Editor("jcfl"));
  ASSERT_NE(kind, nullptr);
  ASSERT_TRUE(kind->isEnabled());
  QStringList items;
  for (int i = 0; i < kind->count(); ++i) items << kind->itemText(i);
  EXPECT_EQ(items, (QStringList{"护理质量检查", "专项护理质量检查"}));
  // The main window's click keeps a form that is no record form from
  // moving its cell; here the cell is made current as the template
  // editor's window does.
  window->dw_1->SetColumn("jcfl");
  window->dw_1->SetFocus();
  person->board().RedrawAll();
  kind = qobject_cast<QComboBox*>(Editor("jcfl"));
  ASSERT_NE(kind, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), kind);
  kind->setCurrentIndex(0);
  QTest::keyClick(kind, Qt::Key_Down);
  Settle();
  ASSERT_EQ(Raised("editchanged").size(), 1u);
  ASSERT_EQ(Raised("itemchanged").size(), 1u);
  EXPECT_EQ(Raised("itemchanged")[0].args[2], "专项护理质量检查");
  EXPECT_EQ(window->dw_1->GetItemString(1, "jcfl").AsString(), "专项护理质量检查");
  kind = qobject_cast<QComboBox*>(Editor("jcfl"));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->currentText().toStdString(), "专项护理质量检查");
}

// The form follows the module's calls: its drawing off keeps the last one,
// a hidden control is not drawn, SetFocus on a column puts the desktop's
// focus in its field.
TEST_F(FormsOnTheDesktop, RedrawVisibilityAndFocusFollowTheModule) {
  // While the module's focus stays, the person's focus stays too: on the
  // list's period field, drawn anew.
  auto* from = View().findChild<QLineEdit*>("em_1");
  ASSERT_NE(from, nullptr);
  from->setFocus();
  person->board().RedrawAll();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "em_1");

  NewReport();
  window->dw_1->SetRedraw(false);
  window->dw_1->SetItem(1, "qxfl", rt::Value("给药缺陷"));
  person->board().RedrawAll();
  ASSERT_NE(Line("qxfl"), nullptr);
  EXPECT_EQ(Line("qxfl")->text().toStdString(), "") << "drawing off: the last drawing stays";
  EXPECT_TRUE(Grid()->isVisibleTo(&View()));
  window->dw_1->SetRedraw(true);
  person->board().RedrawAll();
  EXPECT_EQ(Line("qxfl")->text().toStdString(), "给药缺陷");

  window->dw_1->visible = false;
  person->board().RedrawAll();
  EXPECT_EQ(Grid(), nullptr);
  window->dw_1->visible = true;
  person->board().RedrawAll();
  ASSERT_NE(Grid(), nullptr);

  for (const char* column : {"syyyfl", "ksmc"}) {
    window->dw_1->SetColumn(column);
    window->dw_1->SetFocus();
    person->board().RedrawAll();
    EXPECT_EQ(QApplication::focusWidget(), Editor(column)) << column;
  }
}

TEST_F(FormsOnTheDesktop, ADrawingAnewKeepsWhereTheFormWasScrolledTo) {
  NewReport();
  auto* scroll = Grid()->findChild<QScrollArea*>("scroll");
  ASSERT_NE(scroll, nullptr);
  const int down = scroll->verticalScrollBar()->maximum() / 2;
  ASSERT_GT(down, 0);
  scroll->verticalScrollBar()->setValue(down);
  person->board().RedrawAll();
  Settle();
  scroll = Grid()->findChild<QScrollArea*>("scroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), down);
}

// The window's own close box asks its closequery, which may keep it open.
TEST_F(FormsOnTheDesktop, TheWindowsCloseBoxAsksItsClosequery) {
  QMdiSubWindow* box = nullptr;
  for (QMdiSubWindow* sub : frame->findChildren<QMdiSubWindow*>()) {
    if (sub->widget() == &View()) box = sub;
  }
  ASSERT_NE(box, nullptr);
  for (const auto& [caption, closes] : {std::pair{"否(&N)", false}, std::pair{"是(&Y)", true}}) {
    QString asked;
    AnswerBox(caption, &asked);
    box->close();
    Settle();
    EXPECT_EQ(asked.toStdString(), "您确认要退出vomrak吗？") << caption;
    EXPECT_EQ(window.IsValid(), !closes) << caption;
  }
  EXPECT_TRUE(frame->isVisible()) << "the frame stays for the other windows";
}

}  // namespace
}  // namespace kestrova::gui_testing

// The main window opened from the frame's menu for a cardiology head nurse
// (10007, department 0101, level 2), with what the desktop tests of its
// forms and lists reach in it: the drawings of its controls, the fields
// of the form, and a record of the events its controls raise.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/datawindow_widget.h"
#include "app/gui/form_canvas.h"
#include "app/gui/list_table.h"
#include "module/main_window/w_vomrak.h"
#include "runtime/builtins.h"
#include "runtime/environment.h"
#include "tests/gui/gui_fixture.h"

namespace kestrova::gui_testing {

// One event a control raised: its name and the texts of its arguments.
struct RaisedEvent {
  std::string name;
  std::vector<std::string> args;
};

class MainWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    LogOn("10007", "0101", "2");
    OpenFromMenu("w_vomrak");
    window = rt::Env().FindOpenWindow("w_vomrak").As<w_vomrak>();
    ASSERT_TRUE(window.IsValid());
  }

  // Opens the module's window of that class from the frame's menu.
  void OpenFromMenu(const char* class_name) {
    QAction* open = frame->findChild<QAction*>(class_name);
    ASSERT_NE(open, nullptr) << class_name;
    open->trigger();
    Settle();
  }

  app::gui::WindowView& View() { return *ViewOf("w_vomrak"); }
  app::gui::DataWindowWidget* Grid() { return View().Grid("dw_1"); }
  app::gui::FormCanvas* Form() { return Grid() == nullptr ? nullptr : Grid()->Form(); }
  app::gui::ListTable* List() { return Grid() == nullptr ? nullptr : Grid()->Table(); }
  QWidget* Editor(const char* column) { return Grid() == nullptr ? nullptr : Grid()->FieldEditor(column); }
  QLineEdit* Line(const char* column) { return qobject_cast<QLineEdit*>(Editor(column)); }
  QTextEdit* Text(const char* column) { return qobject_cast<QTextEdit*>(Editor(column)); }
  // The form's button with that text, nullptr when none is shown.
  QPushButton* FormButton(const QString& text) {
    if (Form() == nullptr) return nullptr;
    for (QPushButton* button : Form()->findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisibleTo(Form())) return button;
    }
    return nullptr;
  }

  // Opens the list's row (from 0) as a person does: a click, then a double
  // click.
  void OpenRow(int row) {
    QTableWidget* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), row);
    const QPoint at = list->visualItemRect(list->item(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
    Settle();
  }
  // A new defect report in the form.
  void NewReport() {
    View().findChild<QPushButton*>("cb_new")->click();
    Settle();
    ASSERT_EQ(window->dw_1->DataObject(), "d_hlqxsb");
  }
  // Gives the field the focus as a person's click does, and lets the
  // window be drawn again.
  void FocusField(const char* column) {
    QWidget* editor = Editor(column);
    ASSERT_NE(editor, nullptr) << column;
    // The frame is active again after a dialog, as the desktop makes it.
    QApplication::setActiveWindow(frame.get());
    editor->setFocus(Qt::MouseFocusReason);
    Settle();
  }
  // The right button pressed in the middle of the widget (an editor's
  // viewport for a multi-line field), or at `where` in it.
  static void RightClick(QWidget* widget, std::optional<QPoint> where = std::nullopt) {
    auto* text = qobject_cast<QTextEdit*>(widget);
    QWidget* target = text != nullptr ? text->viewport() : widget;
    const QPoint at = where.value_or(target->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
  }

  // The next message box is answered with the button `caption`; its text
  // lands in `asked`.
  static void AnswerBox(const QString& caption, QString* asked) {
    WhenModal([asked, caption](QWidget* box) {
      auto* text = box->findChild<QLabel*>("qt_msgbox_label");
      *asked = text == nullptr ? QString() : text->text();
      ClickBoxButton(box, caption);
    });
  }

  // Once a pop-up menu is shown, chooses its item `item` and notes the
  // menu's name and items in `shown` ("name:item,item,...") and, given
  // `at`, where on the screen it opened.
  static void ChooseFromPopUp(const QString& item, QString* shown, int turns_left = 200, QPoint* at = nullptr) {
    QTimer::singleShot(0, [item, shown, turns_left, at] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) {
        if (turns_left > 0) ChooseFromPopUp(item, shown, turns_left - 1, at);
        if (turns_left == 0) ADD_FAILURE() << "no pop-up menu was shown";
        return;
      }
      QStringList items;
      for (QAction* action : menu->actions()) items << action->objectName();
      *shown = menu->objectName() + ":" + items.join(",");
      if (at != nullptr) *at = menu->pos();
      menu->setActiveAction(menu->findChild<QAction*>(item));
      QTest::keyClick(menu, Qt::Key_Return);
    });
  }

  // Records the events named of dw_1 from now on, after the window's own
  // scripts.
  void RecordEvents(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      window->dw_1->ExtendEvent(name, [this, name](rt::EventCall& call) -> rt::EventResult {
        RaisedEvent raised{name, {}};
        for (size_t i = 0; i < call.args().size(); ++i) {
          const rt::Value text = rt::String(call.args().value(i));
          raised.args.push_back(text.IsNull() ? "" : text.AsString());
        }
        raised_.push_back(std::move(raised));
        return std::nullopt;
      });
    }
  }
  // The events recorded of that name, in order.
  std::vector<RaisedEvent> Raised(const std::string& name) const {
    std::vector<RaisedEvent> found;
    for (const RaisedEvent& raised : raised_) {
      if (raised.name == name) found.push_back(raised);
    }
    return found;
  }
  void ForgetEvents() { raised_.clear(); }

  rt::Ref<w_vomrak> window;

 private:
  std::vector<RaisedEvent> raised_;
};

}  // namespace kestrova::gui_testing

// The editors of a free form's fields, and the events a person raises in
// them.
//
// A field is a one-line edit, or a wrapped multi-line editor when its edit
// style says multi-line or its height holds more than one line of its font.
// A field with an edit mask takes only what the mask allows; a password
// field shows no typed character. Getting the focus makes the field's cell
// current (the person's click, raising clicked); each keystroke types into
// the control (editchanged); leaving the field accepts the text
// (itemchanged) when the focus moves on within the form; Enter is the control's key (ue_keydown); the right button
// raises rbuttondown, the edit's selection handed to the control first so
// that the edit pop-up's commands act on what the person selected, and the
// control's clipboard shared with the desktop's.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <string>

#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

namespace app::gui {

class ViewBoard;

// The events of one field of the form, raised as the person acts on it.
class FieldEvents {
 public:
  // `editor` is the field's widget, on row `row` (from 1); `viewport` the
  // widget the control's pointer positions are read in.
  FieldEvents(ViewBoard& board, rt::DataWindowControl& dw, long row, std::string column, QWidget* editor,
              QWidget* viewport);

  // The field got the focus: its cell becomes current unless it is.
  void Entered();
  // The person typed: the field now holds `text`; the buttons of the
  // window drawn around the field follow what the typing changed.
  void Typed(const std::string& text);
  // The field lost the focus to `now` (nullptr: to no widget of the
  // desktop): a typed text is accepted when the focus went to another part
  // of the same form; a dialog or another window leaves the edit as it is,
  // as the platform's edit keeps its text while another window is active.
  void Left(QWidget* now);
  // Enter pressed in the field: the control's key. False when that showed
  // a dialog (the field's pick list), which has taken the Enter; true when
  // it goes on to the window (a dialog's default button).
  bool EnterPressed();
  // The person chose `text` from the field's list: typed and accepted.
  void Chosen(const std::string& text);
  // The right button at `at` (in the editor; `on_screen` on the screen, where
  // a menu it pops up opens), with the editor's selection (0-based start in
  // characters, length).
  void RightClicked(const QPoint& at, const QPoint& on_screen, int selection_start, int selection_length);

  const std::string& column() const { return column_; }
  long row() const { return row_; }

 private:
  // The pointer's position in the control for a point of the editor.
  QPoint InControl(const QPoint& at) const;
  bool IsCurrent() const;

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  long row_;
  std::string column_;
  QWidget* editor_;
  QWidget* viewport_;
};

// An editor of the kind `Editor` whose focus raises the field's events:
// getting it makes the cell current, losing it may accept the text.
template <class Editor>
class EventField : public Editor {
 protected:
  EventField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
             QWidget* viewport, QWidget* parent)
      : Editor(parent), events_(board, dw, row, column, this, viewport) {}

 public:
  // The row the field stands on (from 1).
  long row() const { return events_.row(); }

 protected:

  void focusInEvent(QFocusEvent* event) override {
    Editor::focusInEvent(event);
    events_.Entered();
  }
  // A pop-up menu over the field (the edit pop-up) leaves the edit as it
  // is: the menu's command acts on it.
  void focusOutEvent(QFocusEvent* event) override {
    Editor::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) events_.Left(QApplication::focusWidget());
  }

  FieldEvents events_;
};

// A one-line field.
class LineField : public EventField<QLineEdit> {
 public:
  // `mask` is the column's edit mask ("" for none).
  LineField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
            const std::string& mask, QWidget* viewport, QWidget* parent);

  // Shows `text` as the field's content; no event.
  void Show(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The text as the control takes it: a mask's bare separators are no value.
  std::string TypedText() const;
};

// A multi-line field: its text wrapped at the field's width.
class TextField : public EventField<QTextEdit> {
 public:
  TextField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column, QWidget* viewport,
            QWidget* parent);

  // Shows `text` as the field's content, in the field's font (set first);
  // no event.
  void Show(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void TightenLines();

  bool showing_ = false;  // the text is being shown, not typed
};

// A field whose edit style is a drop-down list: the display values of its
// code table to choose from. A choice is typed into the control and
// accepted at once, as the platform's list takes it.
class ChoiceField : public EventField<QComboBox> {
 public:
  // `values` is the column's code table as Describe answers it:
  // "display\tdata/display\tdata/...".
  ChoiceField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
              const std::string& values, QWidget* viewport, QWidget* parent);

  // Shows `text` (a display value, or "" for none) as chosen; no event.
  void Show(const QString& text);

 private:
  bool showing_ = false;  // the choice is being shown, not made
};

// Where a field's editor is made: the control and the field's row and
// column, the widget its pointer positions are read in, the editor's
// parent, and whether the field is a multi-line one.
struct FieldPlace {
  ViewBoard& board;
  rt::DataWindowControl& dw;
  long row;  // 0 for a form without rows
  std::string column;
  QWidget* viewport;
  QWidget* parent;
  bool multi_line;
};

// Makes the editor of a field in `font`: a drop-down list for a code table's
// list, a multi-line or a one-line field otherwise (a password field for a
// password edit), showing what the person sees there (the text typed and
// not yet taken in the current cell), read-only unless the person may edit
// it on its row.
QWidget* MakeFieldEditor(const FieldPlace& place, const QFont& font);

// Gives a field's editor the look of what the person may do in it, as
// desktop edits show it: a field the person may not edit is greyed (the
// desktop's face colour behind its text, unless the field is painted with a
// background of its own), shows the arrow pointer and no text cursor; an
// editable one keeps the edit's white and its text pointer.
void LookEditable(QWidget& editor, bool editable, bool own_background);

// Whether the person may edit the column on the row: the engine's answer,
// and the DataWindow neither read-only nor disabled.
bool MayEdit(const rt::DataWindowControl& dw, const std::string& column, long row);

// The Qt input mask of a DataWindow edit mask: digits where the mask has
// y, m, d, h or s, its other characters as they stand.
QString InputMaskOf(const std::string& mask);

}  // namespace app::gui

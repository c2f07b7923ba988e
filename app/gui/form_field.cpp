/*
 * Builds the editor widget for one cell of a DataWindow form and turns what a person does in it
 * into calls on the control. MakeFieldEditor reads the column's properties, picks the kind of
 * editor and fills it; from then on focus, typing, choices, Enter and right clicks go through the
 * editor's FieldEvents to the control. FieldEvents drops them while the board redraws or once the
 * control is gone, so that a redraw does not pass for the person's work. The current cell is state
 * of the control, so a field makes its own cell current before it types.
 */
#include "app/gui/form_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextBlock>

#include "app/gui/layout_style.h"
#include "app/gui/view_board.h"
#include "app/gui/window_view.h"
#include "runtime/datawindow/text_util.h"
#include "runtime/dispatcher.h"
#include "runtime/environment.h"

namespace app::gui {

namespace {

// Pixels between the lines of a multi-line field.
constexpr int kLineGap = 2;

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

bool HasDigit(const QString& text) {
  for (const QChar c : text) {
    if (c.isDigit()) return true;
  }
  return false;
}

bool IsPassword(const rt::DataWindowBase& dw, const std::string& column) {
  const std::string value = dw.Describe(column + ".edit.password");
  return value == "1" || value == "yes";
}

// The column's edit mask, "" for none.
std::string EditMaskOf(const rt::DataWindowBase& dw, const std::string& column) {
  // A mask counts only under the edit style "editmask"; the answers "?" and "!" are taken as no
  // mask.
  const std::string mask = dw.Describe(column + ".editmask.mask");
  if (dw.Describe(column + ".edit.style") != "editmask" || mask == "?" || mask == "!") return "";
  return mask;
}

}  // namespace

bool MayEdit(const rt::DataWindowControl& dw, const std::string& column, long row) {
  // Row 0, a form without rows, is turned down before the control is asked about a row it does not
  // have.
  if (row < 1 || !dw.enabled || dw.Describe("datawindow.readonly") == "yes") return false;
  return dw.IsEditable(row, dw.ColumnNumber(column));
}

void LookEditable(QWidget& editor, bool editable, bool own_background) {
  // A drop-down list the person may not use is disabled, with the
  // desktop's disabled look already.
  if (qobject_cast<QComboBox*>(&editor) != nullptr) return;
  // A multi-line field's pointer is its viewport's; a read-only edit draws
  // no text cursor of itself.
  auto* text = qobject_cast<QTextEdit*>(&editor);
  QWidget& pointed = text != nullptr ? *text->viewport() : editor;
  pointed.setCursor(editable ? Qt::IBeamCursor : Qt::ArrowCursor);
  if (editable || own_background) return;
  // Starts from the editor's own palette so that only the colour behind the text changes.
  QPalette palette = editor.palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
  editor.setPalette(palette);
}

QWidget* MakeFieldEditor(const FieldPlace& place, const QFont& font) {
  rt::DataWindowControl& dw = place.dw;
  const std::string& name = place.column;
  const long row = place.row;
  // A text typed but not yet accepted belongs to the control's current cell alone. An editor made
  // for that cell takes GetText, so a redraw in the middle of typing keeps the entry; other cells
  // take DisplayText.
  const bool typing =
      row > 0 && dw.EditPending() && dw.GetRow() == row && rt::dw::NameEqual()(dw.GetColumnName(), name);
  const QString text = row > 0 ? DesktopText(typing ? dw.GetText() : dw.DisplayText(row, name)) : QString();
  const bool editable = MayEdit(dw, name, row);
  const std::string values = dw.Describe(name + ".values");
  if (dw.Describe(name + ".edit.style") == "ddlb" && values != "?" && values != "!") {
    auto* field = new ChoiceField(place.board, dw, row, name, values, place.viewport, place.parent);
    field->setFont(font);
    field->Show(text);
    field->setEnabled(editable);
    return field;
  }
  // A password column stays out of the multi-line editor however high it is, since the echo mode
  // that hides its characters belongs to QLineEdit.
  if (place.multi_line && !IsPassword(dw, name)) {
    auto* field = new TextField(place.board, dw, row, name, place.viewport, place.parent);
    // The font comes before the text, because Show works out the line height from it.
    field->setFont(font);
    field->Show(text);
    field->setReadOnly(!editable);
    return field;
  }
  // A field that is not editable gets no mask: an input mask would filter the text shown, and
  // nothing is typed there.
  auto* field =
      new LineField(place.board, dw, row, name, editable ? EditMaskOf(dw, name) : "", place.viewport, place.parent);
  field->setFont(font);
  if (IsPassword(dw, name)) field->setEchoMode(QLineEdit::Password);
  // With a limit set, QLineEdit cuts a longer text at it, the text shown next included. Zero or
  // less leaves the default length.
  if (const int32_t limit = NumberOf(dw.Describe(name + ".edit.limit")); limit > 0) field->setMaxLength(limit);
  field->Show(text);
  field->setReadOnly(!editable);
  field->setAlignment(AlignmentOf(dw, name));
  return field;
}

FieldEvents::FieldEvents(ViewBoard& board, rt::DataWindowControl& dw, long row, std::string column,
                         QWidget* editor, QWidget* viewport)
    : board_(board), dw_(dw), row_(row), column_(std::move(column)), editor_(editor), viewport_(viewport) {}

bool FieldEvents::IsCurrent() const {
  return dw_->GetRow() == row_ && rt::dw::NameEqual()(dw_->GetColumnName(), column_);
}

// mapTo needs the viewport to be an ancestor of the editor. Without a viewport the point stays in
// the editor's own coordinates.
QPoint FieldEvents::InControl(const QPoint& at) const {
  return viewport_ == nullptr ? at : editor_->mapTo(viewport_, at);
}

void FieldEvents::Entered() {
  if (board_.redrawing() || !dw_.IsValid() || IsCurrent()) return;
  // Focus may come by Tab, with no pointer position, so the click is placed just inside the
  // editor's corner: an editor at (40, 60) in the viewport clicks at (41, 61).
  const QPoint at = InControl(QPoint(1, 1));
  board_.Act(column_ + ".clicked", [&] { dw_->PersonClick(row_, column_, at.x(), at.y()); });
}

void FieldEvents::Typed(const std::string& text) {
  if (board_.redrawing() || !dw_.IsValid()) return;
  // PersonType names no cell, so this field's cell has to be current before the text is handed
  // over.
  if (!IsCurrent()) Entered();
  rt::Env().dispatcher().Run(column_ + ".editchanged", [&] { dw_->PersonType(text); });
  // The field stays as typed; the window's buttons follow at once.
  for (QWidget* up = editor_->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* view = dynamic_cast<WindowView*>(up)) {
      view->FollowButtons();
      return;
    }
  }
}

void FieldEvents::Left(QWidget* now) {
  if (board_.redrawing() || !dw_.IsValid() || !dw_->EditPending()) return;
  // Without a viewport there is no telling whether the focus stayed within the form, so the edit
  // is left pending.
  if (now == nullptr || now == editor_ || viewport_ == nullptr) return;
  if (now != viewport_ && !viewport_->isAncestorOf(now)) return;
  board_.Act(column_ + ".itemchanged", [&] { dw_->AcceptText(); });
}

bool FieldEvents::EnterPressed() {
  if (board_.redrawing() || !dw_.IsValid()) return false;
  // The field may be gone once a dialog its key showed has been drawn
  // over it: only the board is read after the key.
  ViewBoard& board = board_;
  // A dialog is noticed by the count changing across the key: 3 before and 4 after answers false.
  const int shown = board.dialogs_shown();
  rt::Ref<rt::DataWindowControl> dw = dw_;
  // Captures the local reference, not the member dw_, which goes when the field does.
  board.Act(column_ + ".ue_keydown", [&] { dw->PersonKey(rt::KeyCode::Enter); });
  return board.dialogs_shown() == shown;
}

void FieldEvents::Chosen(const std::string& text) {
  Typed(text);
  // Asked again because the handlers run by Typed may have changed the control's state; with no
  // edit pending there is nothing to accept.
  if (board_.redrawing() || !dw_.IsValid() || !dw_->EditPending()) return;
  board_.Act(column_ + ".itemchanged", [&] { dw_->AcceptText(); });
}

void FieldEvents::RightClicked(const QPoint& at, const QPoint& on_screen, int selection_start,
                               int selection_length) {
  if (board_.redrawing() || !dw_.IsValid()) return;
  const QPoint in_control = InControl(at);
  QClipboard* desktop = QApplication::clipboard();
  board_.NotePointer(on_screen);
  board_.Act(column_ + ".rbuttondown", [&] {
    std::string& clipboard = rt::Env().clipboard();
    // An empty desktop text, as when a picture was copied, leaves the control's clipboard as it
    // was.
    if (const QString copied = desktop->text(); !copied.isEmpty()) clipboard = copied.toStdString();
    // The control counts characters from 1: the first three selected, start 0 and length 3, become
    // SelectText(1, 3).
    if (IsCurrent()) dw_->SelectText(selection_start + 1, selection_length);
    const std::string before = clipboard;
    dw_->PersonRightClick(row_, column_, in_control.x(), in_control.y());
    // Written back only when the event changed it, so a right click that copies nothing leaves the
    // desktop's clipboard alone, with any content that is not text.
    if (clipboard != before) desktop->setText(QString::fromStdString(clipboard));
  });
  board_.NotePointer(std::nullopt);
}

LineField::LineField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
                     const std::string& mask, QWidget* viewport, QWidget* parent)
    : EventField(board, dw, row, column, viewport, parent) {
  if (!mask.empty()) setInputMask(InputMaskOf(mask));
  // textEdited is raised by the person's edits and not by setText, so Show needs no flag here.
  connect(this, &QLineEdit::textEdited, this, [this] { events_.Typed(TypedText()); });
}

void LineField::Show(const QString& text) {
  setText(text);
  // The cursor at the start keeps the beginning of a text wider than the field in view.
  setCursorPosition(0);
}

std::string LineField::TypedText() const {
  // An untouched field with the mask 0000-00-00 has the text "--", which goes to the control as
  // "".
  if (!inputMask().isEmpty() && !HasDigit(text())) return "";
  return text().toStdString();
}

void LineField::keyPressEvent(QKeyEvent* event) {
  // QLineEdit does not see Enter, so it raises neither returnPressed nor editingFinished for it.
  if (!IsEnter(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // On to the window unless it opened the field's pick list: in a dialog
  // Enter in a field is its default button.
  if (events_.EnterPressed()) event->ignore();
}

void LineField::contextMenuEvent(QContextMenuEvent* event) {
  // selectionStart is -1 without a selection; the cursor's place then goes with length 0.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  events_.RightClicked(event->pos(), event->globalPos(), start, static_cast<int>(selectedText().size()));
}

TextField::TextField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
                     QWidget* viewport, QWidget* parent)
    : EventField(board, dw, row, column, viewport, parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // Tab moves on to the next field instead of entering a tab character.
  setTabChangesFocus(true);
  document()->setDocumentMargin(2);
  // textChanged is also raised when the program sets the text, so showing_ tells the two apart.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!showing_) events_.Typed(toPlainText().toStdString());
  });
}

void TextField::Show(const QString& text) {
  showing_ = true;
  setPlainText(text);
  // Runs after setPlainText, which replaces the text's blocks, and while showing_ is still set,
  // since a change of format raises textChanged too.
  TightenLines();
  showing_ = false;
}

// Lines as close as the platform's Song face sets them, so that a field two
// lines high shows two lines.
void TextField::TightenLines() {
  QTextBlockFormat lines;
  // QFontInfo gives the size of the font really used; at 14 pixels the lines stand 16 apart.
  lines.setLineHeight(QFontInfo(font()).pixelSize() + kLineGap, QTextBlockFormat::FixedHeight);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(lines);
}

// Enter is the control's key first, then a new line of the text, as the
// platform's multi-line edit takes it.
void TextField::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event)) events_.EnterPressed();
  if (!isReadOnly() || !IsEnter(*event)) QTextEdit::keyPressEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
  const QTextCursor cursor = textCursor();
  events_.RightClicked(event->pos(), event->globalPos(), cursor.selectionStart(),
                       cursor.selectionEnd() - cursor.selectionStart());
}

ChoiceField::ChoiceField(ViewBoard& board, rt::DataWindowControl& dw, long row, const std::string& column,
                         const std::string& values, QWidget* viewport, QWidget* parent)
    : EventField(board, dw, row, column, viewport, parent) {
  setEditable(false);
  // "Yes\t1/No\t0/" gives the entries Yes and No: the empty part after the last slash is skipped,
  // and the data after the tab is dropped.
  for (const QString& entry : QString::fromStdString(values).split('/', Qt::SkipEmptyParts)) {
    addItem(entry.section('\t', 0, 0));
  }
  // activated is raised even when the person picks the entry already shown, so that choice is
  // typed and accepted again.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (!showing_) events_.Chosen(itemText(index).toStdString());
  });
}

void ChoiceField::Show(const QString& text) {
  showing_ = true;
  // A text that is not in the list gives -1, which shows no choice.
  setCurrentIndex(findText(text));
  showing_ = false;
}

// "yyyy-mm-dd" becomes "0000-00-00". In a Qt mask 0 permits a digit without requiring it, so a
// partly filled field is still valid.
QString InputMaskOf(const std::string& mask) {
  QString input;
  for (const QChar c : QString::fromStdString(mask)) {
    const char letter = c.toLower().toLatin1();
    if (letter == 'y' || letter == 'm' || letter == 'd' || letter == 'h' || letter == 's') {
      input += '0';
    } else if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;").contains(c)) {
      // These characters have a meaning of their own in a Qt mask; the backslash makes them
      // literal, so that A stands as the letter A instead of asking for one.
      input += '\\' + QString(c);
    } else {
      input += c;
    }
  }
  return input;
}

}  // namespace app::gui

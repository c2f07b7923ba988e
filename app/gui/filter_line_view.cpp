/*
 * Replaces the controls of a filter line with combo boxes and a date edit. DrawFilterLineControl
 * finds the line a control belongs to and hands it to the builder for its role. Each widget starts
 * from the dialog's present state and writes back only through WindowView::PersonActs, so a change
 * reaches the dialog as an act on the original control, under that control's name.
 */
#include "app/gui/filter_line_view.h"

#include <QComboBox>
#include <string>
#include <vector>

#include "app/gui/date_value_edit.h"
#include "app/gui/window_view.h"
#include "runtime/scripted_frontend.h"

namespace app::gui {

namespace {

using host::w_filter_dialog;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A list named after `control` holding `items`, `current` chosen; choosing
// another hands its index to `choose`, as the person's act on the control,
// which takes the window's focus as a click on it would.
QComboBox* ChoiceList(WindowView& view, rt::Control& control, const std::vector<std::string>& items,
                      int current, std::function<void(w_filter_dialog&, int)> choose) {
  auto* list = new QComboBox;
  list->setObjectName(Text(control.name()));
  list->setEnabled(control.enabled);
  for (const std::string& item : items) list->addItem(Text(item));
  list->setCurrentIndex(current);
  const std::string name = control.name();
  // The handler outlives this call, so it holds a checked reference and skips the focus step if
  // the control has gone by then.
  rt::Ref<rt::Control> held(control);
  // activated is sent for a person's choice only, so setting the current index from code does not
  // act on the dialog.
  QObject::connect(list, &QComboBox::activated, list, [&view, name, held, choose](int index) {
    view.PersonActs(name, "selected", [&](rt::Window& window) {
      if (held.IsValid()) held->SetFocus();
      choose(static_cast<w_filter_dialog&>(window), index);
    });
  });
  return list;
}

// Items sit one place after the dialog's columns: column 2 is shown as item 3, and choosing item 3
// sets column 2 again. Item 0 gives -1, which leaves the line unused.
QComboBox* ColumnList(WindowView& view, w_filter_dialog& dialog, int line) {
  std::vector<std::string> items = {w_filter_dialog::kUnused};
  for (const w_filter_dialog::Column& column : dialog.columns()) items.push_back(column.label);
  // The list's first item is "none", the dialog's column -1.
  return ChoiceList(view, *dialog.lines[line].cb_column, items, dialog.ColumnOf(line) + 1,
                    [line](w_filter_dialog& shown, int index) { shown.SetColumn(line, index - 1); });
}

// Here list index and operator number are the same, with no shift, because the items are
// Operators() in its own order.
QComboBox* OperatorList(WindowView& view, w_filter_dialog& dialog, int line) {
  return ChoiceList(view, *dialog.lines[line].cb_operator, w_filter_dialog::Operators(),
                    static_cast<int>(dialog.OperatorOf(line)),
                    [line](w_filter_dialog& shown, int index) { shown.SetOperator(line, static_cast<size_t>(index)); });
}

// The value of a line with a date column as a date edit; nullopt for any
// other line's.
std::optional<QWidget*> DateValue(WindowView& view, w_filter_dialog& dialog, int line) {
  const int column = dialog.ColumnOf(line);
  // An unused line has column -1, which must not index columns().
  if (column < 0) return std::nullopt;
  const w_filter_dialog::Column& offered = dialog.columns()[column];
  if (offered.kind != w_filter_dialog::Column::Kind::Date) return std::nullopt;
  const rt::SingleLineEdit& value = *dialog.lines[line].sle_value;
  const std::string name = value.name();
  rt::Ref<rt::SingleLineEdit> held(*dialog.lines[line].sle_value);
  // The date edit reports on leaving, on Enter and on a calendar pick, so one change can arrive
  // twice; a text the control already holds is dropped.
  auto* edit = new DateValueEdit(value.text, offered.with_time, [&view, name, held](const std::string& text) {
    if (!held.IsValid() || held->text == text) return;
    view.PersonActs(name, "modified", [&](rt::Window& window) { rt::PersonSetText(window, name, text); });
  });
  edit->setObjectName(Text(name));
  edit->setEnabled(value.enabled);
  return edit;
}

}  // namespace

// Controls are matched by identity, not by name. The two empty results differ: nullptr means draw
// nothing, nullopt means draw the control the usual way, and DateValue's nullopt passes through
// for a line without a date column.
std::optional<QWidget*> DrawFilterLineControl(WindowView& view, w_filter_dialog& dialog, rt::Control& control) {
  for (int line = 0; line < w_filter_dialog::kLines; ++line) {
    const w_filter_dialog::LineControls& controls = dialog.lines[line];
    if (&control == controls.st_column.Peek()) return nullptr;
    if (&control == controls.cb_column.Peek()) return ColumnList(view, dialog, line);
    if (&control == controls.cb_operator.Peek()) return OperatorList(view, dialog, line);
    if (&control == controls.sle_value.Peek()) return DateValue(view, dialog, line);
  }
  return std::nullopt;
}

}  // namespace app::gui

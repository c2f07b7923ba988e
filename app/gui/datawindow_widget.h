// A DataWindow control drawn as a desktop widget.
//
// A list (grid, tabular or crosstab) is a table under the header labels of
// its shown columns, the selected rows highlighted and the current row
// current; a free form is the definition's own layout: its texts, fields,
// computed fields and buttons at their places, in their colours, the
// fields a person may not edit read-only. What a person does raises the
// control's events through its Person* functions: a click on a row or a
// field, a double click, the right button, each keystroke in a field
// (editchanged), leaving a field (the edit accepted, so itemchanged),
// Enter, and a click on a button of the form (buttonclicked).
#pragma once

#include <QWidget>
#include <functional>

#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

namespace app::gui {

class ViewBoard;

// Pixels of a layout distance across and down.
int PixelsAcross(int32_t units);
int PixelsDown(int32_t units);

class DataWindowWidget : public QWidget {
 public:
  // `open_row` opens a list row on a double click, as the window handles it
  // (row numbers from 1); the double click itself is raised first.
  DataWindowWidget(ViewBoard& board, rt::DataWindowControl& dw, std::function<void(long)> open_row,
                   QWidget* parent);

  // The editor of the form's field `column`, nullptr when none is shown.
  QWidget* FieldEditor(std::string_view column) const;

 private:
  void BuildList();
  void BuildForm();

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  std::function<void(long)> open_row_;
};

}  // namespace app::gui
